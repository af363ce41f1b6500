/*
 * Keeps the action bindings in memory and in the preference store. The first access loads the map,
 * filling absent keys with defaults. Before a save or change, and for the asked action on a read,
 * a non-default binding whose key is gone triggers a reload, so a deleted store wins over memory.
 * A change then writes the whole map back and notifies listeners. The parsing helpers serve both
 * the pressed test and the display text.
 */
#include "shell/input/input_settings.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/prefs/prefs.h"

using eng::Prefs;
using Action = InputSettings::InputAction;

namespace {
// Entries follow the enum's numbering. The names also form the preference keys, so changing one
// orphans the bindings saved under it.
constexpr std::string_view kNames[InputSettings::kActionCount] = {"Left",   "Right", "Up",       "Down",
                                                                  "Attack", "Jump",  "Ultimate", "Unused"};
constexpr std::string_view kDefaults[InputSettings::kActionCount] = {"Key:A", "Key:D", "Key:W", "Key:S",
                                                                     "Key:J", "Key:K", "Key:I", "Key:None"};

Action At(int i) {
  return static_cast<Action>(i);
}

// Empty parts are kept: "Axis::1" still yields three, the middle one empty.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t p = s.find(sep, start);
    parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return parts;
    start = p + 1;
  }
}
// A whole number with an optional sign, spaces around it allowed.
bool ParseWhole(std::string s, int& out) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t b = 0;
  while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  if (b < s.size() && s[b] == '+') {
    ++b;
    // from_chars takes a minus but no plus, so the plus is skipped by hand; without this check
    // "+-1" would pass as -1.
    if (b < s.size() && s[b] == '-') return false;
  }
  const char* first = s.data() + b;
  const char* last = s.data() + s.size();
  if (first == last) return false;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole text must be consumed, so "1x" fails, as does a number too large for int.
  return ec == std::errc() && ptr == last;
}
}  // namespace

std::string_view InputSettings::ActionName(InputAction action) {
  int i = static_cast<int>(action);
  return i >= 0 && i < kActionCount ? kNames[i] : std::string_view{};
}

std::string InputSettings::PrefsKey(InputAction action) {
  return "InputBinding_" + std::string(ActionName(action));
}

std::string InputSettings::GetDefaultBinding(InputAction action) {
  int i = static_cast<int>(action);
  return std::string(i >= 0 && i < 7 ? kDefaults[i] : std::string_view("Key:None"));
}

void InputSettings::EnsureLoaded() {
  if (!loaded_) LoadBindings();
}

void InputSettings::FollowStore() {
  EnsureLoaded();
  bool stale = false;
  // A default binding without a key is normal before the first save, so only non-default ones
  // count as a sign of a reset.
  for (const auto& [action, binding] : _currentBindings)
    stale = stale || (binding != GetDefaultBinding(action) && !Prefs::HasKey(PrefsKey(action)));
  if (stale) LoadBindings();
}

void InputSettings::LoadBindings() {
  _currentBindings.clear();
  for (int i = 0; i < kActionCount; ++i)
    _currentBindings[At(i)] = Prefs::GetString(PrefsKey(At(i)), GetDefaultBinding(At(i)));
  // Set before the event, so a listener that asks for a binding does not start another load.
  loaded_ = true;
  OnInputLoaded.Raise();
}

std::string InputSettings::GetBinding(InputAction action) {
  EnsureLoaded();
  auto it = _currentBindings.find(action);
  if (it == _currentBindings.end()) return GetDefaultBinding(action);
  if (it->second != GetDefaultBinding(action) && !Prefs::HasKey(PrefsKey(action))) {
    LoadBindings();
    // The reload cleared the map, so the old iterator is invalid and must be looked up again.
    it = _currentBindings.find(action);
  }
  return it->second;
}

void InputSettings::WriteAll() {
  // Defaults are written too, so every action in the map has a key after a save.
  for (const auto& [action, binding] : _currentBindings) Prefs::SetString(PrefsKey(action), binding);
  Prefs::Save();
}

void InputSettings::SaveBindings() {
  FollowStore();
  WriteAll();
}

void InputSettings::SetBinding(InputAction action, std::string newBinding) {
  // Must come before the edit: afterwards, a new binding with no key yet would look stale and be
  // reloaded away.
  FollowStore();
  // If Attack holds "Key:L" and Jump is given "Key:L", Attack returns to "Key:J". The comparison
  // needs newBinding intact, so it is moved only after the loop.
  for (int i = 0; i < kActionCount; ++i)
    if (At(i) != action && _currentBindings[At(i)] == newBinding)
      _currentBindings[At(i)] = GetDefaultBinding(At(i));
  _currentBindings[action] = std::move(newBinding);
  WriteAll();
  OnRebindCompleted.Raise();
}

std::string InputSettings::BindingToDisplayString(const std::string& binding) {
  if (binding.starts_with("Key:")) {
    std::string name = binding.substr(4);
    return name == "None" ? "未绑定" : name;
  }
  std::string axis;
  int direction = 0;
  if (ParseAxisBinding(binding, axis, direction)) {
    bool horizontal = axis == "Horizontal";
    // Any axis other than "Horizontal" is shown as vertical, and any direction other than 1 as
    // left or down.
    const char* side = direction == 1 ? (horizontal ? "右" : "上") : (horizontal ? "左" : "下");
    return std::string("左摇杆/十字键 ") + side;
  }
  return binding;
}

bool InputSettings::ParseAxisBinding(const std::string& binding, std::string& axis, int& direction) {
  if (!binding.starts_with("Axis:")) return false;
  std::vector<std::string> parts = Split(binding, ':');
  // On failure axis is untouched, but direction may already hold a partly parsed number, so use
  // neither unless this returns true.
  if (parts.size() != 3 || !ParseWhole(parts[2], direction)) return false;
  axis = parts[1];
  return true;
}

bool InputSettings::IsValidBinding(const std::string& binding) {
  // The "Mouse" test matches anywhere in the text, so it covers key names and axis names alike.
  return binding != "Key:None" && binding.find("Mouse") == std::string::npos;
}
