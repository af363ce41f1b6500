/*
 * Feeds synthetic pointer events and key presses into the input code and checks the button state
 * of each action frame by frame. The fixture sets up data, bindings and screen size, then
 * instantiates the input template. Each test moves numbered fingers, steps one frame and compares
 * what a recording component saw in its own update. A held action reads Down for one frame and
 * then Pressed, and a released one reads Up for one frame and then Off. The last test builds an
 * input manager by hand instead, to give it arrays that do not match.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/input/input_manager.h"
#include "shell/input/input_templates.h"
#include "shell/input/touch_button.h"
#include "tests/shell/data_fixture.h"

namespace {

using A = InputSettings::InputAction;
using S = InputSettings::ButtonState;
using eng::Vec2;

// The player's view of a few actions, taken in its own per-frame step.
class Reader : public eng::Component {
 public:
  // One map per update, newest last. Sampling inside Update matters, because a state read after
  // the whole frame can already have moved on from Down to Pressed.
  std::vector<std::map<A, S>> frames;
  void Update() override {
    std::map<A, S> f;
    for (A a : {A::Left, A::Right, A::Attack, A::Jump}) f[a] = InputManager::Instance()->GetButtonState(a);
    frames.push_back(f);
  }
};

// On a 1920 x 1080 screen the touch canvas's units are pixels.
const Vec2 kLeftBtn{170, 170}, kRightBtn{420, 170}, kAttackBtn{1750, 170}, kJumpBtn{1500, 170},
    kNothing{960, 700};

class Touch : public test::DataFixture {
 protected:
  // The screen size is set before the template is instantiated, so the button positions above
  // match the canvas. The closing step runs one frame without input before a test starts.
  void SetUp() override {
    DataFixture::SetUp();
    InputSettings::LoadBindings();
    Tables();
    TempData::InitLevel(0, 0);
    rt->GetService<eng::RenderSystem>().SetScreenSize(1920, 1080);
    reader = eng::CreateObject("Player")->Add<Reader>();
    RegisterInputTemplates();
    eng::Instantiate(eng::Templates::Find(kInputManagerTemplate));
    rt->StepFrames(1);
  }
  eng::ui::UISystem& ui() { return rt->GetService<eng::ui::UISystem>(); }
  void Feed(eng::PointerEvent::Type type, int id, Vec2 pos) { ui().FeedPointer({id, type, pos}); }
  void Down(int id, Vec2 p) { Feed(eng::PointerEvent::Type::Down, id, p); }
  void Move(int id, Vec2 p) { Feed(eng::PointerEvent::Type::Move, id, p); }
  void Up(int id, Vec2 p) { Feed(eng::PointerEvent::Type::Up, id, p); }
  std::map<A, S> Frame() {
    rt->StepFrames(1);
    return reader->frames.back();
  }
  Reader* reader = nullptr;
};

TEST_F(Touch, TwoFingersHoldTwoButtonsAndSlidingOffReleasesOnlyThatOne) {
  Down(1, kLeftBtn);
  Down(2, kAttackBtn);
  auto f = Frame();
  EXPECT_EQ(f[A::Left], S::Down);
  EXPECT_EQ(f[A::Attack], S::Down);
  f = Frame();
  EXPECT_EQ(f[A::Left], S::Pressed);
  EXPECT_EQ(f[A::Attack], S::Pressed);

  Move(1, kNothing);  // finger 1 slides off its button
  f = Frame();
  EXPECT_EQ(f[A::Left], S::Up);
  EXPECT_EQ(f[A::Attack], S::Pressed);

  // One move both releases Attack and presses Jump, so the two changes show in the same frame.
  // Left has used up its single Up frame by now and reads Off.
  Move(2, kJumpBtn);  // finger 2 slides from one button onto the next
  f = Frame();
  EXPECT_EQ(f[A::Attack], S::Up);
  EXPECT_EQ(f[A::Jump], S::Down);
  EXPECT_EQ(f[A::Left], S::Off);

  Up(2, kJumpBtn);
  f = Frame();
  EXPECT_EQ(f[A::Jump], S::Up);
  Up(1, kNothing);
  f = Frame();
  for (auto [a, s] : f) EXPECT_EQ(s, S::Off) << static_cast<int>(a);
}

TEST_F(Touch, TwoFingersOnOneButtonHoldUntilBothLeave) {
  Down(1, kRightBtn);
  // The second finger lands 30 units to the right, still on the same button. Lifting the first
  // must not produce an Up while this one holds.
  Down(2, kRightBtn + Vec2(30, 0));
  Frame();
  Up(1, kRightBtn);
  EXPECT_EQ(Frame()[A::Right], S::Pressed);
  Up(2, kRightBtn);
  EXPECT_EQ(Frame()[A::Right], S::Up);
}

TEST_F(Touch, TouchAndKeyHoldTogether) {
  // A is the default key for Left. Key and touch feed one shared state, so letting go of one
  // source while the other holds keeps Pressed, and Up comes with the last release.
  eng::Input::Press(eng::KeyCode::A);
  Down(1, kLeftBtn);
  EXPECT_EQ(Frame()[A::Left], S::Down);
  Up(1, kLeftBtn);
  EXPECT_EQ(Frame()[A::Left], S::Pressed);
  eng::Input::Release(eng::KeyCode::A);
  EXPECT_EQ(Frame()[A::Left], S::Up);
}

TEST_F(Touch, MouseHoldsOnlyWhilePressed) {
  Move(0, kLeftBtn);  // hovering
  EXPECT_EQ(Frame()[A::Left], S::Off);
  Down(0, kLeftBtn);
  EXPECT_EQ(Frame()[A::Left], S::Down);
  Move(0, kRightBtn);  // dragged onto the next button
  auto f = Frame();
  EXPECT_EQ(f[A::Left], S::Up);
  EXPECT_EQ(f[A::Right], S::Down);
  Up(0, kRightBtn);  // the up goes to the button it went down on; the hover stays
  EXPECT_EQ(Frame()[A::Right], S::Up);
}

TEST_F(Touch, HiddenButtonsLetGoAndThePanelStaysLaidOut) {
  Down(1, kAttackBtn);
  Frame();
  ControlManager* cm = ControlManager::Instance();
  ASSERT_NE(cm, nullptr);
  ASSERT_EQ(cm->controlButtons.size(), 6u);
  // Index 2 is the attack button. The finger is never lifted here, so the Up has to come from the
  // button being deactivated.
  cm->controlButtons[2]->object().SetActive(false);
  EXPECT_EQ(Frame()[A::Attack], S::Up);
  cm->ControlOff();  // moves the panel only
  EXPECT_EQ(Frame()[A::Attack], S::Off);
  EXPECT_TRUE(InputManager::Instance()->touchButtons[0]->object().IsActiveInScene());
}

using TouchSetup = test::Headless;

TEST_F(TouchSetup, MismatchedArraysLogAndBindNoTouchButKeysStillWork) {
  eng::LogCapture cap;
  eng::Object* o = eng::CreateObject("InputManager");
  // The object stays inactive while its button list is filled, so activation sees one button and
  // no action to pair it with.
  o->SetActive(false);
  auto* m = o->Add<InputManager>();
  eng::Object* b = eng::CreateObject("Btn");
  m->touchButtons.push_back(b->Add<eng::ui::Button>());
  o->SetActive(true);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "触屏按钮与动作数量不匹配！"));
  EXPECT_EQ(b->Get<TouchButton>(), nullptr);
  InputSettings::LoadBindings();
  eng::Input::Press(eng::KeyCode::J);
  rt->StepFrames(1);
  EXPECT_EQ(m->GetButtonState(A::Attack), S::Pressed);  // after the frame's late step
}

}  // namespace
