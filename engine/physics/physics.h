#pragma once
// 2D physics: components, queries and the layer collision matrix. Everything game code needs.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/area_effector.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_joint.h"

namespace eng {

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{0.f};  // (0, 0) on a miss
  Vec2 normal{0.f};
  float distance = 0;
  float fraction = 0;  // distance over the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

// Queries see triggers too, skip disabled colliders and inactive objects, and list colliders in
// creation order (casts: nearest first). A cast that starts inside a collider hits it at distance 0.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = Layers::kAll;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                            uint32_t mask = kAllLayers);
  static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                            uint32_t mask = kAllLayers);
  static RaycastHit Linecast(Vec2 start, Vec2 end, uint32_t mask = kAllLayers);

  // Angle in degrees.
  static std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask = kAllLayers);
  // Fills at most results.size() slots, the first ones in query order; returns how many.
  static int OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider*> results,
                        uint32_t mask = kAllLayers);
  static std::vector<Collider*> OverlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
  static int OverlapCircle(Vec2 center, float radius, std::span<Collider*> results,
                           uint32_t mask = kAllLayers);
  // The axis-aligned box with corners pointA and pointB.
  static std::vector<Collider*> OverlapArea(Vec2 pointA, Vec2 pointB, uint32_t mask = kAllLayers);
  static int OverlapArea(Vec2 pointA, Vec2 pointB, uint32_t mask, std::span<Collider*> results);
  static int OverlapArea(Vec2 pointA, Vec2 pointB, std::span<Collider*> results, uint32_t mask = kAllLayers);
  // The first collider containing the point, or none.
  static Collider* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers);
  static std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t mask = kAllLayers);

  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
  static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }
  static uint32_t GetMask(std::initializer_list<std::string_view> names) { return Layers::GetMask(names); }

  // Whether colliders on the two layers touch (solid contacts and triggers). All do at first.
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  // Pushes transforms moved by code into the physics world now (queries and steps do it themselves).
  static void SyncTransforms();
};

}  // namespace eng
