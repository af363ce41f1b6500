/*
 * Turns the owner's attack into the spirit's two damages, passes the owner to the lifesteal, and
 * lets a clip reopen the hit areas.
 */
#include "characters/dio/stand_the_world.h"

#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"

StandTheWorld::StandTheWorld() {
  BindMethod("AnimListClear", &StandTheWorld::AnimListClear);
}

namespace {
constexpr DamageRow<StandTheWorld> kDamages[] = {
    {DamageOfItem<&StandTheWorld::damager, 0>, 0.6f},  // jab
    {DamageOfItem<&StandTheWorld::damager, 1>, 2.f},   // heavy blow
};
}  // namespace

void StandTheWorld::SetDmg(float atk, Unit* unit) {
  ApplyDamages(*this, atk, kDamages);
  if (Lifesteal* l = lifesteal.get()) l->SetupSkill(unit, kLifesteal, false);
}

void StandTheWorld::AnimListClear() {
  // Once cleared, an area can hit the same foe again, as repeated blows need.
  for (const eng::Ref<Damager>& r : damager)
    if (Damager* d = r.get()) d->ClearIgnoreList();
}
