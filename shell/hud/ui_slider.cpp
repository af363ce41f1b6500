#include "shell/hud/ui_slider.h"

void UISlider::UpdateValue(int value, int maxValue) {
  // A maximum of 0 shows an empty bar rather than a NaN fill.
  fillAmount = eng::SafeDiv(static_cast<float>(value), static_cast<float>(maxValue));
  hpNumText = std::to_string(value) + "/" + std::to_string(maxValue);
}

void UISlider::SetHpNum1(int regen) { hpNum1Text = regen == 0 ? std::string() : "+" + std::to_string(regen); }
