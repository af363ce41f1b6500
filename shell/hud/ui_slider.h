#pragma once
// A HUD bar: a filled image with an optional value text and a second text for regeneration or a
// level. The trailing image, the bar's animator and the overlay drain come with the HUD work.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UISlider : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> fillImage;
  eng::Ref<eng::ui::Text> hpNum;
  eng::Ref<eng::ui::Text> hpNum1;
  float fillAmount = 1.f;  // the last value over its maximum

  virtual void UpdateValue(int value, int maxValue);
  void SetHpNum1(int regen);
  void SetLv(int lv);
};
