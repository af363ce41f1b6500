#pragma once
// A camera zone: while the target stands inside the box collider beside it, the camera centre may
// move this many screens from the zone's position (14 units vertically, 25 horizontally).
#include "engine/core/engine.h"

class CameraTrigger : public eng::Component {
 public:
  float up = 0.f;
  float down = 0.f;
  float left = 0.f;
  float right = 0.f;
};
