#pragma once
// What sprite and colour tracks of an animator write to. A sprite renderer implements it, so the
// animator needs nothing of the renderer itself.
#include <memory>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

class Sprite;

class AnimTarget {
 public:
  virtual ~AnimTarget() = default;
  // A sprite resource path ("Sprites/Enemy/Idle_0").
  virtual void SetSpriteFrame(std::string_view path) = 0;
  // The same, with the sprite that path loads in this runtime already at hand (the animator loads
  // its frames with the controller): a target may take it instead of looking the path up again.
  virtual void SetLoadedSpriteFrame(std::string_view path, const std::shared_ptr<Sprite>& sprite) {
    (void)sprite;
    SetSpriteFrame(path);
  }
  virtual void SetAnimColor(Color color) = 0;
};

}  // namespace eng
