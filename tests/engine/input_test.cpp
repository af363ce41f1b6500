/*
 * Feeds made-up input into the engine and checks what game code can read from it, frame by frame.
 * Keys, gamepad buttons, stick axes and pointers are pushed through functions in eng::Input, or as
 * SDL events through HandleSdlEvent, and take effect when StepFrames runs the next frame. A test
 * therefore pushes first, steps a frame and reads after that; reading sooner shows the old state.
 * The key code table is checked on its own, without a running engine.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/input_sdl.h"
#include "tests/support/headless.h"

namespace {
using eng::KeyCode;
namespace Input = eng::Input;

class InputTest : public test::Headless {};

TEST(KeyCodes, NamesRoundTripInOneAscendingTable) {
  const auto& all = eng::AllKeyCodes();
  ASSERT_EQ(static_cast<int>(all.size()), eng::kKeyCodeCount);
  for (size_t i = 0; i < all.size(); ++i) {
    // Strictly ascending also rules out a code listed twice, and together with the size check it
    // shows the table has no repeats filling up the count.
    if (i > 0) {
      EXPECT_LT(all[i - 1], all[i]);
    }
    std::string_view name = eng::KeyCodeName(all[i]);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(eng::KeyCodeFromName(name), all[i]) << name;
  }
  // Names the bindings are stored with, and names that are not keys.
  EXPECT_EQ(eng::KeyCodeFromName("J"), KeyCode::J);
  EXPECT_EQ(eng::KeyCodeFromName("Alpha0"), KeyCode::Alpha0);
  EXPECT_EQ(eng::KeyCodeFromName("JoystickButton19"), KeyCode::JoystickButton19);
  EXPECT_EQ(eng::KeyCodeFromName("Mouse6"), KeyCode::Mouse6);
  // Near misses: lower case, a bare digit, nothing at all, one past the last mouse and gamepad
  // button, and a name with a prefix. The lookup is exact and answers None for them.
  for (const char* bad : {"j", "0", "", "Mouse7", "JoystickButton20", "Key:J"})
    EXPECT_EQ(eng::KeyCodeFromName(bad), KeyCode::None) << bad;
  // Letters before mouse buttons before gamepad buttons: scans in code order take keys first.
  EXPECT_LT(KeyCode::Z, KeyCode::Mouse0);
  EXPECT_LT(KeyCode::Mouse6, KeyCode::JoystickButton0);
}

TEST_F(InputTest, DownAndUpShowInExactlyOneFrame) {
  Input::Press(KeyCode::J);
  EXPECT_FALSE(Input::GetKey(KeyCode::J));  // applied at the next frame's input phase
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
  EXPECT_TRUE(Input::anyKeyDown());
  rt->StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::J));
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
  EXPECT_FALSE(Input::anyKeyDown());
  Input::Release(KeyCode::J);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::J));
  EXPECT_FALSE(Input::GetKey(KeyCode::J));
  rt->StepFrames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::J));

  // A tap is down in one frame, up in the next.
  Input::Tap(KeyCode::K);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
  EXPECT_TRUE(Input::GetKey(KeyCode::K));
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
  EXPECT_FALSE(Input::GetKey(KeyCode::K));

  // Press and release between two frames: both edges seen, the key never reads held.
  Input::Press(KeyCode::A);
  // Unlike Tap, which spreads its two edges over two frames, a Press and a Release queued together
  // are both applied in the same frame.
  Input::Release(KeyCode::A);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

// Each row: what is pushed, then the raw axes expected.
struct AxisCase {
  // Labels the row in failure messages through SCOPED_TRACE.
  const char* what;
  std::vector<KeyCode> keys;
  std::vector<int> padButtons;
  float stickX, stickY;
  float horizontal, vertical;
};

TEST_F(InputTest, AxesFromArrowsStickAndDpad) {
  // The rows show how sources combine: the stick counts as a full -1 or 1 once past the dead zone
  // (0.3 gives 0, -0.6 gives -1), opposite directions cancel, and two sources pushing the same way
  // still give -1, not -2.
  const AxisCase cases[] = {
      {"nothing", {}, {}, 0, 0, 0, 0},
      {"right arrow", {KeyCode::RightArrow}, {}, 0, 0, 1, 0},
      {"left and up arrows", {KeyCode::LeftArrow, KeyCode::UpArrow}, {}, 0, 0, -1, 1},
      {"both arrows cancel", {KeyCode::LeftArrow, KeyCode::RightArrow}, {}, 0, 0, 0, 0},
      {"stick inside the dead zone", {}, {}, 0.3f, -0.3f, 0, 0},
      {"stick left and up", {}, {}, -0.6f, 0.9f, -1, 1},
      {"stick down", {}, {}, 0, -1, 0, -1},
      {"d-pad right and down", {}, {14, 12}, 0, 0, 1, -1},
      {"d-pad left, stick left", {}, {13}, -1, 0, -1, 0},
      {"arrow against stick", {KeyCode::RightArrow}, {}, -1, 0, 0, 0},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode k : c.keys) Input::Press(k);
    for (int b : c.padButtons) Input::SetGamepadButton(b, true);
    Input::SetGamepadAxis(eng::GamepadAxis::LeftX, c.stickX);
    Input::SetGamepadAxis(eng::GamepadAxis::LeftY, c.stickY);
    rt->StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    // Without this a held key or button would leak into the next row. The read after the extra
    // frame checks that the stick went back to rest as well, for example after the row that held
    // it at -0.6.
    Input::ReleaseAll();
    rt->StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
  }
}

TEST_F(InputTest, GamepadButtonsAreKeysAndAnOverrideReadsExactly) {
  Input::SetGamepadButton(0, true);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
  Input::SetGamepadButton(0, false);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));

  // The override is given back as set, not snapped to 1 as a stick would be, and it hides the held
  // left arrow. Once it is cleared, the arrow, still down, shows through as -1.
  Input::SetAxis("Horizontal", 0.5f);
  Input::Press(KeyCode::LeftArrow);
  rt->StepFrames(1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
  Input::ClearAxis("Horizontal");
  rt->StepFrames(1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);

  // The capture has to exist before the call that warns. An unknown axis reads as 0, so a wrong
  // name shows up just in the log.
  eng::LogCapture log;
  EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.f);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Unknown input axis 'Sideways'"));
}

TEST_F(InputTest, PointerEventsArriveInOrderNextFrame) {
  Input::PointerDown(1, {10, 20});
  Input::PointerDown(0, {5, 5});
  Input::PointerMove(1, {11, 21});
  Input::PointerMove(1, {12, 22});  // consecutive moves of one pointer keep the last
  Input::PointerUp(1, {13, 23});
  EXPECT_TRUE(Input::PointerEvents().empty());
  rt->StepFrames(1);
  using T = eng::PointerEvent::Type;
  // Five calls become four events: down 1, down 0, one move that keeps (12, 22), and up 1.
  const auto& ev = Input::PointerEvents();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].pointerId, 1);
  EXPECT_EQ(ev[0].type, T::Down);
  EXPECT_EQ(ev[1].pointerId, 0);
  EXPECT_EQ(ev[2].type, T::Move);
  EXPECT_EQ(ev[2].position, eng::Vec2(12, 22));
  EXPECT_EQ(ev[3].type, T::Up);
  // A lifted pointer can still be looked up and keeps the place where it was released.
  EXPECT_FALSE(Input::GetPointer(1)->isDown);
  EXPECT_EQ(Input::GetPointer(1)->position, eng::Vec2(13, 23));
  EXPECT_TRUE(Input::GetPointer(0)->isDown);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));  // pointer 0 is the mouse
  rt->StepFrames(1);
  EXPECT_TRUE(Input::PointerEvents().empty());
  // The mouse position stays where pointer 0 went down; the moves of pointer 1 do not touch it.
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(5, 5));
}

// Real SDL events take the same path: queued now, applied next frame.
TEST_F(InputTest, SdlEventsByScancodeAndController) {
  // Zeroed first, so fields the test does not set hold no leftover values.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_J;
  key.key.keysym.sym = SDLK_z;  // another layout's letter on that key: the place counts
  Input::HandleSdlEvent(key);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 7;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL counts down as positive while the engine counts up as positive, so the sign is turned
  // round and this reads as 1.
  axis.caxis.value = -32000;  // SDL: pushed up
  Input::HandleSdlEvent(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 7;
  // START has the value 6 in SDL, and it arrives as JoystickButton6.
  button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Input::HandleSdlEvent(button);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton6));

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The same controller id as in the events above. Unplugging lets go of its button and stick,
  // although no release event came for them, while the keyboard's J stays down.
  removed.cdevice.which = 7;
  Input::HandleSdlEvent(removed);
  rt->StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton6));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
  EXPECT_TRUE(Input::GetKey(KeyCode::J));
}

}  // namespace
