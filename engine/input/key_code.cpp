/*
 * Maps key codes to their table names and back through one array indexed by the enum value, which
 * works because enum and array are generated from the same macro list.
 */
#include "engine/input/key_code.h"

#include <array>
#include <unordered_map>

namespace eng {
namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define SB_KEY_NAME(name) #name,
    SB_KEY_CODES(SB_KEY_NAME)
#undef SB_KEY_NAME
};
}  // namespace

std::string_view KeyCodeName(KeyCode code) {
  auto i = static_cast<size_t>(code);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

KeyCode KeyCodeFromName(std::string_view name) {
  // Built on the first call and never freed, so it stays usable during static destruction; its
  // keys view string literals.
  static const auto* byName = [] {
    auto* m = new std::unordered_map<std::string_view, KeyCode>();
    for (size_t i = 0; i < kNames.size(); ++i) (*m)[kNames[i]] = static_cast<KeyCode>(i);
    return m;
  }();
  auto it = byName->find(name);
  return it == byName->end() ? KeyCode::None : it->second;
}

const std::vector<KeyCode>& AllKeyCodes() {
  static const std::vector<KeyCode> all = [] {
    std::vector<KeyCode> v;
    for (int i = 0; i < kKeyCodeCount; ++i) v.push_back(static_cast<KeyCode>(i));
    return v;
  }();
  return all;
}

}  // namespace eng
