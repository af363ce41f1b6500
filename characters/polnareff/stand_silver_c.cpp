/*
 * Keeps the spirit's damage and animator state in step with its owner's attack and buffs. SetDmg
 * works out the damage and remembers the three main blades' values, and SetDamage later scales
 * from those. SetDmg must therefore run before the fire mode has anything to multiply.
 */
#include "characters/polnareff/stand_silver_c.h"

#include <cmath>

#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"

StandSilverC::StandSilverC() {
  spell0CD = true;
  BindMethod("AnimAttack", &StandSilverC::AnimAttack);
  BindMethod("AnimSpellFire", &StandSilverC::AnimSpellFire);
}

namespace {
constexpr DamageRow<StandSilverC> kDamages[] = {
    {DamageOfItem<&StandSilverC::damager, 0>, 0.5f}, {DamageOfItem<&StandSilverC::damager, 1>, 2.f},
    {DamageOfItem<&StandSilverC::damager, 2>, 2.5f}, {DamageOfItem<&StandSilverC::damager, 3>, 0.1f},
    {DamageOfItem<&StandSilverC::damager, 4>, 0.1f}, {DamageOf<&StandSilverC::gunnerSpell>, 2.f},
};
}  // namespace

// At 40 attack the blades get 20, 80, 100, 4 and 4, and the shot 80. Only the first three are
// remembered, so the flurries and the shot stay out of the fire mode.
void StandSilverC::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
  for (size_t i = 0; i < initDmg.size() && i < damager.size(); ++i)
    if (Damager* d = damager[i].get()) initDmg[i] = d->damage;
}

// Scales the remembered values, not the current ones, so repeated calls do not pile up and a
// factor of 1 restores them. Fractions are dropped: 25 times 1.5 gives 37.
void StandSilverC::SetDamage(float f) {
  for (size_t i = 0; i < initDmg.size() && i < damager.size(); ++i)
    if (Damager* d = damager[i].get())
      d->damage = static_cast<int>(std::trunc(static_cast<float>(initDmg[i]) * f));
}

void StandSilverC::SetState(float f) {
  if (eng::Animator* a = animator.get()) a->SetFloat("State", f);
}

void StandSilverC::SpellAvdol(bool on) {
  // With the default bonus of 1 the factor is 2, so a blade of 100 deals 200 until the mode ends.
  SetDamage(on ? attackDamageBonus + 1.f : 1.f);
  SetState(on ? 1.f : 0.f);
}

void StandSilverC::MiniSilver() {
  SetState(2.f);
  transform().SetLocalScale(eng::Vec3(kMiniScale, kMiniScale, 1.f));  // clips only tint it
}

void StandSilverC::AnimGuard() {
  if (eng::Animator* a = animator.get()) a->SetTrigger("Guard");
}

void StandSilverC::AnimAttack() {
  // Empties the ignore lists of the thrust and the first flurry, so one clip can strike the same
  // foe again.
  for (size_t i : {size_t{0}, size_t{3}})
    if (i < damager.size())
      if (Damager* d = damager[i].get()) d->ClearIgnoreList();
}

void StandSilverC::AnimSpellFire() {
  // The clip may raise this event outside the buff as well; the flag decides whether a shot
  // leaves.
  if (!spellShoot) return;
  if (GunnerVelocityDmg* g = gunnerSpell.get()) g->Fire(IsFacingRight, nullptr);
}
