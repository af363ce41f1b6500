#pragma once
// A HUD bar. So far the bar's fill fraction and its value text as fighters set them; the images,
// the trailing fill and the overlay drain come with the HUD work.
#include <string>

#include "engine/core/engine.h"

class UISlider : public eng::Component {
 public:
  float fillAmount = 1.f;  // value over maximum, 0..1
  std::string hpNumText;   // "35/120"
  std::string hpNum1Text;  // "+5", or a level

  virtual void UpdateValue(int value, int maxValue);
  void SetHpNum1(int regen);
  void SetLv(int lv) { hpNum1Text = std::to_string(lv); }
};
