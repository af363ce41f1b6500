// Keyboard and gamepad focus: moves by direction and reading order, confirm, cancel, sliders and
// the topmost scope keeping the focus inside an open popup.
#include "engine/ui/focus.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/support/headless.h"

namespace {

using eng::KeyCode;

class Focus : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    canvas = eng::CreateObject("Canvas");
    canvas->Add<eng::ui::Canvas>();
    // A 2 x 2 grid: A B on top, C D below.
    const std::pair<const char*, eng::Vec2> at[] = {
        {"A", {-200, 100}}, {"B", {200, 100}}, {"C", {-200, -100}}, {"D", {200, -100}}};
    for (auto [name, pos] : at) Make(name, canvas, pos);
    scope = canvas->Add<eng::ui::FocusScope>();
    scope->onCancel.Join(scope, [this] { ++cancels; });
    rt->StepFrames(1);
  }
  eng::ui::Button* Make(const std::string& name, eng::Object* parent, eng::Vec2 pos) {
    eng::Object* o = eng::ui::CreateUIObject(name, parent, pos, {120, 80});
    o->Add<eng::ui::Image>();
    auto* b = o->Add<eng::ui::Button>();
    b->onClick.Join(b, [this, name] { clicks.push_back(name); });
    return b;
  }
  // A tap is down in the first frame and up in the second, so after three frames it is fully over
  // before the test reads the focus or sends another key.
  void Key(KeyCode k) {
    eng::Input::Tap(k);
    rt->StepFrames(3);
  }
  // Gives an empty string when nothing has the focus, so that state can be compared like a name.
  std::string Focused() {
    eng::ui::Selectable* s = rt->GetService<eng::ui::FocusSystem>().focused();
    return s ? s->object().name() : "";
  }
  eng::Object* canvas = nullptr;
  eng::ui::FocusScope* scope = nullptr;
  std::vector<std::string> clicks;
  int cancels = 0;
};

TEST_F(Focus, ArrowsMoveByDirectionAndTabByReadingOrder) {
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "A") << "the first key only shows the focus";
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "B");
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "D");
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "D") << "nothing further right";
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "A") << "Tab wraps round from the last";
  // Shift is queued before the tap, so it is already held when Tab arrives and the walk goes
  // backwards: from A, the first, it wraps to D, the last.
  eng::Input::Press(KeyCode::LeftShift);
  Key(KeyCode::Tab);
  eng::Input::Release(KeyCode::LeftShift);
  EXPECT_EQ(Focused(), "D");
  // A positive LeftY means up, so from D at (200, -100) the focus goes to B at (200, 100).
  eng::Input::SetGamepadAxis(eng::GamepadAxis::LeftY, 1.f);
  rt->StepFrames(2);
  eng::Input::SetGamepadAxis(eng::GamepadAxis::LeftY, 0.f);
  rt->StepFrames(1);
  EXPECT_EQ(Focused(), "B") << "the stick moves the focus too";
}

TEST_F(Focus, ConfirmClicksCancelGoesToTheTopScopeAndAPopupKeepsTheFocus) {
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"})) << "confirm with nothing focused takes the first";
  Key(KeyCode::Escape);
  EXPECT_EQ(cancels, 1);

  // The popup hangs under the same canvas but carries a scope of its own, which goes on top of the
  // canvas's scope while the popup is active.
  eng::Object* popup = eng::ui::CreateUIObject("Popup", canvas, {0, 0}, {600, 400});
  Make("P1", popup, {-100, 0});
  eng::ui::Button* p2 = Make("P2", popup, {100, 0});
  auto* inner = popup->Add<eng::ui::FocusScope>();
  int closes = 0;
  inner->onCancel.Join(inner, [&] { ++closes; });
  // P1 lies further left and comes earlier in reading order, so the click on P2 below shows that
  // firstSelected wins over that order.
  inner->firstSelected = p2;
  rt->StepFrames(1);
  EXPECT_EQ(Focused(), "") << "the old focus is outside the popup";
  Key(KeyCode::Space);
  EXPECT_EQ(clicks.back(), "P2");
  // Four tabs are more than the popup's two buttons, so a focus able to slip out to the grid
  // behind would have had the chance.
  for (int i = 0; i < 4; ++i) Key(KeyCode::Tab);
  EXPECT_TRUE(Focused() == "P1" || Focused() == "P2") << Focused();
  Key(KeyCode::Escape);
  EXPECT_EQ(closes, 1);
  // Still 1 from the Escape before the popup opened: the inner scope took this one and did not
  // pass it on.
  EXPECT_EQ(cancels, 1);
  popup->SetActive(false);
  rt->StepFrames(1);
  Key(KeyCode::Escape);
  EXPECT_EQ(cancels, 2) << "the scope below is on top again";
}

TEST_F(Focus, LeftAndRightStepAFocusedSlider) {
  eng::Object* o = eng::ui::CreateUIObject("S", canvas, {0, -300}, {400, 30});
  o->Add<eng::ui::Image>();
  auto* s = o->Add<eng::ui::Slider>();
  // With whole numbers and a maximum of 10 an arrow moves the value by 1: two to the right give 2,
  // one to the left brings it back to 1.
  s->SetMaxValue(10.f);
  s->SetWholeNumbers(true);
  rt->GetService<eng::ui::FocusSystem>().SetFocus(s);
  Key(KeyCode::RightArrow);
  Key(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(s->value(), 2.f);
  Key(KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(s->value(), 1.f);
  EXPECT_EQ(Focused(), "S");
}

}  // namespace
