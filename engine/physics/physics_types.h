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

// What the physics world keeps for each component: the component holds it for the world and
// hands it over through link(); the component's own settings stay private to it.
struct BodyLink {
  PhysicsWorld* world = nullptr;  // set while live
  uint64_t order = 0;             // registration order: syncs touch bodies in this order
  bool massDirty = true;
  uint64_t movedSync = 0;  // the last structural sync that found its transform changed
  Host host;
  std::vector<Collider*> colliders;  // attached, in attach order
  // Kept while there is no Box2D body, and taken back from it when it goes.
  Vec2 velocity{0.f};
  float angularVelocity = 0;  // degrees per second
  // Asked for the next fixed step.
  Vec2 force{0.f};
  float torque = 0;
  bool hasMove = false, hasTurn = false;
  Vec2 moveTarget{0.f};
  float turnTarget = 0;  // radians
  Vec2 savedVelocity{0.f};
  float savedAngular = 0;
};

struct ColliderLink {
  PhysicsWorld* world = nullptr;  // set while live
  uint64_t order = 0;             // registration order, as for bodies
  Body* body = nullptr;           // attached body, or none
  Host* host = nullptr;           // the attached body's host, or ownHost
  Host ownHost;                   // static body of a collider without a Body
  std::vector<b2Fixture*> fixtures;
  // Objects from the collider's object up to (not including) the host's object, when they differ.
  std::vector<ChainLink> relChain;
  Affine2 toHost;  // object space to body space, as baked into the fixtures
  int layer = 0;   // layer the fixtures were filtered with
  bool attachDirty = true;
  bool geometryDirty = true;
  // The trigger callbacks (Component::PhysicsHook bits) that components on the collider's object
  // or its body's take, as found in the trigger pass numbered hearsPass.
  uint8_t hearsTriggers = 0;
  uint64_t hearsPass = 0;
  uint64_t movedSync = 0;  // the last structural sync that found its transform changed
};

struct JointLink {
  PhysicsWorld* world = nullptr;
  b2Joint* joint = nullptr;
  float massA = -1, massB = -1;  // masses the suspension was tuned for
};

struct EffectorLink {
  PhysicsWorld* world = nullptr;
};

}  // namespace physics_detail
}  // namespace eng
