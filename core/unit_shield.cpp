/*
 * Spends a pool of shield points on damage, hands the rest back to the caller and keeps a bar in
 * step. Choose the slider before calling SetValueUpdateValue, because a bar attached later is not
 * refreshed until the next change.
 */
#include "core/unit_shield.h"

#include <algorithm>

#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/hud/ui_slider.h"

int UnitShield::AbsorbDamage(int incomingDamage) {
  if (currentShieldValue <= 0) return incomingDamage;
  // With 30 points left, a hit of 50 absorbs 30, leaves 0, runs OnBroken and returns 20 for the
  // unit to take.
  int absorbed = std::min(currentShieldValue, incomingDamage);
  int old = currentShieldValue;
  currentShieldValue = old - absorbed;
  if (UISlider* s = shieldUISlider.get()) s->UpdateValue(currentShieldValue, maxShieldValue);
  float maxF = static_cast<float>(maxShieldValue);
  OnShieldValueChanged(eng::SafeDiv(static_cast<float>(old), maxF),
                       eng::SafeDiv(static_cast<float>(old - absorbed), maxF));
  if (currentShieldValue <= 0) OnBroken();
  return incomingDamage - absorbed;
}

void UnitShield::SetPlayerUISlider() {
  if (SliderPlayer* sp = SliderPlayer::Instance()) shieldUISlider = sp->shieldSlider;
}

void UnitShield::SetBossUISlider() {
  if (SliderBoss* sb = SliderBoss::Instance()) shieldUISlider = sb->InitMpSlider();
}

void UnitShield::SetValueUpdateValue(int maxVal) {
  maxShieldValue = maxVal;
  currentShieldValue = maxVal;
  if (UISlider* s = shieldUISlider.get()) s->UpdateValue(maxVal, maxVal);
}

void UnitShield::ShieldUIActiveFalse() {
  if (UISlider* s = shieldUISlider.get()) s->object().SetActive(false);
}
