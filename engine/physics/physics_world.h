#pragma once
// The physics service: owns the Box2D world, keeps it in step with the scene's transforms, runs
// the fixed step and our trigger pass, and delivers the queued callbacks after it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_types.h"

namespace eng {

class AreaEffector;
namespace physics_detail {
struct PassIndex;
}
class WheelJoint;
struct RaycastHit;

class PhysicsWorld : public Service {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  int ServiceOrder() const override { return -10; }
  void OnPhysicsStep() override;
  void OnPhysicsCallbacks() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  // Off by default: fast bodies may pass through thin colliders between steps (the game sweeps
  // rays where that matters), and phones keep the time-of-impact solver's cost.
  bool continuousPhysics() const;
  void SetContinuousPhysics(bool on);

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // Brings Box2D up to date with components and transforms; cheap when nothing changed.
  void Sync();

  // Queries (the world is synced first).
  RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit>& out);
  enum class Area { Box, Circle };
  // Colliders overlapping a box (half extents, angle in radians) or a circle (radius in half.x).
  void Overlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask, std::vector<Collider*>& out);
  void OverlapPoint(Vec2 point, uint32_t mask, std::vector<Collider*>& out);
  Collider* FirstAtPoint(Vec2 point, uint32_t mask);
  int CopyOverlap(Area kind, Vec2 center, Vec2 half, float angle, uint32_t mask,
                  std::span<Collider*> results);

  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  size_t triggerPairCount() const { return pairs_.size(); }

 private:
  friend class Body;
  friend class Collider;
  friend class WheelJoint;
  friend class AreaEffector;
  struct Listener;
  using Host = physics_detail::Host;

  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, ContactEnter, ContactExit };
  // Plain pointers stay valid: the collider and body destructors scrub the queue.
  struct Event {
    EventKind kind;
    Collider* self;
    Collider* other;
    Body* selfBody;
    Body* otherBody;
    Vec2 point{0.f}, normal{0.f};
  };
  struct Pair {
    Collider* a;  // lower creation order
    Collider* b;
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  // Component registration (called from their enable / disable hooks).
  void AddBody(Body& b);
  void RemoveBody(Body& b);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(WheelJoint& j);
  void RemoveJoint(WheelJoint& j);
  void AddEffector(AreaEffector& e);
  void RemoveEffector(AreaEffector& e);
  void MarkDirty() { structureDirty_ = true; }
  // Delivers removal exits now, while the collider going away still exists.
  void FlushRemovalEvents();
  // Forgets queued events that name a component about to be freed.
  void Scrub(const void* component);
  static void ScrubCurrent(const void* component);

  void MarkAttachDirtyBelow(Object& o);
  Body* NearestBody(Object& from) const;  // nearest live body on the object or its parents
  void Resolve(Collider& c);
  void Detach(Collider& c);
  bool UpdateHost(Host& h, BodyType type, Body* body);
  bool SyncBody(Body& b);  // true when the body's joints must be made again
  // unmoved: the collider's transform has not changed since the last sync.
  void SyncCollider(Collider& c, bool unmoved = false);
  void StampMoved();
  void SyncMoved(bool& retryJoints);
  void CreateHostBody(Host& h, BodyType type, Body* body);
  void DestroyHostBody(Host& h);
  void BuildFixtures(Collider& c);
  void DestroyFixtures(Collider& c);
  void ApplyMass(Body& b);
  void CreateJoint(WheelJoint& j);
  void DestroyJoint(WheelJoint& j);
  b2Body* GroundBody();
  void ApplyEffectors();
  void WriteBack();
  void TriggerPass();
  static bool OneStaticHierarchy(const Collider& a, const Collider& b);
  void EndPairsOf(Collider& c);
  static bool Hears(const Collider& self, const Body* body, uint8_t hooks);
  bool HearsTriggers(Collider& c);
  uint8_t TriggerHooks(Collider& c);
  // QueuePair for the trigger pass, which knows who hears what.
  void QueuePassPair(EventKind kind, Collider& a, Collider& b);
  void Queue(EventKind kind, Collider& self, Collider& other, Vec2 point = Vec2(0.f),
             Vec2 normal = Vec2(0.f));
  void QueuePair(EventKind kind, Collider& a, Collider& b);
  void DeliverQueue();
  void Deliver(const Event& e);
  bool Collides(int layerA, int layerB) const;
  void RefilterAll();
  bool Visible(const Collider& c, uint32_t mask) const;
  // The colliders of each layer, in registration order, made again when colliders come or go
  // or any object changes layer.
  void IndexLayers();
  void SortUnique(std::vector<Collider*>& v) const;

  // Box2D callbacks.
  bool MayPair(b2Fixture* f);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b);
  void BeginContact(b2Fixture* a, b2Fixture* b, Vec2 point, Vec2 normal);
  void EndContact(b2Fixture* a, b2Fixture* b);
  void JointGone(b2Joint* j);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  std::array<uint32_t, Layers::kCount> matrix_;
  std::vector<Body*> bodies_;
  std::vector<Collider*> colliders_;
  std::array<std::vector<Collider*>, Layers::kCount> byLayer_;
  bool byLayerDirty_ = true;
  uint64_t byLayerChanges_ = 0;  // Object::LayerChanges() when the index was made
  std::vector<WheelJoint*> joints_;
  std::vector<AreaEffector*> effectors_;
  bool structureDirty_ = false;
  uint64_t nextOrder_ = 0;
  uint64_t triggerPass_ = 0;
  uint64_t structuralSyncs_ = 0;

  std::vector<Pair> pairs_, nextPairs_;
  // Touching Box2D contacts per collider pair, sorted by pair: a vector keeps its memory.
  using ContactCount = std::pair<PairKey, int>;
  std::vector<ContactCount> contactCounts_;
  std::vector<Event> queue_;
  bool delivering_ = false;
  // Reused every step or query, so a warm world allocates nothing.
  std::vector<Collider*> scratch_;
  std::vector<RaycastHit> rayScratch_;  // single casts reuse it
  std::vector<Body*> nested_;
  std::vector<Body*> movedBodies_;
  std::vector<Collider*> movedColliders_;
  std::vector<b2Body*> pushed_;
  std::unique_ptr<physics_detail::ShapeList> shapes_;  // every fixture rebuild fills this one
  std::unique_ptr<physics_detail::PassIndex> pass_;    // refilled by every trigger pass
};

}  // namespace eng
