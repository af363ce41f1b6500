/*
 * Maps layer names to indices and bit masks through one fixed table, built on first use and read
 * by all three functions.
 */
#include "engine/core/layers.h"

#include <array>

namespace eng {
namespace {
const std::array<std::string, Layers::kCount>& Table() {
  static const std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Platforms";
    n[9] = "Player1";
    n[10] = "Player2";
    n[11] = "AirWall";
    n[12] = "Rider";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
  if (name.empty()) return -1;
  const auto& t = Table();
  for (int i = 0; i < kCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Table()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit; "Default" with "Player1" gives 1 | 512 = 513.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace eng
