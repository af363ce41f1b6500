#pragma once
// What sprite and colour tracks of an animator write to. A sprite renderer implements it, so the
// animator needs nothing of the renderer itself.
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class AnimTarget {
 public:
  virtual ~AnimTarget() = default;
  // A sprite resource path ("Sprites/Enemy/Idle_0").
  virtual void SetSpriteFrame(std::string_view path) = 0;
  virtual void SetAnimColor(Color color) = 0;
};

}  // namespace eng
