#include "shell/input/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/support/headless.h"

namespace {

using A = InputSettings::InputAction;
using S = InputSettings::ButtonState;
using eng::KeyCode;
namespace Input = eng::Input;

// Stands in for the player: reads the actions in its own per-frame and late steps.
class Reader : public eng::Component {
 public:
  A action = A::Attack;
  std::vector<S> seen, seenLate;
  void Update() override { seen.push_back(Query()); }
  void LateUpdate() override { seenLate.push_back(Query()); }
  // Through the queries the player uses; exactly one may hold at a time.
  S Query() const {
    InputManager* m = InputManager::Instance();
    int n = m->IsActionDown(action) + m->IsActionPressed(action) + m->IsActionUp(action);
    EXPECT_LE(n, 1);
    S s = m->IsActionDown(action)      ? S::Down
          : m->IsActionPressed(action) ? S::Pressed
          : m->IsActionUp(action)      ? S::Up
                                       : S::Off;
    EXPECT_EQ(s, m->GetButtonState(action));
    return s;
  }
};

class Actions : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    InputSettings::LoadBindings();
    // The reader exists first, so only the update order can put the manager ahead of it.
    reader = eng::CreateObject("Player")->Add<Reader>();
    manager = eng::CreateObject("InputManager")->Add<InputManager>();
  }
  std::vector<S> Run(int frames) {
    reader->seen.clear();
    reader->seenLate.clear();
    rt->StepFrames(frames);
    return reader->seen;
  }
  Reader* reader = nullptr;
  InputManager* manager = nullptr;
};

TEST_F(Actions, KeyHoldAndReleaseAreSeenOncePerFrameInOrder) {
  Input::Press(KeyCode::J);
  EXPECT_EQ(Run(3), (std::vector<S>{S::Down, S::Pressed, S::Pressed}));
  EXPECT_EQ(reader->seenLate, reader->seen);  // the late step comes after every other late step
  Input::Release(KeyCode::J);
  EXPECT_EQ(Run(2), (std::vector<S>{S::Up, S::Off}));
  EXPECT_EQ(reader->seenLate, reader->seen);
  EXPECT_EQ(manager->GetButtonState(A::Attack), S::Off);
}

TEST_F(Actions, TapsBetweenStepsAndQuickRepresses) {
  Input::Press(KeyCode::J);
  Input::Release(KeyCode::J);  // both land before the same per-frame step
  EXPECT_EQ(Run(2), (std::vector<S>{S::Off, S::Off}));

  Input::Tap(KeyCode::J);
  EXPECT_EQ(Run(3), (std::vector<S>{S::Down, S::Up, S::Off}));

  Input::Press(KeyCode::J);
  Run(2);
  Input::Release(KeyCode::J);
  Run(1);                    // Up
  Input::Press(KeyCode::J);  // pressed again right after the release
  EXPECT_EQ(Run(1), (std::vector<S>{S::Down}));
}

TEST_F(Actions, AxisBindingsHoldBeyondHalfInTheirDirection) {
  InputSettings::SetBinding(A::Left, "Axis:Horizontal:-1");
  InputSettings::SetBinding(A::Right, "Axis:Horizontal:1");
  InputSettings::SetBinding(A::Jump, "Axis:Vertical:x");
  struct Case {
    float h;
    bool left, right;
  };
  const Case cases[] = {{0.5f, false, false},  {0.51f, false, true}, {1.f, false, true},
                        {-0.5f, false, false}, {-0.6f, true, false}, {0.f, false, false}};
  for (const Case& c : cases) {
    Input::SetAxis("Horizontal", c.h);
    Input::SetAxis("Vertical", 1.f);
    rt->StepFrames(2);
    EXPECT_EQ(manager->IsActionPressed(A::Left), c.left) << c.h;
    EXPECT_EQ(manager->IsActionPressed(A::Right), c.right) << c.h;
    EXPECT_EQ(manager->GetButtonState(A::Jump), S::Off);
  }
  // The old keys no longer drive the rebound actions.
  Input::SetAxis("Horizontal", 0.f);
  Input::Press(KeyCode::A);
  rt->StepFrames(2);
  EXPECT_EQ(manager->GetButtonState(A::Left), S::Off);
}

TEST_F(Actions, BindingTests) {
  const std::pair<const char*, bool> cases[] = {
      {"Key:J", true},          {"Key:None", false},          {"Key:j", false},
      {"Key:", false},          {"Axis:Vertical:1", true},    {"Axis:Vertical:-1", false},
      {"Axis:Vertical", false}, {"Axis:Vertical:1:1", false}, {"J", false},
  };
  Input::Press(KeyCode::J);
  Input::SetAxis("Vertical", 0.9f);
  rt->StepFrames(1);
  for (auto [b, held] : cases) EXPECT_EQ(InputManager::IsBindingPressed(b), held) << b;
}

}  // namespace
