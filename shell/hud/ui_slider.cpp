#include "shell/hud/ui_slider.h"

void UISlider::UpdateValue(int value, int maxValue) {
  // A maximum of 0 shows an empty bar rather than a NaN fill.
  fillAmount = eng::SafeDiv(static_cast<float>(value), static_cast<float>(maxValue));
  if (eng::ui::Image* img = fillImage.get()) img->SetFillAmount(fillAmount);
  if (eng::ui::Text* t = hpNum.get()) t->SetText(std::to_string(value) + "/" + std::to_string(maxValue));
}

void UISlider::SetHpNum1(int regen) {
  if (eng::ui::Text* t = hpNum1.get()) t->SetText(regen == 0 ? std::string() : "+" + std::to_string(regen));
}

void UISlider::SetLv(int lv) {
  if (eng::ui::Text* t = hpNum1.get()) t->SetText(std::to_string(lv));
}
