#pragma once
// The input actions, their states and their bindings to keys or axis directions. Bindings are
// strings kept under "InputBinding_" + action name; the map is loaded on first use and lives for
// the process, but it follows the store when a save reset has deleted the keys under it.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/event.h"

class InputSettings {
 public:
  enum class InputAction {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Attack = 4,
    Jump = 5,
    Ultimate = 6,
    Unused = 7
  };
  enum class ButtonState { Off = 0, Down = 1, Pressed = 2, Up = 3 };
  static constexpr int kActionCount = 8;

  static inline eng::Event<> OnRebindCompleted;  // a binding was changed and saved
  static inline eng::Event<> OnInputLoaded;      // the bindings were (re)loaded

  // The action's name as used in preference keys ("Left" ... "Unused"); "" outside the range.
  static std::string_view ActionName(InputAction action);
  // "InputBinding_" + the action's name.
  static std::string PrefsKey(InputAction action);

  static std::string GetBinding(InputAction action);
  static std::string GetDefaultBinding(InputAction action);
  static void LoadBindings();
  static void SaveBindings();
  // Other actions holding the same binding go back to their own defaults; saves and notifies.
  static void SetBinding(InputAction action, std::string newBinding);
  static std::string BindingToDisplayString(const std::string& binding);
  static bool IsValidBinding(const std::string& binding);
  // "Axis:" + name + ":" + whole-number direction; false for any other shape.
  static bool ParseAxisBinding(const std::string& binding, std::string& axis, int& direction);

 private:
  static void EnsureLoaded();
  // Reloads when a key is gone while memory still holds a non-default binding (a save reset).
  static void FollowStore();
  static void WriteAll();

  static inline std::map<InputAction, std::string> _currentBindings;
  static inline bool loaded_ = false;
};
