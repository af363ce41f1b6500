#pragma once
// Area probes: a box sensor that lists every fighter in it each frame, and queries that return the
// closest foe to a point within a box or circle (skills use these to choose a target).
#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class Unit;
class IgnoredUnitsList;

class OverlapArea : public eng::Component {
 public:
  eng::Vec2 _detectionSize{1.f, 1.f};
  uint32_t _targetLayers = 0;
  eng::Ref<IgnoredUnitsList> _ignoredUnitsList;
  std::array<eng::Collider*, 10> _collisionResults{};  // at most 10 colliders a frame
  eng::Ref<Unit> targetUnit;                           // valid during OnTargetDetected

  void Update() override { DetectAndProcessTargets(); }
  void DetectAndProcessTargets();
  virtual void OnTargetDetected() {}
};

class Physics2DBox {
 public:
  static int targetLayer();
  static constexpr const char* targetTag = "AI";
  // The enemy nearest to checkPoint among those overlapping the box; none when there is none.
  static eng::Object* Detect(eng::Vec2 center, eng::Vec2 size, eng::Vec2 checkPoint);
};

class Physics2DCircle {
 public:
  static int targetLayer() { return Physics2DBox::targetLayer(); }
  static constexpr const char* targetTag = "AI";
  static eng::Object* Detect(eng::Vec2 center, float radius);
};
