/*
 * Gives game code static calls that look up the PhysicsWorld service and forward to it, holding no
 * state themselves. On the way, degrees become radians and full sizes become half extents. Overlap
 * queries come in two forms: one returns a new vector, the other fills the caller's span through
 * CopyOverlap and returns a count.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace eng {

namespace {
PhysicsWorld& Pw() {
  return Runtime::Get().GetService<PhysicsWorld>();
}

using Area = PhysicsWorld::Area;

Vec2 AreaCenter(Vec2 a, Vec2 b) {
  return (a + b) * 0.5f;
}
// Taking the absolute value lets the corners come in either order: (3, 0) and (1, 4) give centre
// (2, 2) and half extents (1, 2).
Vec2 AreaHalf(Vec2 a, Vec2 b) {
  return glm::abs(b - a) * 0.5f;
}
}  // namespace

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  return Pw().Raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  std::vector<RaycastHit> out;
  Pw().RaycastAll(origin, direction, distance, mask, out);
  return out;
}

RaycastHit Physics::Linecast(Vec2 start, Vec2 end, uint32_t mask) {
  // The direction is passed unnormalised and the length separately: from (0, 0) to (3, 4) the cast
  // distance is 5.
  return Pw().Raycast(start, end - start, glm::length(end - start), mask);
}

std::vector<Collider*> Physics::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  std::vector<Collider*> out;
  // A size of (4, 2) at 90 degrees is passed as half extents (2, 1) and about 1.571 radians.
  Pw().Overlap(Area::Box, center, size * 0.5f, angle * kDeg2Rad, mask, out);
  return out;
}

int Physics::OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider*> results, uint32_t mask) {
  return Pw().CopyOverlap(Area::Box, center, size * 0.5f, angle * kDeg2Rad, mask, results);
}

std::vector<Collider*> Physics::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
  std::vector<Collider*> out;
  // The radius travels in the x of the half extents; y and the angle are zero for a circle.
  Pw().Overlap(Area::Circle, center, Vec2(radius, 0.f), 0.f, mask, out);
  return out;
}

int Physics::OverlapCircle(Vec2 center, float radius, std::span<Collider*> results, uint32_t mask) {
  return Pw().CopyOverlap(Area::Circle, center, Vec2(radius, 0.f), 0.f, mask, results);
}

std::vector<Collider*> Physics::OverlapArea(Vec2 pointA, Vec2 pointB, uint32_t mask) {
  std::vector<Collider*> out;
  Pw().Overlap(Area::Box, AreaCenter(pointA, pointB), AreaHalf(pointA, pointB), 0.f, mask, out);
  return out;
}

int Physics::OverlapArea(Vec2 pointA, Vec2 pointB, uint32_t mask, std::span<Collider*> results) {
  return Pw().CopyOverlap(Area::Box, AreaCenter(pointA, pointB), AreaHalf(pointA, pointB), 0.f, mask,
                          results);
}

int Physics::OverlapArea(Vec2 pointA, Vec2 pointB, std::span<Collider*> results, uint32_t mask) {
  // Differs from the overload above only in argument order, and forwards to it so that both give
  // the same result.
  return OverlapArea(pointA, pointB, mask, results);
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t mask) {
  return Pw().FirstAtPoint(point, mask);
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, uint32_t mask) {
  std::vector<Collider*> out;
  Pw().OverlapPoint(point, mask, out);
  return out;
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  Pw().SetLayerCollision(a, b, collide);
}
bool Physics::GetLayerCollision(int a, int b) {
  return Pw().GetLayerCollision(a, b);
}
Vec2 Physics::gravity() {
  return Pw().gravity();
}
void Physics::SetGravity(Vec2 g) {
  Pw().SetGravity(g);
}
void Physics::SyncTransforms() {
  Pw().Sync();
}

}  // namespace eng
