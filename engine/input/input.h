#pragma once
// Keys, axes, gamepads and pointers. Events (real or scripted) are queued and applied at the
// start of the next frame, so every reader in a frame sees the same state.
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer.h"

namespace eng {

enum class GamepadAxis { LeftX, LeftY };  // -1..1, LeftY positive up

struct PointerState {
  int pointerId = 0;
  bool isDown = false;
  Vec2 position{0, 0};
};

namespace Input {
// A stick is "pushed" once its deflection is beyond this share of the full range.
inline constexpr float kStickDeadZone = 0.35f;

bool GetKey(KeyCode key);      // held now
bool GetKeyDown(KeyCode key);  // went down since the previous frame (true in this frame only)
bool GetKeyUp(KeyCode key);    // came up since the previous frame (true in this frame only)
bool anyKey();
bool anyKeyDown();
// "Horizontal" (right +1) and "Vertical" (up +1): -1, 0 or 1 from the arrow keys, every gamepad's
// left stick and D-pad (summed, then clamped). A scripted override reads exactly its value.
float GetAxisRaw(std::string_view axis);

// This frame's pointer events in arrival order, and the pointers' current state.
const std::vector<PointerEvent>& PointerEvents();
std::optional<PointerState> GetPointer(int pointerId);
std::vector<PointerState> Pointers();  // every pointer seen, ascending id
Vec2 mousePosition();

// Scripted input (tests, demos): applied at the next frame's input phase, like real events.
void Press(KeyCode key);
void Release(KeyCode key);
void Tap(KeyCode key);  // down next frame, up the frame after
void SetAxis(std::string_view axis, float value);
void ClearAxis(std::string_view axis);
// A virtual gamepad that behaves like a real one plugged in.
void SetGamepadAxis(GamepadAxis axis, float value);
void SetGamepadButton(int button, bool down);  // button 0..19 = JoystickButton0..19
// Pointer 0 is the mouse: its down and up also press and release Mouse0.
void PointerDown(int pointerId, Vec2 position);
void PointerMove(int pointerId, Vec2 position);
void PointerUp(int pointerId, Vec2 position);
// Lets go of every key, button and pointer (focus lost, going to the background).
void ReleaseAll();
}  // namespace Input

// The service behind eng::Input. Its OnInput runs before every other service.
class InputSystem : public Service {
 public:
  static constexpr int kScriptedPad = -1;

  explicit InputSystem(Runtime& runtime);
  ~InputSystem() override;
  int ServiceOrder() const override { return -1000; }
  void OnInput() override;

  // State as of this frame.
  bool Held(KeyCode key) const;
  bool Down(KeyCode key) const { return Valid(key) && down_[Index(key)]; }
  bool Up(KeyCode key) const { return Valid(key) && up_[Index(key)]; }
  bool AnyHeld() const;
  bool AnyDown() const { return down_.any(); }
  float AxisRaw(std::string_view axis) const;
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  const std::map<int, PointerState>& pointers() const { return pointers_; }

  // Queueing; applied at the next OnInput (delayFrames later still, if given).
  void QueueKey(KeyCode key, bool down, int delayFrames = 0);
  void QueueAxisOverride(std::string_view axis, std::optional<float> value);
  void QueuePadButton(int pad, int button, bool down);
  void QueuePadAxis(int pad, GamepadAxis axis, float value);
  void QueuePadRemoved(int pad);
  void QueuePointer(PointerEvent event);
  void QueueReleaseAll();

  // Touch fingers get the lowest free pointer id from 1 up (0 is the mouse).
  int PointerIdForFinger(int64_t finger);
  void FreeFinger(int64_t finger);

  // Opened game controllers by instance id (SDL handles, closed with the service).
  std::map<int, void*>& controllers() { return controllers_; }

 private:
  struct PadState {
    std::bitset<kGamepadButtonCount> buttons;
    float leftX = 0, leftY = 0;
  };
  enum class Kind { Key, AxisOverride, PadButton, PadAxis, PadRemoved, Pointer, ReleaseAll };
  struct Command {
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int pad = 0;
    int index = 0;  // pad button or axis
    float value = 0;
    bool clear = false;
    std::string axis;
    PointerEvent pointer;
    int delay = 0;
  };

  static bool Valid(KeyCode k) { return static_cast<int>(k) < kKeyCodeCount; }
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  void Apply(const Command& c);
  void SetHeld(KeyCode key, bool down);
  void SetPadButton(int pad, int button, bool down);
  void ReleasePad(int pad);
  void ApplyPointer(const PointerEvent& e);
  void ComputeAxes();

  bool sdlInit_ = false;
  std::vector<Command> queue_;
  std::vector<Command> applying_;
  std::bitset<kKeyCodeCount> direct_;  // keyboard, mouse and scripted keys
  std::bitset<kKeyCodeCount> down_, up_;
  std::map<int, PadState> pads_;
  std::map<std::string, float, std::less<>> overrides_;
  float horizontal_ = 0, vertical_ = 0;
  std::vector<PointerEvent> pointerEvents_;
  std::map<int, PointerState> pointers_;
  std::map<int64_t, int> fingers_;
  std::map<int, void*> controllers_;
};

}  // namespace eng
