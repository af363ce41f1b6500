#pragma once
// A parallax area: while the camera centre is inside the area's box, each background layer slides
// from its left-edge offset to its right-edge offset, snapped to the pixel grid.
#include <vector>

#include "engine/core/engine.h"

namespace eng {
class BoxCollider;
}

struct BackgroundParallax {
  eng::Ref<eng::Object> go;
  float xLeft = 0.f;
  float xRight = 0.f;
};

class FollowCamera : public eng::Component {
 public:
  std::vector<BackgroundParallax> backgroundParallaxes;
  eng::Ref<eng::Object> _cameraController;
  eng::Ref<eng::BoxCollider> _areaCollider;
  int PPU = 16;

  void OnStart() override;
  void LateUpdate() override;
};
