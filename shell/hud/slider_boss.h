#pragma once
// The boss HUD: name label, health bar, a second bar on request (the boss shield) and the slide
// in/out animation. Bosses name themselves by integer id.
#include <map>
#include <string>

#include "core/singleton.h"
#include "shell/hud/ui_slider.h"

class SliderBoss : public Singleton<SliderBoss> {
 public:
  eng::Ref<eng::ui::Text> bossNameText;
  eng::Ref<UISlider> hpSlider;
  eng::Ref<UISlider> mpSlider;
  eng::Ref<eng::Animator> anim;
  std::map<int, std::string> bossNameDict;

  void OnCreate() override;

  // Shows the boss's name ("未知Boss" for an id with none) and hands out the health bar.
  UISlider* GetHpSliderSetName(int id);
  UISlider* InitMpSlider();
  void PlayAnimToOn();
  void PlayAnimToOff();
};
