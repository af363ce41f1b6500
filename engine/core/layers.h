#pragma once
// The game's 32 named layers. Layer 9 is "Player1", the player character's side.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 for a name not in the table.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace eng
