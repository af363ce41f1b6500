#include "characters/jotaro/stand_star_p.h"

#include "core/artistic_gunner.h"
#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "engine/anim/animator.h"

StandStarP::StandStarP() {
  BindMethod("AnimAttackClear", &StandStarP::AnimAttackClear);
  BindMethod("AnimJumpJumpArt", &StandStarP::AnimJumpJumpArt);
}

void StandStarP::Init(int _facetsSelect, bool critical) {
  facetsSelect = _facetsSelect;
  if (!animator) animator = object().Get<eng::Animator>();  // the player may be set up first
  if (facetsSelect == 1)
    if (eng::Animator* a = animator.get()) a->SetFloat("Skin", 1.f);
  if (CriticalStrike* c = criticalStrike.get()) c->SetupSkill(critical ? kCritChance : 0.f, kCritDamage);
}

namespace {
// Per point of attack, in the order of the hit areas.
constexpr DamageRow<StandStarP> kDamages[] = {
    {DamageOfItem<&StandStarP::damager, 0>, 0.6f},  // light rush blow
    {DamageOfItem<&StandStarP::damager, 1>, 2.4f},  // rush finisher
    {DamageOfItem<&StandStarP::damager, 2>, 2.f},   // lunge and air blow
    {DamageOfItem<&StandStarP::damager, 3>, 1.5f},  // punch
};
}  // namespace

void StandStarP::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
}

void StandStarP::AnimAttackClear() {
  for (const eng::Ref<Damager>& r : damager)
    if (Damager* d = r.get()) d->ClearIgnoreList();
}

void StandStarP::AnimJumpJumpArt() {
  if (!artistic) return;
  eng::Vec3 p = transform().position();
  if (ArtisticGunner* g = eng::FindFirst<ArtisticGunner>())
    g->Fire(artistic, kArtisticLifetime, eng::Vec2(p.x, p.y));
}
