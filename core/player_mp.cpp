/*
 * Keeps the mana pool within its bounds and passes changes on to the bar. UpdataMP, CostMP and
 * SetCurMpMax end in RefreshBar, which compares with the values last shown. InitMp looks up the
 * bar, so it has to run before anything can be displayed; without a bar the numbers still work.
 */
#include "core/player_mp.h"

#include "shell/hud/slider_player.h"
#include "shell/hud/ui_slider.h"

void PlayerMP::Update() {
  if (!regening || !godsStrengthRegening) return;  // the timer waits too
  // The timer starts at 0, so the first tick comes at once; later ones come on the frame after the
  // second has run out.
  if (timer > 0.f) {
    timer -= eng::Time::deltaTime();
    return;
  }
  timer = 1.f;
  UpdataMP(mpRegen);
}

void PlayerMP::InitMp(int mp) {
  if (SliderPlayer* sp = eng::FindFirst<SliderPlayer>()) mpSlider = sp->GetMpSlider();
  shownMP_ = shownMax_ = -1;  // a new bar shows the pool at once
  MaximumMP = mp;
  RefreshBar();
}

void PlayerMP::SetCurMpMax() {
  CurrentMP = MaximumMP;
  RefreshBar();
}

void PlayerMP::UpdataMP(int p) {
  // A gain of 10 at 95 of 100 stops at 100. A negative maximum counts as 0, so that the upper
  // bound does not fall below the lower.
  CurrentMP = eng::Clamp(CurrentMP + p, 0, MaximumMP < 0 ? 0 : MaximumMP);
  RefreshBar();
}

void PlayerMP::CostMP(int cost) {
  CurrentMP = eng::Clamp(CurrentMP - cost, 0, MaximumMP < 0 ? 0 : MaximumMP);
  RefreshBar();
}

bool PlayerMP::CostToAttack(int cost) {
  if (CurrentMP < cost) {
    MpSliderBlink();
    return false;
  }
  CostMP(cost);
  return true;
}

void PlayerMP::MpSliderBlink() {
  if (UISlider* s = mpSlider.get()) s->AnimBlink();
}

void PlayerMP::SetMpRegen(int i) {
  mpRegen = i;
  if (UISlider* s = mpSlider.get()) s->SetHpNum1(mpRegen);
}

void PlayerMP::SetMpRegenPlus(int i) {
  SetMpRegen(mpRegen + i);
}

void PlayerMP::MpSetRegeningT(float dur) {
  if (regeningCoroutine_) StopRoutine(regeningCoroutine_);
  regeningCoroutine_ = StartRoutine(RegeningPause(dur));
}

eng::Routine PlayerMP::RegeningPause(float dur) {
  regening = false;
  co_await eng::Wait{dur};
  regening = true;
  // Forgets the finished routine so that a later pause does not try to stop it.
  regeningCoroutine_ = {};
}

void PlayerMP::GodsStrength(float dur) {
  if (UISlider* s = mpSlider.get()) s->GodsStrength(dur);
}

void PlayerMP::RefreshBar() {
  UISlider* s = mpSlider.get();
  if (!s || (CurrentMP == shownMP_ && MaximumMP == shownMax_)) return;
  shownMP_ = CurrentMP;
  shownMax_ = MaximumMP;
  s->UpdateValue(CurrentMP, MaximumMP);
}
