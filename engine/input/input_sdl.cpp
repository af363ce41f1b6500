/*
 * Translates SDL events into calls on the current runtime's InputSystem, and drops them when there
 * is no runtime. HandleSdlEvent is the entry point; the helpers map scancodes and mouse buttons to
 * KeyCodes, turn window coordinates into bottom-left pixels and keep the controller handles. Key,
 * button, axis and pointer changes are only queued and show up at the next OnInput, whereas finger
 * ids and controller handles change immediately.
 */
#include "engine/input/input_sdl.h"

#include "engine/input/input.h"

namespace eng::Input {
namespace {

// By scancode, so the keys sit in the same place on every keyboard layout.
KeyCode FromScancode(SDL_Scancode sc) {
  // The offset carries over because both enums keep these keys in one unbroken run: SDL_SCANCODE_A
  // + 3 becomes KeyCode::A + 3.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // Zero is left to the switch because SDL places it after 9, not before 1.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;  // the phone's back button
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    // QueueKey ignores None, so unmapped keys end there.
    default:
      return KeyCode::None;
  }
}

KeyCode FromMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
      return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
      return KeyCode::Mouse2;
    case SDL_BUTTON_X1:
      return KeyCode::Mouse3;
    case SDL_BUTTON_X2:
      return KeyCode::Mouse4;
    default:
      // SDL counts buttons from 1 and MouseButton from 0, so 6 becomes MouseButton(5). Right and
      // middle need their own cases above because SDL numbers middle before right.
      return button >= 6 && button <= 7 ? MouseButton(button - 1) : KeyCode::None;
  }
}

// Window size in points and the pixel scale, for turning SDL's top-left coordinates into
// bottom-left pixels. Without a window the numbers pass through (scale 1, no flip height).
struct Frame {
  float w = 0, h = 0, scaleX = 1, scaleY = 1;
};
// Falls back from the event's window to the one under the mouse, then to the one with keyboard
// focus.
Frame WindowFrame(Uint32 windowId) {
  Frame f;
  SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!win) win = SDL_GetMouseFocus();
  if (!win) win = SDL_GetKeyboardFocus();
  if (!win) return f;
  int w = 0, h = 0;
  SDL_GetWindowSize(win, &w, &h);
  // Starting from the size in points leaves the scale at 1 where SDL cannot report pixels.
  int pw = w, ph = h;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(win, &pw, &ph);
#endif
  f.w = static_cast<float>(w);
  f.h = static_cast<float>(h);
  // A window with no area keeps scale 1 instead of dividing by zero.
  if (w > 0 && h > 0) {
    f.scaleX = static_cast<float>(pw) / f.w;
    f.scaleY = static_cast<float>(ph) / f.h;
  }
  return f;
}

// In an 800x600 point window backed by 1600x1200 pixels, (100, 50) becomes x = 100 * 2 = 200 and y
// = (600 - 50) * 2 = 1100.
Vec2 MousePixels(Uint32 windowId, int x, int y) {
  Frame f = WindowFrame(windowId);
  float fy = f.h > 0 ? f.h - static_cast<float>(y) : static_cast<float>(y);
  return {static_cast<float>(x) * f.scaleX, fy * f.scaleY};
}

// SDL gives finger positions as shares of the window, so they are multiplied by its size as well
// as the scale: in that same window (0.25, 0.1) becomes (400, 1080). Without a usable size the
// result stays a share, only flipped.
Vec2 FingerPixels(Uint32 windowId, float x, float y) {
  Frame f = WindowFrame(windowId);
  if (f.w <= 0 || f.h <= 0) return {x, 1.f - y};
  return {x * f.w * f.scaleX, (1.f - y) * f.h * f.scaleY};
}

// Older SDL has no window id in finger events; 0 sends WindowFrame to the focused window.
Uint32 FingerWindow(const SDL_TouchFingerEvent& e) {
#if SDL_VERSION_ATLEAST(2, 0, 12)
  return e.windowID;
#else
  (void)e;
  return 0;
#endif
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 lands slightly below -1 and relies
// on the clamp in QueuePadAxis.
float AxisValue(Sint16 raw) {
  return static_cast<float>(raw) / 32767.f;
}

// The added event carries a device index, while later events carry the instance id, so handles are
// stored under the latter. Opening a pad only once leaves one handle to close.
void OpenController(InputSystem& s, int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || s.controllers().count(id)) return;  // SDL may report a pad twice at start
  if (SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex)) s.controllers()[id] = gc;
}

// The removal is queued even if no handle was stored, since the pad may still have button or stick
// state to release.
void CloseController(InputSystem& s, int instanceId) {
  auto it = s.controllers().find(instanceId);
  if (it != s.controllers().end()) {
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    s.controllers().erase(it);
  }
  s.QueuePadRemoved(instanceId);
}

}  // namespace

void HandleSdlEvent(const SDL_Event& e) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  InputSystem& s = rt->GetService<InputSystem>();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat must not reach the queue: after ReleaseAll it would press a key again that is
      // still physically down.
      if (e.key.repeat) break;
      s.QueueKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as their own pointers
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      KeyCode key = FromMouseButton(e.button.button);
      s.QueueKey(key, down);
      // Only the left button drives pointer 0; the others are plain keys.
      if (key == KeyCode::Mouse0)
        s.QueuePointer({0, down ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                        MousePixels(e.button.windowID, e.button.x, e.button.y)});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      s.QueuePointer({0, PointerEvent::Type::Move, MousePixels(e.motion.windowID, e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse already is pointer 0
      int id = s.PointerIdForFinger(e.tfinger.fingerId);
      PointerEvent::Type type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                         : PointerEvent::Type::Move;
      s.QueuePointer({id, type, FingerPixels(FingerWindow(e.tfinger), e.tfinger.x, e.tfinger.y)});
      // Freed only after the Up event holds the id. A new finger may reuse it in the same frame,
      // and queue order still puts this Up before its Down.
      if (type == PointerEvent::Type::Up) s.FreeFinger(e.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(s, e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(s, e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      s.QueuePadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Other axes, such as the right stick and the triggers, are ignored.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        s.QueuePadAxis(e.caxis.which, GamepadAxis::LeftX, AxisValue(e.caxis.value));
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        s.QueuePadAxis(e.caxis.which, GamepadAxis::LeftY, -AxisValue(e.caxis.value));  // SDL: down is +
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has focus may not arrive here, which would leave
      // keys stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.QueueReleaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      s.QueueReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace eng::Input
