#pragma once
// Pointer events shared by input and UI. Every finger is its own pointer; the mouse is pointer 0.
#include "engine/core/math.h"

namespace eng {

struct PointerEvent {
  enum class Type { Down, Move, Up };
  int pointerId = 0;
  Type type = Type::Down;
  Vec2 position{0, 0};  // screen pixels, origin at the bottom-left corner, y up
};

}  // namespace eng
