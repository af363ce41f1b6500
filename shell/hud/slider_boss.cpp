/*
 * Reveals the boss's second bar on request and plays the panel's animations, skipping absent
 * parts.
 */
#include "shell/hud/slider_boss.h"

UISlider* SliderBoss::InitMpSlider() {
  UISlider* s = mpSlider.get();
  if (s) s->object().SetActive(true);
  return s;
}

void SliderBoss::PlayAnimToOn() {
  if (eng::Animator* a = anim.get()) a->Play("toOn");
}

void SliderBoss::PlayAnimToOff() {
  if (eng::Animator* a = anim.get()) a->Play("toOff");
}
