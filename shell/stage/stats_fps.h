#pragma once
// The frames-per-second counter, made in a stage when the setting asks for it. It counts in game
// time, so it holds still while the game is paused.
#include "engine/core/engine.h"
#include "engine/ui/text.h"

class StatsFPS : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  float refreshTime = 1.f;
  float recordTime = 0.f;
  float endTime = 0.f;
  float counter = 0.f;

  void OnCreate() override;
  void Update() override;

  static constexpr const char* kTemplatePath = "UI/StatsFPS";
};
