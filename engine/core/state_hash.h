#pragma once
// A 64-bit fingerprint of simulation state, for checking that two machines (or two builds) run a
// scripted game identically. Floats go in by their bit patterns, so any difference in rounding
// shows; bytes are fed in a fixed order whatever the host's byte order.
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class StateHash {
 public:
  StateHash& Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  StateHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  StateHash& Add(bool v) { return Add(static_cast<uint64_t>(v ? 1u : 0u)); }
  StateHash& Add(float v) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  StateHash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  StateHash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  StateHash& Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    for (char c : s) Byte(static_cast<uint8_t>(c));
    return *this;
  }
  StateHash& Add(const char* s) { return Add(std::string_view(s)); }

  uint64_t value() const { return h_; }

 private:
  // FNV-1a.
  void Byte(uint8_t b) {
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace eng
