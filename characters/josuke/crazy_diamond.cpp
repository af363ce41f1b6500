#include "characters/josuke/crazy_diamond.h"

#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"

CrazyDiamond::CrazyDiamond() {
  BindMethod("AnimAttackClear", &CrazyDiamond::AnimAttackClear);
}

void CrazyDiamond::Init() {
  if (!animator) animator = object().Get<eng::Animator>();  // the player may be set up first
  SetCriticalStrike(false);
}

void CrazyDiamond::SetCriticalStrike(bool on) {
  if (CriticalStrike* c = criticalStrike.get()) c->SetupSkill(on ? kCritChance : 0.f, kCritDamage);
}

namespace {
// Per point of attack, in the order of the hit areas.
constexpr DamageRow<CrazyDiamond> kDamages[] = {
    {DamageOfItem<&CrazyDiamond::damager, 0>, 0.6f},  // rapid jabs
    {DamageOfItem<&CrazyDiamond::damager, 1>, 2.2f},  // the slam
    {DamageOfItem<&CrazyDiamond::damager, 2>, 1.5f},  // straight punch
};
}  // namespace

void CrazyDiamond::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
}

void CrazyDiamond::Slam() {
  if (eng::Animator* a = animator.get()) a->Play("slam");
}

void CrazyDiamond::AnimAttackClear() {
  for (size_t i : {size_t{0}, size_t{2}})
    if (i < damager.size())
      if (Damager* d = damager[i].get()) d->ClearIgnoreList();
}
