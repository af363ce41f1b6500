#pragma once
// Types shared by the physics components and the physics world. Box2D stays out of public headers.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace eng {

class Object;
class Body;
class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

namespace physics_detail {

// One object of a transform chain as it was when physics last looked at it.
struct ChainLink {
  const Object* object;
  Vec3 position, euler, scale;
};

// A 2D affine map: linear part (column-major) and offset.
struct Affine2 {
  glm::mat2 linear{1.f};
  Vec2 offset{0.f};
  Vec2 Apply(Vec2 p) const { return linear * p + offset; }
};

// A Box2D body and the object whose transform it follows. Bodies own one; colliders without a
// body own a static one of their own.
struct Host {
  b2Body* body = nullptr;
  Object* object = nullptr;
  std::vector<ChainLink> chain;  // the object up to its root, as last synced
  Vec2 position{0.f};            // pose shared with Box2D at the last sync or write-back
  float angle = 0;               // radians
  glm::mat2 shape{1.f};          // scale and mirror of the object, baked into fixtures and anchors
  float turnSign = 1;            // how a turn in the world maps onto the local euler z
};

struct ShapeList;

}  // namespace physics_detail
}  // namespace eng
