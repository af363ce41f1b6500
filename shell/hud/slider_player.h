#pragma once
// The player HUD's bars. Cooldown slots come with the HUD work.
#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "shell/hud/ui_slider.h"

class SliderPlayer : public Singleton<SliderPlayer> {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<UISlider> shieldSlider;
  eng::Ref<UISlider> hpSlider;
  eng::Ref<UISlider> mpSlider;
  eng::Ref<UISlider> expSlider;

  UISlider* GetHpSlider();
  UISlider* GetMpSlider() { return mpSlider.get(); }
  UISlider* GetShieldSlider() { return shieldSlider.get(); }
};
