/*
 * Sets the damage of the spirit's hit areas and animates its string. The two string events share
 * one routine handle, so stretching and winding back never drive the width together. The tip's hit
 * area follows the string only on the way out.
 */
#include "characters/jolyne/stand_stone_free.h"

#include <algorithm>

#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"

StandStoneFree::StandStoneFree() {
  BindMethod("AnimMoveAttackFire", &StandStoneFree::AnimMoveAttackFire);
  BindMethod("AnimMoveAttackBack", &StandStoneFree::AnimMoveAttackBack);
  BindMethod("AnimClearIgnoreList", &StandStoneFree::AnimClearIgnoreList);
}

namespace {
// The index is the place in damager, and 1 is the string's tip. An attack of 100 gives 50, 180, 90
// and 50.
constexpr DamageRow<StandStoneFree> kDamages[] = {
    {DamageOfItem<&StandStoneFree::damager, 0>, 0.5f},
    {DamageOfItem<&StandStoneFree::damager, 1>, 1.8f},
    {DamageOfItem<&StandStoneFree::damager, 2>, 0.9f},
    {DamageOfItem<&StandStoneFree::damager, 3>, 0.5f},
};
}  // namespace

void StandStoneFree::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
  if (CriticalStrike* c = criticalStrike.get()) c->SetupSkill(kCritChance, kCritMult);
}

void StandStoneFree::AnimMoveAttackFire() {
  // A new swing takes over from a string still winding back.
  StopRoutine(stringRoutine_);
  stringRoutine_ = StartRoutine(MoveAttackFire());
}

void StandStoneFree::AnimMoveAttackBack() {
  StopRoutine(stringRoutine_);
  stringRoutine_ = StartRoutine(MoveAttackBack());
}

void StandStoneFree::AnimClearIgnoreList() {
  for (const eng::Ref<Damager>& r : damager)
    if (Damager* d = r.get()) d->ClearIgnoreList();
}

void StandStoneFree::SetStringWidth(float width) {
  if (eng::SpriteRenderer* s = moveAttackSprite.get()) s->SetSize({width, 1.f});
}

void StandStoneFree::SetTipAt(float width) {
  if (damager.size() <= kTip) return;
  // The tip's centre sits one unit short of the width: a string 4 wide puts it at 3, and the
  // minimum width of 1 puts it at 0.
  if (Damager* d = damager[kTip].get()) d->transform().SetLocalPosition(eng::Vec3(width - 1.f, 0.f, 0.f));
}

eng::Routine StandStoneFree::MoveAttackFire() {
  float remaining = cdTime1;
  while (remaining > 0.f) {
    // With a full width of 4 and 0.1 seconds, the first frame gives 0 and is raised to 1; at 0.05
    // left the width is 2.
    const float width = std::clamp(moveAttackWidth * (1.f - remaining / cdTime1), kMinWidth, kMaxWidth);
    SetStringWidth(width);
    SetTipAt(width);
    remaining = std::max(remaining - eng::Time::deltaTime(), 0.f);
    co_await eng::NextFrame{};
  }
  // The loop ends without drawing the moment when nothing remains, so the full width is set here.
  SetStringWidth(moveAttackWidth);
  SetTipAt(moveAttackWidth);
}

eng::Routine StandStoneFree::MoveAttackBack() {
  // The tip stays where it reached: its area is off by then.
  float remaining = cdTime;
  while (remaining > 0.f) {
    // Starts from the full width, however far the stretch had got, and stops shrinking at 1: of 4,
    // half the time left gives 2.
    SetStringWidth(std::clamp(remaining / cdTime * moveAttackWidth, kMinWidth, kMaxWidth));
    remaining = std::max(remaining - eng::Time::deltaTime(), 0.f);
    co_await eng::NextFrame{};
  }
}
