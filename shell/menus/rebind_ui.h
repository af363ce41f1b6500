#pragma once
// The control page of the options screen: the keyboard and gamepad panel (rebinding) and the touch
// panel, where two sliders shift a mock-up of the on-screen buttons used in a fight.
#include <array>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

class MenuAnimator;

class RebindUI : public eng::Component {
 public:
  static constexpr float kStep = 4.f;  // preview units per slider step, as on the stage

  eng::Ref<MenuAnimator> anim;
  eng::Ref<eng::Object> ControlPC;
  eng::Ref<eng::Object> ControlAndroid;
  std::array<eng::Ref<eng::ui::RectTransform>, 4> controlBtn{};
  std::array<eng::Ref<eng::ui::Slider>, 2> controlSliders{};
  eng::Vec2 controlBtn0V2{0, 0};
  eng::Vec2 controlBtn2V2{0, 0};
  eng::Vec2 controlBtn1V2{0, 0};
  eng::Vec2 controlBtn3V2{0, 0};
  bool on = false;
  std::array<eng::Ref<eng::ui::Image>, 2> tabs{};  // keyboard, touch: the open one is lit

  void OnStart() override;
  void ControlBtnSlider(int i);
  void BtnToG0();

  // Shows one of the two panels (the tabs of the page).
  void ShowPanel(bool touch);

  // Builds the page (hidden by the caller until "g1") under a canvas.
  static eng::Object* CreatePage(eng::Object& canvas);

 private:
  float SliderValue(int i) const;
  void Place(int button, eng::Vec2 start, float dx);
};
