#pragma once
// Key codes: keyboard keys, mouse buttons and gamepad buttons in one ascending table.
// Bindings are stored by these names ("Key:J"), and the rebinding screen scans the table in
// ascending order, so the order and the names are part of the save format: append, never reorder.
// Digit keys are named "Alpha0".."Alpha9" (no bare "0".."9"). Gamepad buttons follow the
// game-controller layout: JoystickButton0 south (A), 1 east (B), 2 west (X), 3 north (Y), 4 back,
// 5 guide, 6 start, 7 left stick, 8 right stick, 9 left shoulder, 10 right shoulder,
// 11 D-pad up, 12 D-pad down, 13 D-pad left, 14 D-pad right, 15 misc, 16..19 paddles.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// clang-format off
#define SB_KEY_CODES(X) \
  X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) \
  X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(A) X(B) X(C) X(D) X(E) X(F) X(G) \
  X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) \
  X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow) X(LeftShift) X(RightShift) X(LeftControl) \
  X(RightControl) X(LeftAlt) X(RightAlt) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) \
  X(F10) X(F11) X(F12) X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6) \
  X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3) X(JoystickButton4) \
  X(JoystickButton5) X(JoystickButton6) X(JoystickButton7) X(JoystickButton8) X(JoystickButton9) \
  X(JoystickButton10) X(JoystickButton11) X(JoystickButton12) X(JoystickButton13) \
  X(JoystickButton14) X(JoystickButton15) X(JoystickButton16) X(JoystickButton17) \
  X(JoystickButton18) X(JoystickButton19)
// clang-format on

enum class KeyCode : uint16_t {
#define SB_KEY_ENUM(name) name,
  SB_KEY_CODES(SB_KEY_ENUM)
#undef SB_KEY_ENUM
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::JoystickButton19) + 1;
inline constexpr int kGamepadButtonCount = 20;

// The name in the table ("A", "Alpha1", "JoystickButton3"); "None" for a value outside it.
std::string_view KeyCodeName(KeyCode code);
// Exact, case-sensitive match of a table name; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// Every code, ascending.
const std::vector<KeyCode>& AllKeyCodes();

inline KeyCode JoystickButton(int index) {
  if (index < 0 || index >= kGamepadButtonCount) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + index);
}
inline KeyCode MouseButton(int index) {
  if (index < 0 || index > 6) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + index);
}

}  // namespace eng
