/*
 * Collects input commands from platform events and scripted calls in one queue, then replays them
 * once per frame into the key, gamepad, pointer and axis state that readers query. OnInput drives
 * this: it clears the previous frame's edges and pointer events, applies the due commands in
 * arrival order and computes the axes last. A joystick key counts as held through direct_ or
 * through a pad, so edges come from comparing Held before and after each change. The free
 * functions in Input look up the current runtime's InputSystem on each call and read as neutral,
 * or do nothing, without a runtime. Finger ids are handed out at once, outside the queue.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {
InputSystem* System() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->GetService<InputSystem>() : nullptr;
}
const InputSystem* Reader() {
  return System();
}

// Reduces a stick to -1, 0 or 1. The comparison is strict: with a dead zone of 0.35, a deflection
// of 0.35 gives 0 and 0.36 gives 1.
float Sign(float v, float deadZone) {
  return v > deadZone ? 1.f : (v < -deadZone ? -1.f : 0.f);
}

// These are SDL's game controller button numbers, which the event code passes on unchanged as
// indices into PadState::buttons.
constexpr int kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
}  // namespace

InputSystem::InputSystem(Runtime& runtime) {
  // Gamepads are opened as SDL reports them; headless runs never touch SDL.
  if (!runtime.config().headless) sdlInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The handles must be closed before the subsystem that backs them quits. sdlInit_ is set only if
// the start succeeded, which keeps init and quit calls paired.
InputSystem::~InputSystem() {
  for (auto& [id, handle] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(handle));
  controllers_.clear();
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::OnInput() {
  down_.reset();
  up_.reset();
  pointerEvents_.clear();
  // The two lists trade places every frame and keep their storage: applying queues nothing, so
  // only the delayed commands go back.
  applying_.clear();
  // queue_ is empty after the swap, so delayed commands put back below stand ahead of anything
  // queued later in the frame. A delay of 1 drops to 0 in this pass and is applied in the next.
  applying_.swap(queue_);
  for (Command& c : applying_) {
    if (c.delay > 0) {
      --c.delay;
      queue_.push_back(std::move(c));
    } else {
      Apply(c);
    }
  }
  applying_.clear();
  ComputeAxes();
}

// A joystick key is not tied to one pad: JoystickButton0 + 3 gives b = 3, and any pad with button
// 3 down makes it held. direct_ is checked first because a scripted Press can hold the same key.
bool InputSystem::Held(KeyCode key) const {
  if (!Valid(key)) return false;
  if (direct_[Index(key)]) return true;
  int b = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
  if (b < 0 || b >= kGamepadButtonCount) return false;
  for (const auto& [id, pad] : pads_)
    if (pad.buttons[static_cast<size_t>(b)]) return true;
  return false;
}

bool InputSystem::AnyHeld() const {
  if (direct_.any()) return true;
  for (const auto& [id, pad] : pads_)
    if (pad.buttons.any()) return true;
  return false;
}

// An override wins for whatever name it was set under, including names with no built-in axis. An
// unknown name without one reads 0 and warns once per name rather than every frame.
float InputSystem::AxisRaw(std::string_view axis) const {
  if (auto it = overrides_.find(axis); it != overrides_.end()) return it->second;
  if (axis == "Horizontal") return horizontal_;
  if (axis == "Vertical") return vertical_;
  Log::WarningOnce("axis:" + std::string(axis), "Unknown input axis '" + std::string(axis) + "'");
  return 0.f;
}

// None is dropped here, so callers may pass on keys they could not map without checking first.
void InputSystem::QueueKey(KeyCode key, bool down, int delayFrames) {
  if (key == KeyCode::None || !Valid(key)) return;
  Command c;
  c.kind = Kind::Key;
  c.key = key;
  c.down = down;
  c.delay = delayFrames;
  queue_.push_back(std::move(c));
}

void InputSystem::QueueAxisOverride(std::string_view axis, std::optional<float> value) {
  Command c;
  c.kind = Kind::AxisOverride;
  c.axis = std::string(axis);
  c.clear = !value.has_value();
  c.value = value ? Clamp(*value, -1.f, 1.f) : 0.f;
  queue_.push_back(std::move(c));
}

// The range is checked before queueing because SetPadButton later indexes the bitset with no check
// of its own.
void InputSystem::QueuePadButton(int pad, int button, bool down) {
  if (button < 0 || button >= kGamepadButtonCount) return;
  Command c;
  c.kind = Kind::PadButton;
  c.pad = pad;
  c.index = button;
  c.down = down;
  queue_.push_back(std::move(c));
}

void InputSystem::QueuePadAxis(int pad, GamepadAxis axis, float value) {
  Command c;
  c.kind = Kind::PadAxis;
  c.pad = pad;
  c.index = static_cast<int>(axis);
  c.value = Clamp(value, -1.f, 1.f);
  queue_.push_back(std::move(c));
}

// Removal goes through the queue so that button commands already waiting for this pad are applied
// first and cannot bring it back afterwards.
void InputSystem::QueuePadRemoved(int pad) {
  Command c;
  c.kind = Kind::PadRemoved;
  c.pad = pad;
  queue_.push_back(std::move(c));
}

// Only the newest queued command can be merged into, which keeps moves in order around other
// events: moves to 10 and 20, a down, then a move to 30 queue as move 20, down, move 30.
void InputSystem::QueuePointer(PointerEvent event) {
  // Consecutive moves of one pointer collapse into the last; nothing can tell them apart.
  if (event.type == PointerEvent::Type::Move && !queue_.empty()) {
    Command& last = queue_.back();
    if (last.kind == Kind::Pointer && last.delay == 0 && last.pointer.type == PointerEvent::Type::Move &&
        last.pointer.pointerId == event.pointerId) {
      last.pointer.position = event.position;
      return;
    }
  }
  Command c;
  c.kind = Kind::Pointer;
  c.pointer = event;
  queue_.push_back(std::move(c));
}

void InputSystem::QueueReleaseAll() {
  Command c;
  c.kind = Kind::ReleaseAll;
  queue_.push_back(std::move(c));
}

// A known finger keeps its id; a new one takes the smallest unused. With ids 1 and 2 in use,
// lifting the first lets the next finger become 1 again while the other stays 2.
int InputSystem::PointerIdForFinger(int64_t finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  int id = 1;
  auto taken = [this](int candidate) {
    for (const auto& [f, used] : fingers_)
      if (used == candidate) return true;
    return false;
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void InputSystem::FreeFinger(int64_t finger) {
  fingers_.erase(finger);
}

// Edges follow Held, not direct_: releasing a joystick key that a pad still holds raises no up. A
// press and release applied in the same frame set both down_ and up_, while Held ends false.
void InputSystem::SetHeld(KeyCode key, bool down) {
  bool before = Held(key);
  direct_[Index(key)] = down;
  bool after = Held(key);
  if (!before && after) down_[Index(key)] = true;
  if (before && !after) up_[Index(key)] = true;
}

// The first event from a pad creates its entry. If two pads hold button 0 and one lets go, Held
// stays true and no up edge is raised until the second lets go.
void InputSystem::SetPadButton(int pad, int button, bool down) {
  KeyCode key = JoystickButton(button);
  bool before = Held(key);
  pads_[pad].buttons[static_cast<size_t>(button)] = down;
  bool after = Held(key);
  if (!before && after) down_[Index(key)] = true;
  if (before && !after) up_[Index(key)] = true;
}

// Buttons go through SetPadButton so that readers get their up edges. The entry stays in pads_,
// which lets ReleaseAll call this while iterating over the map.
void InputSystem::ReleasePad(int pad) {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  for (int b = 0; b < kGamepadButtonCount; ++b)
    if (it->second.buttons[static_cast<size_t>(b)]) SetPadButton(pad, b, false);
  it->second.leftX = it->second.leftY = 0;
}

// Entries are never removed, so a lifted pointer stays listed with isDown false at its last
// position. A move leaves isDown as it was.
void InputSystem::ApplyPointer(const PointerEvent& e) {
  PointerState& p = pointers_[e.pointerId];
  p.pointerId = e.pointerId;
  p.position = e.position;
  if (e.type == PointerEvent::Type::Down) p.isDown = true;
  if (e.type == PointerEvent::Type::Up) p.isDown = false;
  pointerEvents_.push_back(e);
}

void InputSystem::Apply(const Command& c) {
  switch (c.kind) {
    case Kind::Key:
      SetHeld(c.key, c.down);
      break;
    case Kind::AxisOverride:
      if (c.clear) {
        if (auto it = overrides_.find(c.axis); it != overrides_.end()) overrides_.erase(it);
      } else {
        overrides_[c.axis] = c.value;
      }
      break;
    case Kind::PadButton:
      SetPadButton(c.pad, c.index, c.down);
      break;
    case Kind::PadAxis: {
      PadState& pad = pads_[c.pad];
      (c.index == static_cast<int>(GamepadAxis::LeftX) ? pad.leftX : pad.leftY) = c.value;
      break;
    }
    case Kind::PadRemoved:
      // Releasing must come before erasing; otherwise the buttons would stop being held without an
      // up edge.
      ReleasePad(c.pad);
      pads_.erase(c.pad);
      break;
    case Kind::Pointer:
      ApplyPointer(c.pointer);
      break;
    // Pointers still down get an Up event at their last position, so readers following the event
    // list see the press end. Axis overrides are left in place.
    case Kind::ReleaseAll:
      for (int k = 0; k < kKeyCodeCount; ++k)
        if (direct_[static_cast<size_t>(k)]) SetHeld(static_cast<KeyCode>(k), false);
      for (auto& [id, pad] : pads_) ReleasePad(id);
      for (auto& [id, p] : pointers_)
        if (p.isDown) {
          p.isDown = false;
          pointerEvents_.push_back(PointerEvent{id, PointerEvent::Type::Up, p.position});
        }
      fingers_.clear();
      break;
  }
}

void InputSystem::ComputeAxes() {
  auto key = [this](KeyCode k) { return direct_[Index(k)] ? 1.f : 0.f; };
  float h = key(KeyCode::RightArrow) - key(KeyCode::LeftArrow);
  float v = key(KeyCode::UpArrow) - key(KeyCode::DownArrow);
  for (const auto& entry : pads_) {
    const auto& pad = entry.second;  // a named reference: clang 14 cannot capture a binding
    auto b = [&pad](int i) { return pad.buttons[static_cast<size_t>(i)] ? 1.f : 0.f; };
    h += Clamp(b(kDpadRight) - b(kDpadLeft) + Sign(pad.leftX, Input::kStickDeadZone), -1.f, 1.f);
    v += Clamp(b(kDpadUp) - b(kDpadDown) + Sign(pad.leftY, Input::kStickDeadZone), -1.f, 1.f);
  }
  horizontal_ = Clamp(h, -1.f, 1.f);
  vertical_ = Clamp(v, -1.f, 1.f);
}

namespace Input {

bool GetKey(KeyCode key) {
  const InputSystem* s = Reader();
  return s && s->Held(key);
}
bool GetKeyDown(KeyCode key) {
  const InputSystem* s = Reader();
  return s && s->Down(key);
}
bool GetKeyUp(KeyCode key) {
  const InputSystem* s = Reader();
  return s && s->Up(key);
}
bool anyKey() {
  const InputSystem* s = Reader();
  return s && s->AnyHeld();
}
bool anyKeyDown() {
  const InputSystem* s = Reader();
  return s && s->AnyDown();
}
float GetAxisRaw(std::string_view axis) {
  const InputSystem* s = Reader();
  return s ? s->AxisRaw(axis) : 0.f;
}

// The reference is to the live list, which the next OnInput clears; copy it to keep events longer.
// The static empty list gives callers something valid to refer to without a runtime.
const std::vector<PointerEvent>& PointerEvents() {
  static const std::vector<PointerEvent> none;
  const InputSystem* s = Reader();
  return s ? s->pointerEvents() : none;
}
// Empty only for a pointer that has had no event yet, or without a runtime.
std::optional<PointerState> GetPointer(int pointerId) {
  const InputSystem* s = Reader();
  if (!s) return std::nullopt;
  auto it = s->pointers().find(pointerId);
  if (it == s->pointers().end()) return std::nullopt;
  return it->second;
}
std::vector<PointerState> Pointers() {
  std::vector<PointerState> out;
  if (const InputSystem* s = Reader())
    for (const auto& [id, p] : s->pointers()) out.push_back(p);
  return out;
}
Vec2 mousePosition() {
  auto p = GetPointer(0);
  return p ? p->position : Vec2{0, 0};
}

void Press(KeyCode key) {
  if (InputSystem* s = System()) s->QueueKey(key, true);
}
void Release(KeyCode key) {
  if (InputSystem* s = System()) s->QueueKey(key, false);
}
// The release is delayed by one frame because, applied together with the press, it would leave
// GetKey false for the whole frame.
void Tap(KeyCode key) {
  if (InputSystem* s = System()) {
    s->QueueKey(key, true);
    s->QueueKey(key, false, 1);
  }
}
void SetAxis(std::string_view axis, float value) {
  if (InputSystem* s = System()) s->QueueAxisOverride(axis, value);
}
void ClearAxis(std::string_view axis) {
  if (InputSystem* s = System()) s->QueueAxisOverride(axis, std::nullopt);
}
// kScriptedPad is negative while SDL's valid instance ids are not, so scripted and real pads keep
// separate state and are summed in the axes.
void SetGamepadAxis(GamepadAxis axis, float value) {
  if (InputSystem* s = System()) s->QueuePadAxis(InputSystem::kScriptedPad, axis, value);
}
void SetGamepadButton(int button, bool down) {
  if (InputSystem* s = System()) s->QueuePadButton(InputSystem::kScriptedPad, button, down);
}
// Both commands are applied in the same input phase, so Mouse0 and pointer 0 change in the same
// frame.
void PointerDown(int pointerId, Vec2 position) {
  InputSystem* s = System();
  if (!s) return;
  if (pointerId == 0) s->QueueKey(KeyCode::Mouse0, true);
  s->QueuePointer({pointerId, PointerEvent::Type::Down, position});
}
void PointerMove(int pointerId, Vec2 position) {
  if (InputSystem* s = System()) s->QueuePointer({pointerId, PointerEvent::Type::Move, position});
}
void PointerUp(int pointerId, Vec2 position) {
  InputSystem* s = System();
  if (!s) return;
  if (pointerId == 0) s->QueueKey(KeyCode::Mouse0, false);
  s->QueuePointer({pointerId, PointerEvent::Type::Up, position});
}
void ReleaseAll() {
  if (InputSystem* s = System()) s->QueueReleaseAll();
}

}  // namespace Input
}  // namespace eng
