#pragma once
// The boss HUD: its health bar, the second bar a boss shield uses, and the slide-in animation.
// Boss names come with the HUD work.
#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "shell/hud/ui_slider.h"

class SliderBoss : public Singleton<SliderBoss> {
 public:
  eng::Ref<UISlider> hpSlider;
  eng::Ref<UISlider> mpSlider;
  eng::Ref<eng::Animator> anim;

  UISlider* InitMpSlider();
  void PlayAnimToOn();
  void PlayAnimToOff();
};
