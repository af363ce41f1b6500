#pragma once
// The defeat panel: slides in when the stage is lost; its button restarts at the last checkpoint.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

class LoseUI : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;

  void OnLose();
  void BtnLoseButton();
};
