/*
 * Runs the physics world through headless frames, one fixed step per frame, and checks callbacks,
 * queries, joints, effectors and bodies. Most tests build objects with a shared helper, move or
 * change them, step the world and compare the log that a recording component kept. Queries are
 * often made without a step in between, because changes to transforms, layers and active state
 * must show at once. Destruction takes effect at the end of a frame, so it is followed by a step
 * before its results are checked. Parameterised suites run one scenario over several body types,
 * hierarchies or ways of ending an overlap.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace {

using eng::BodyType;
using eng::Physics;
using eng::Vec2;
using eng::Vec3;

// Writes every physics callback it gets as "kind:other".
class Recorder : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& c) override { Note("enter", c); }
  // Stays are counted without going through Note, so they neither fill the log nor run onEvent.
  // The count sums over all overlapping partners.
  void OnTriggerStay(eng::Collider&) override { ++stays; }
  void OnTriggerExit(eng::Collider& c) override { Note("exit", c); }
  void OnContactEnter(const eng::Contact& c) override {
    Note("contact", *c.otherCollider);
    // Holds the normal of the latest contact, so a test that reads it should have a single
    // contact.
    normal = c.normal;
  }
  void OnContactExit(const eng::Contact& c) override { Note("uncontact", *c.otherCollider); }
  // The entry is logged before onEvent runs, so it is kept even when the handler deactivates this
  // object. The name is read from the other collider, which must therefore still be usable during
  // an exit.
  void Note(const char* kind, eng::Collider& c) {
    log.push_back(std::string(kind) + ":" + c.object().name());
    if (onEvent) onEvent(*this);
  }
  std::vector<std::string> log;
  int stays = 0;
  Vec2 normal{0.f};
  std::function<void(Recorder&)> onEvent;
};

using Strings = std::vector<std::string>;

class PhysicsTest : public test::Headless {
 protected:
  void SetUp() override { Start(eng::Clock::kFixedDeltaTime); }  // one fixed step per frame

  // An object with an optional body, a box collider and a recorder.
  eng::Object* Box(const char* name, Vec2 pos, std::optional<BodyType> body, Vec2 size = Vec2(1.f),
                   bool trigger = false, int layer = 0) {
    eng::Object* o = eng::CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(pos);
    // Gravity is switched off for bodies made here, so they stay where a test puts them. A test
    // that needs a falling body sets the scale back to 1.
    if (body) o->Add<eng::Body>(*body)->SetGravityScale(0.f);
    o->Add<eng::BoxCollider>(size)->SetTrigger(trigger);
    o->Add<Recorder>();
    return o;
  }
  // Returns the first recorder of the object, which must have one; a second one has to be kept by
  // pointer.
  static Recorder& Rec(eng::Object* o) { return *o->Get<Recorder>(); }
  void Step(int n = 1) { rt->StepFrames(n); }
};

// ---- triggers ----

struct PairCase {
  const char* name;
  std::optional<BodyType> trigger, other;  // none: a collider without a body
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture already derives from the GoogleTest base class, so the parameter comes from the
// interface alone; TestWithParam would bring in that base a second time.
class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, EnterOnceStayEachStepExitOnParting) {
  // A reaches from -1 to 1 and B starts at 4.5 to 5.5, so the first step has nothing to report.
  eng::Object* a = Box("A", {0, 0}, GetParam().trigger, Vec2(2.f), true);
  eng::Object* b = Box("B", {5, 0}, GetParam().other);
  Step();
  EXPECT_TRUE(Rec(a).log.empty());

  b->transform().SetPosition(Vec2(1.f, 0.f));
  // B now covers 0.5 to 1.5. Of these four steps the first gives the enter and the other three
  // give one stay each.
  Step(4);
  b->transform().SetPosition(Vec2(5.f, 0.f));
  // The first step after parting gives the exit; the second shows that it is not repeated.
  Step(2);

  EXPECT_EQ(Rec(a).log, (Strings{"enter:B", "exit:B"}));
  EXPECT_EQ(Rec(b).log, (Strings{"enter:A", "exit:A"}));
  EXPECT_EQ(Rec(a).stays, 3);
  EXPECT_EQ(Rec(b).stays, 3);
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerPairs,
                         ::testing::Values(PairCase{"KinematicKinematic", BodyType::Kinematic,
                                                    BodyType::Kinematic},
                                           PairCase{"StaticKinematic", std::nullopt, BodyType::Kinematic},
                                           PairCase{"DynamicStatic", BodyType::Dynamic, BodyType::Static}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fighter's own hit area over its own hurt box: one hierarchy never reports itself.
struct OwnCase {
  const char* name;
  bool childTrigger;             // the trigger on a child object instead of the same one
  std::optional<BodyType> body;  // on the root
  bool bodyOnChild;              // a body of its own on the child: a body between them
  bool reports;
};
void PrintTo(const OwnCase& c, std::ostream* os) {
  *os << c.name;
}

class OwnColliders : public PhysicsTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnColliders, ReportEachOtherOnlyWithABodyBetweenThem) {
  const OwnCase& p = GetParam();
  // The root's own collider is solid and 2 wide, so it covers every place where the trigger is put
  // below.
  eng::Object* root = Box("Root", {0, 0}, p.body, Vec2(2.f));
  eng::Object* holder = root;
  if (p.childTrigger) {
    holder = eng::CreateObject("Hit");
    holder->SetParent(root, false);
    holder->transform().SetLocalPosition(Vec2(0.5f, 0.f));
    if (p.bodyOnChild) holder->Add<eng::Body>(BodyType::Kinematic);
    // A separate child needs its own recorder, while the root already got one from Box.
    holder->Add<Recorder>();
  }
  // In the same-object cases the root now carries two colliders, one solid and one trigger.
  holder->Add<eng::BoxCollider>(Vec2(1.f))->SetTrigger(true);
  // This box overlaps the trigger in every case. It proves that the trigger works, so silence
  // between the root's own colliders means they were filtered.
  eng::Object* stranger = Box("Stranger", {0.5f, 0}, std::nullopt, Vec2(1.f));
  Step(3);
  bool rootSawItself = false;
  // The trigger sits on Root or on Hit depending on the case, so either name counts as the
  // hierarchy reporting itself.
  for (const std::string& e : Rec(root).log) rootSawItself |= e == "enter:Root" || e == "enter:Hit";
  EXPECT_EQ(rootSawItself, p.reports);
  // A collider of another hierarchy still reports.
  EXPECT_FALSE(Rec(stranger).log.empty());
}

INSTANTIATE_TEST_SUITE_P(Hierarchies, OwnColliders,
                         ::testing::Values(OwnCase{"SameObjectNoBody", false, std::nullopt, false, false},
                                           OwnCase{"ChildNoBody", true, std::nullopt, false, false},
                                           OwnCase{"SameObjectOneBody", false, BodyType::Kinematic, false,
                                                   false},
                                           OwnCase{"ChildOfABody", true, BodyType::Kinematic, false, false},
                                           OwnCase{"ChildWithItsOwnBody", true, std::nullopt, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  // Ends the overlap by acting on B, while A is the survivor whose log is checked.
  std::function<void(eng::Object*)> end;
  int stays;  // a destruction waits for the end of the frame, after that frame's step
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlapEnd : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OverlapEnd, SurvivorGetsOneExit) {
  eng::Object* a = Box("A", {0, 0}, BodyType::Kinematic, Vec2(2.f), true);
  eng::Object* b = Box("B", {0.5f, 0}, BodyType::Kinematic);
  // The first step enters and the second adds one stay, so each case starts with a count of 1.
  Step(2);
  ASSERT_EQ(Rec(a).log, Strings{"enter:B"});

  GetParam().end(b);
  // Disabling or deactivating ends the overlap before the next step, so the count remains 1. A
  // destroyed object still takes part in the next step and brings it to 2. The remaining steps
  // would show a repeated exit.
  Step(3);
  EXPECT_EQ(Rec(a).log, (Strings{"enter:B", "exit:B"}));
  EXPECT_EQ(Rec(a).stays, GetParam().stays);
  // The world must forget the pair as well; a leftover would refer to a collider that may be
  // destroyed.
  EXPECT_EQ(rt->GetService<eng::PhysicsWorld>().triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OverlapEnd,
    ::testing::Values(
        EndCase{"DisableCollider", [](eng::Object* o) { o->Get<eng::BoxCollider>()->SetEnabled(false); }, 1},
        EndCase{"DeactivateObject", [](eng::Object* o) { o->SetActive(false); }, 1},
        EndCase{"DestroyObject", [](eng::Object* o) { eng::Destroy(o); }, 2},
        EndCase{"DestroyCollider", [](eng::Object* o) { eng::Destroy(o->Get<eng::BoxCollider>()); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReenablingStartsANewOverlap) {
  eng::Object* a = Box("A", {0, 0}, std::nullopt, Vec2(2.f), true);
  eng::Object* b = Box("B", {0.5f, 0}, BodyType::Kinematic);
  Step();
  b->SetActive(false);
  // Stepping between the two changes lets the exit be logged before the object comes back.
  Step();
  b->SetActive(true);
  Step();
  EXPECT_EQ(Rec(a).log, (Strings{"enter:B", "exit:B", "enter:B"}));
}

TEST_F(PhysicsTest, CallbackThatDeactivatesItsOwnObject) {
  eng::Object* a = Box("A", {0, 0}, BodyType::Kinematic, Vec2(2.f), true);
  // B and C share a place at first, but neither is a trigger and both are kinematic, so they
  // report nothing to each other.
  eng::Object* b = Box("B", {5, 0}, BodyType::Kinematic);
  eng::Object* c = Box("C", {5, 0}, BodyType::Kinematic);
  auto* late = b->Add<Recorder>();  // after the one that deactivates: must hear nothing
  // Runs inside the enter callback, while the step is still handing out its queued events.
  Rec(b).onEvent = [](Recorder& r) { r.object().SetActive(false); };
  Step();
  b->transform().SetPosition(Vec2(0.5f, 0.f));
  c->transform().SetPosition(Vec2(-0.5f, 0.f));
  // Both boxes enter A in the same step, so the enter for C is still queued when B's callback
  // deactivates B.
  Step();

  // B gets no exit, because it is already inactive when its overlap ends.
  EXPECT_EQ(Rec(b).log, Strings{"enter:A"});
  EXPECT_TRUE(late->log.empty());
  // The exit caused by the callback follows what this step had already queued.
  EXPECT_EQ(Rec(a).log, (Strings{"enter:B", "enter:C", "exit:B"}));
  Step();
  // The exit was delivered in the earlier step, so this one must not add a second.
  EXPECT_EQ(Rec(a).log.size(), 3u);
  EXPECT_EQ(Rec(a).stays, 1);  // C stays
}

TEST_F(PhysicsTest, CallbacksReachColliderObjectAndBodyObjectOnce) {
  Physics::SetGravity({0, -10});
  eng::Object* ground = Box("Ground", {0, -1}, std::nullopt, Vec2(20.f, 1.f));
  eng::Object* root = eng::CreateObject("Crate");
  root->transform().SetPosition(Vec2(0.f, 2.f));
  root->Add<eng::Body>();
  auto* onRoot = root->Add<Recorder>();
  // The collider sits on a child without a body, so it belongs to the body of the crate above it.
  // Both objects carry a recorder and both must hear of the contact.
  eng::Object* shape = eng::CreateObject("CrateShape");
  shape->SetParent(root, false);
  shape->Add<eng::BoxCollider>(Vec2(1.f));
  auto* onShape = shape->Add<Recorder>();
  // The crate's centre falls from 2 to 0, which takes about 0.63 seconds at a gravity of 10; the
  // rest of the time lets it settle.
  rt->StepSeconds(1.5f);

  EXPECT_EQ(onRoot->log, Strings{"contact:Ground"});
  EXPECT_EQ(onShape->log, Strings{"contact:Ground"});
  EXPECT_NEAR(onShape->normal.y, 1.f, 1e-4f);  // from the ground towards the crate
  // The ground is told the collider's object, CrateShape, and not the object that holds the body.
  EXPECT_EQ(Rec(ground).log, Strings{"contact:CrateShape"});
  EXPECT_NEAR(Rec(ground).normal.y, -1.f, 1e-4f);
  EXPECT_NEAR(root->transform().position().y, -0.5f + 0.5f, 0.03f);  // resting on the ground

  // Destroying the root takes its child and both recorders with it, so onRoot and onShape must not
  // be used after the next step.
  eng::Destroy(root);
  Step();
  // Losing the body ends the touching contact, and the ground hears of it within that one frame.
  EXPECT_EQ(Rec(ground).log, (Strings{"contact:CrateShape", "uncontact:CrateShape"}));
}

// ---- queries ----

struct CastCase {
  const char* name;
  Vec2 origin, dir;
  bool hit;
  // For a miss these stay zero, and they are compared in that case too.
  Vec2 point, normal;
  float distance;
};
void PrintTo(const CastCase& c, std::ostream* os) {
  *os << c.name;
}

class Casts : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(Casts, AgainstABox) {
  Box("Wall", {0, 0}, std::nullopt, Vec2(2.f));
  const CastCase& c = GetParam();
  // Both calls describe the same segment, one by direction and length and one by end point, so
  // they must give the same hit.
  for (eng::RaycastHit h :
       {Physics::Raycast(c.origin, c.dir, 10.f), Physics::Linecast(c.origin, c.origin + c.dir * 10.f)}) {
    EXPECT_EQ(static_cast<bool>(h), c.hit);
    EXPECT_NEAR(h.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(h.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(h.distance, c.distance, 1e-4f);
  }
}

// A ray starting inside hits at once: the point is its origin, the distance 0 and the normal
// points against the ray. From x = -5 the wall's face at -1 is 4 away, and a ray at y = 3 passes
// above the top at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Casts,
    ::testing::Values(CastCase{"FromInside", {0.5f, 0.2f}, {1, 0}, true, {0.5f, 0.2f}, {-1, 0}, 0.f},
                      CastCase{"FromOutside", {-5, 0}, {1, 0}, true, {-1, 0}, {-1, 0}, 4.f},
                      CastCase{"Miss", {-5, 3}, {1, 0}, false, {0, 0}, {0, 0}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastAllListsNearestFirstAndHonoursTheMask) {
  int platforms = Physics::NameToLayer("Platforms");
  // The farther box is made first, so the expected order can come from distance but not from
  // creation.
  Box("Far", {6, 0}, std::nullopt, Vec2(1.f), false, platforms);
  // A trigger, which this ray query reports just like a solid collider.
  Box("Near", {3, 0}, std::nullopt, Vec2(1.f), true, platforms);
  // Lies between the two on the ray but in layer 0, so the mask must drop it.
  Box("Other", {4.5f, 0}, std::nullopt);
  std::vector<std::string> names;
  for (const auto& h : Physics::RaycastAll({0, 0}, {1, 0}, 10.f, Physics::GetMask({"Platforms"})))
    names.push_back(h.collider->object().name());
  EXPECT_EQ(names, (Strings{"Near", "Far"}));
}

TEST_F(PhysicsTest, BoxOverlapFillsAtMostTheBuffer) {
  std::vector<eng::Collider*> made;
  // Positions run from x = 5.5 down to 0, so creation order is the reverse of order by position.
  for (int i = 0; i < 12; ++i)
    made.push_back(
        Box("E", {static_cast<float>(11 - i) * 0.5f, 0}, BodyType::Kinematic)->Get<eng::Collider>());
  std::array<eng::Collider*, 10> buffer{};
  // The area reaches from x = -2 to 8 and covers all twelve boxes, yet the count returned is what
  // was written, 10, and not the number found.
  int n = Physics::OverlapBox({3, 0}, {10, 2}, 0.f, buffer);
  ASSERT_EQ(n, 10);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), made.begin()));  // creation order
  // Without a buffer the result grows as needed and holds all twelve.
  EXPECT_EQ(Physics::OverlapBox({3, 0}, {10, 2}, 0.f), made);
  EXPECT_EQ(Physics::OverlapArea({-2, -1}, {8, 1}, Physics::kAllLayers, buffer), 10);
}

TEST_F(PhysicsTest, QueriesFilterByLayerMask) {
  int platforms = Physics::NameToLayer("Platforms"), p1 = Physics::NameToLayer("Player1"),
      p2 = Physics::NameToLayer("Player2");
  ASSERT_EQ(p1, 9);
  eng::Object* ground = Box("Ground", {0, 0}, std::nullopt, Vec2(1.f), false, platforms);
  Box("Hero", {0.2f, 0}, BodyType::Kinematic, Vec2(1.f), false, p1);
  eng::Object* foe = Box("Foe", {-0.2f, 0}, BodyType::Dynamic, Vec2(1.f), true, p2);
  uint32_t mask = Physics::GetMask({"Platforms", "Player2"});
  std::vector<eng::Collider*> want{ground->Get<eng::Collider>(), foe->Get<eng::Collider>()};
  // The hero overlaps the area too but is outside the mask. The foe is a trigger and still counts,
  // and the order is that of creation.
  EXPECT_EQ(Physics::OverlapBox({0, 0}, {1, 1}, 0.f, mask), want);
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, 0.5f, mask), want);
  // Bit n of a mask stands for layer n; the ground covers this point as well, so the single bit
  // picks the foe.
  EXPECT_EQ(Physics::OverlapPoint({0, 0}, 1u << p2), foe->Get<eng::Collider>());
  // An empty mask matches no layer; it does not mean all layers.
  EXPECT_EQ(Physics::OverlapPoint({0, 0}, 0u), nullptr);
}

TEST_F(PhysicsTest, CollisionMatrixStopsContactsAndTriggers) {
  int p1 = Physics::NameToLayer("Player1"), p2 = Physics::NameToLayer("Player2"),
      platforms = Physics::NameToLayer("Platforms");
  Physics::SetLayerCollision(p1, p2, false);
  // Asked with the layers swapped, because the setting holds for the pair in both directions.
  EXPECT_FALSE(Physics::GetLayerCollision(p2, p1));
  EXPECT_TRUE(Physics::GetLayerCollision(p1, platforms));
  Physics::SetGravity({0, -10});

  // The top of the floor is at -3 + 0.5 = -2.5, so the hero, half a unit from centre to edge,
  // comes to rest at y = -2. On the way down it passes through both the zone and the enemy.
  Box("Floor", {0, -3}, std::nullopt, Vec2(20.f, 1.f), false, platforms);
  Box("Enemy", {0, -1}, std::nullopt, Vec2(4.f, 1.f), false, p2);
  eng::Object* zone = Box("Zone", {0, 1}, std::nullopt, Vec2(4.f, 1.f), true, p2);
  eng::Object* hero = Box("Hero", {0, 3}, BodyType::Dynamic, Vec2(1.f), false, p1);
  hero->Get<eng::Body>()->SetGravityScale(1.f);
  rt->StepSeconds(2.f);

  EXPECT_NEAR(hero->transform().position().y, -2.f, 0.03f);  // fell through the enemy onto the floor
  EXPECT_EQ(Rec(hero).log, Strings{"contact:Floor"});
  EXPECT_TRUE(Rec(zone).log.empty());

  Physics::SetLayerCollision(p1, p2, true);  // existing overlaps are looked at again
  hero->transform().SetPosition(Vec2(0.f, 1.f));
  hero->Get<eng::Body>()->SetGravityScale(0.f);
  // Without this the hero could carry leftover speed into the zone; with gravity off as well it
  // stays there for the step.
  hero->Get<eng::Body>()->SetVelocity({0, 0});
  Step();
  EXPECT_EQ(Rec(zone).log, Strings{"enter:Hero"});
}

// Queries and the trigger pass sort colliders by layer; a layer changed on a live object must be
// seen at once, and a trigger nobody listens to still reaches a collider that listens.
TEST_F(PhysicsTest, ALayerChangeIsSeenByTheNextQueryAndStep) {
  int p1 = Physics::NameToLayer("Player1"), p2 = Physics::NameToLayer("Player2"),
      platforms = Physics::NameToLayer("Platforms");
  Physics::SetLayerCollision(p1, p2, false);
  // Made without Box because it must have no recorder; the wall is the one that listens.
  eng::Object* shot = eng::CreateObject("Shot");
  shot->SetLayer(p1);
  shot->Add<eng::BoxCollider>(Vec2(1.f))->SetTrigger(true);
  eng::Object* wall = Box("Wall", {0.3f, 0}, std::nullopt, Vec2(1.f), false, p2);
  // Neither object has a body and their boxes overlap, so the layer setting alone keeps the log
  // empty.
  Step(2);
  EXPECT_TRUE(Rec(wall).log.empty());
  // The layer pair is switched off, yet the query finds the wall: queries look at their mask and
  // not at the collision matrix.
  EXPECT_EQ(Physics::OverlapBox({0, 0}, {1, 1}, 0.f, 1u << p2).size(), 1u);

  wall->SetLayer(platforms);
  // No step is run between the layer change and these queries, so an index sorted by the old layer
  // would give the wrong answer.
  EXPECT_TRUE(Physics::OverlapBox({0, 0}, {1, 1}, 0.f, 1u << p2).empty());
  EXPECT_EQ(Physics::OverlapBox({0, 0}, {1, 1}, 0.f, 1u << platforms),
            std::vector<eng::Collider*>{wall->Get<eng::Collider>()});
  Step();
  // The first step after the change must look at this resting pair again, although neither object
  // moved.
  EXPECT_EQ(Rec(wall).log, Strings{"enter:Shot"});
}

TEST_F(PhysicsTest, ObjectsMovedByCodeAreFoundInTheSameFrame) {
  eng::Object* mover = Box("Mover", {0, 0}, BodyType::Kinematic);
  eng::Object* wall = Box("Wall", {0, 5}, std::nullopt);
  Step();
  mover->transform().SetPosition(Vec2(10.f, 0.f));
  // The wall has no body of its own, so both ways of following a transform are covered.
  wall->transform().SetPosition(Vec2(-10.f, 0.f));
  EXPECT_EQ(Physics::OverlapPoint({10, 0}), mover->Get<eng::Collider>());
  EXPECT_EQ(Physics::OverlapPoint({-10, 0}), wall->Get<eng::Collider>());
  // The old places must be empty as well, or a stale copy of the shape would still be found there.
  EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics::OverlapPoint({0, 5}), nullptr);
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotFound) {
  eng::Object* off = Box("Off", {0, 0}, std::nullopt);
  eng::Object* hidden = Box("Hidden", {0, 0}, BodyType::Dynamic);
  off->Get<eng::Collider>()->SetEnabled(false);
  hidden->SetActive(false);
  EXPECT_TRUE(Physics::OverlapCircle({0, 0}, 1.f).empty());
  EXPECT_FALSE(Physics::Raycast({-3, 0}, {1, 0}, 10.f));
  // Reactivation shows without a step. The other collider remains disabled, which leaves exactly
  // one to find.
  hidden->SetActive(true);
  EXPECT_EQ(Physics::OverlapCircle({0, 0}, 1.f).size(), 1u);
}

struct PointCase {
  Vec2 point;
  const char* found;  // name of the object found, or "" for none
};

TEST_F(PhysicsTest, ShapesContainWhatTheirOutlinesEnclose) {
  // An L: the notch at the top right is outside, so the outline must be split correctly.
  eng::Object* l = eng::CreateObject("L");
  // Box2D polygons are convex, so this outline with its inner corner at (1, 1) needs more than one
  // of them. The two arms are 4 by 1 and 1 by 4, and the point (3, 3) lies in neither.
  l->Add<eng::PolygonCollider>(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  eng::Object* ring = eng::CreateObject("Ring");
  ring->transform().SetPosition(Vec2(10.f, 0.f));
  // The offset puts the centre at (10, 2), so the circle covers y from 1 to 3: the point at 2.9 is
  // inside and the one at 0.5 is not.
  ring->Add<eng::CircleCollider>(1.f, Vec2(0.f, 2.f));
  eng::Object* line = eng::CreateObject("Line");
  // A level piece at y = -2 followed by an upright piece at x = 5 going down to -6.
  line->Add<eng::EdgeCollider>(std::vector<Vec2>{{-5, -2}, {5, -2}, {5, -6}});
  for (const PointCase& c :
       {PointCase{{0.5f, 3.5f}, "L"}, PointCase{{3.5f, 0.5f}, "L"}, PointCase{{3, 3}, ""},
        PointCase{{10, 2.9f}, "Ring"}, PointCase{{10, 0.5f}, ""}, PointCase{{0, -2}, ""}}) {
    eng::Collider* hit = Physics::OverlapPoint(c.point);
    EXPECT_EQ(hit ? hit->object().name() : "", c.found) << c.point.x << "," << c.point.y;
  }
  // Edges contain nothing but stop casts, from either side.
  EXPECT_EQ(Physics::Raycast({0, -10}, {0, 1}, 20.f).collider, line->Get<eng::Collider>());
  // Starts at x = -1 to miss the L and meets the level piece from above, where the cast before
  // came from below.
  EXPECT_NEAR(Physics::Raycast({-1, 0}, {0, -1}, 20.f).point.y, -2.f, 1e-4f);
  EXPECT_NEAR(Physics::Raycast({8, -4}, {-1, 0}, 20.f).point.x, 5.f, 1e-4f);
  // The box spans x from 3.9 to 5.1 and so crosses the upright piece: an area can touch an edge
  // although a point cannot be inside it.
  EXPECT_EQ(Physics::OverlapBox({4.5f, -4}, {1.2f, 0.5f}, 0.f).size(), 1u);
}

// ---- mirroring ----

struct MirrorCase {
  const char* name;
  Vec3 euler, scale;
};
void PrintTo(const MirrorCase& c, std::ostream* os) {
  *os << c.name;
}

class Mirror : public PhysicsTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirror, ChildColliderOffsetFlipsInX) {
  eng::Object* parent = eng::CreateObject("Facing");
  parent->transform().SetPosition(Vec2(1.f, 0.f));
  parent->Add<eng::Body>(BodyType::Kinematic);
  eng::Object* child = eng::CreateObject("Hitbox");
  child->SetParent(parent, false);
  // With the parent at (1, 0), the offset puts the centre at (3, 0.5). Mirrored about the parent
  // it becomes 1 - 2 = -1, with the height unchanged.
  child->Add<eng::BoxCollider>(Vec2(1.f), Vec2(2.f, 0.5f));
  EXPECT_TRUE(Physics::OverlapPoint({3, 0.5f}));

  // Each case changes one of these two and leaves the other at its neutral value.
  parent->transform().SetLocalEulerAngles(GetParam().euler);
  parent->transform().SetLocalScale(GetParam().scale);
  EXPECT_FALSE(Physics::OverlapPoint({3, 0.5f}));
  EXPECT_TRUE(Physics::OverlapPoint({-1, 0.5f}));
  // Still mirrored after the body has been stepped and written back.
  rt->StepFrames(3);
  EXPECT_TRUE(Physics::OverlapPoint({-1, 0.5f}));
  // The body's angle is written back during the steps and must not turn the angles into an equal
  // rotation with other numbers, such as (180, 0, 180) for (0, 180, 0).
  EXPECT_EQ(parent->transform().localEulerAngles(), GetParam().euler);
}

INSTANTIATE_TEST_SUITE_P(Ways, Mirror,
                         ::testing::Values(MirrorCase{"FacingLeft", {0, 180, 0}, {1, 1, 1}},
                                           MirrorCase{"NegativeScale", {0, 0, 0}, {-1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MirroredBodyTurnsTheWayItsTransformShows) {
  eng::Object* o = Box("Spinner", {0, 0}, BodyType::Kinematic, Vec2(2.f, 0.5f));
  o->transform().SetLocalEulerAngles({0, 180, 0});
  auto* body = o->Get<eng::Body>();
  body->SetAngularVelocity(90.f);  // counterclockwise in the world
  rt->StepSeconds(1.f);
  // One second at 90 degrees per second; the body reports its turn as seen in the world, whatever
  // the mirroring.
  EXPECT_NEAR(body->rotation(), 90.f, 0.5f);
  EXPECT_NEAR(o->transform().eulerAngles().z, 270.f, 0.5f);  // mirrored: its own z turns the other way
  // The long side now points up in the world.
  EXPECT_TRUE(Physics::OverlapPoint({0, 0.9f}));
  // After the quarter turn the box reaches 1 unit up but just 0.25 to the side.
  EXPECT_FALSE(Physics::OverlapPoint({0.9f, 0}));
}

// ---- joints and effectors ----

struct DriveCase {
  const char* name;
  float motorSpeed;  // degrees per second
  float sign;        // expected direction of travel
};
void PrintTo(const DriveCase& c, std::ostream* os) {
  *os << c.name;
}

class Car : public PhysicsTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Car, MotorDrivesItAlongStaticGround) {
  Physics::SetGravity({0, -9.81f});
  // The ground's top is at y = 0. The wheels start with their centres at 0.5 and a radius of 0.4,
  // so the car drops about 0.1 before it can drive.
  Box("Ground", {0, -0.5f}, std::nullopt, Vec2(200.f, 1.f));
  eng::Object* car = eng::CreateObject("Car");
  car->transform().SetPosition(Vec2(0.f, 1.f));
  car->Add<eng::Body>()->SetMass(5.f);
  car->Add<eng::BoxCollider>(Vec2(2.f, 0.5f));
  std::vector<eng::WheelJoint*> joints;
  for (float x : {-0.8f, 0.8f}) {
    eng::Object* wheel = eng::CreateObject("Wheel");
    wheel->SetParent(car, false);
    wheel->transform().SetLocalPosition(Vec2(x, -0.5f));
    // With a body of its own the wheel moves apart from the car although it is its child; the
    // joint alone holds it in place.
    auto* wb = wheel->Add<eng::Body>();
    wheel->Add<eng::CircleCollider>(0.4f)->SetFriction(1.f);
    auto* j = car->Add<eng::WheelJoint>(wb);
    // Given in the car's space and equal to the wheel's local position, so the wheel starts at its
    // anchor.
    j->SetAnchor({x, -0.5f});
    j->SetMotor({GetParam().motorSpeed, 10000.f});
    joints.push_back(j);
  }
  rt->StepSeconds(2.f);

  EXPECT_TRUE(joints[0]->IsConnected() && joints[1]->IsConnected());
  Vec3 p = car->transform().position();
  // A negative speed turns the wheel clockwise, which rolls it to the right. At 720 degrees per
  // second and a radius of 0.4 the car can reach about 5 units per second, so 2 units leave ample
  // room for the start.
  EXPECT_GT(p.x * GetParam().sign, 2.f);
  EXPECT_NEAR(p.y, 0.8f, 0.3f);  // still on its wheels
  // The angle may read as 359 for a tilt of one degree the other way, so the signed difference
  // from 0 is used.
  float tilt = eng::DeltaAngle(0.f, car->transform().eulerAngles().z);
  EXPECT_LT(std::fabs(tilt), 15.f);
  for (eng::Object* wheel : car->children())  // the wheels stay under the car
    EXPECT_NEAR(wheel->transform().localPosition().y, -0.5f, 0.2f);
  // The joint reports degrees per second, the same unit and sign as the motor setting.
  EXPECT_NEAR(joints[0]->jointSpeed(), GetParam().motorSpeed, 1.f);

  // The first child is the wheel made first, so it belongs to joints[0].
  eng::Destroy(car->children()[0]);  // the joint goes with its wheel
  Step();
  // The joint component is on the car and outlives the wheel, so it can still be asked.
  EXPECT_FALSE(joints[0]->IsConnected());
  // The world must go on stepping with one wheel gone and its joint component still on the car.
  rt->StepSeconds(0.2f);
}

INSTANTIATE_TEST_SUITE_P(Directions, Car,
                         ::testing::Values(DriveCase{"NegativeSpeedDrivesRight", -720.f, 1.f},
                                           DriveCase{"PositiveSpeedDrivesLeft", 720.f, -1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AreaEffectorPushesUntilItsMagnitudeIsZero) {
  eng::Object* field = Box("Field", {0, 0}, std::nullopt, Vec2(8.f), true);
  // An angle of 90 points up in the field's own space; turned by -90 along with the field, the
  // force acts along +x.
  auto* effector = field->Add<eng::AreaEffector>(90.f, 20.f);
  effector->SetColliderMask(Physics::GetMask({"Default"}));
  eng::Object* ball = Box("Ball", {0, 0}, BodyType::Dynamic);
  ball->Get<eng::Body>()->SetMass(2.f);
  eng::Object* outside = Box("Outside", {0, 10}, BodyType::Dynamic);
  // Overlaps the field like the ball does, so its layer is the one reason it must stay at rest.
  eng::Object* masked =
      Box("Masked", {2, 2}, BodyType::Dynamic, Vec2(1.f), false, Physics::NameToLayer("Player1"));
  field->transform().SetLocalEulerAngles({0, 0, -90});  // the force angle turns with the object

  rt->StepSeconds(0.5f);
  Vec2 v = ball->Get<eng::Body>()->velocity();
  // A force of 20 on a mass of 2 gives an acceleration of 10, and so a speed of 5 after half a
  // second.
  EXPECT_NEAR(v.x, 20.f / 2.f * 0.5f, 0.05f);
  EXPECT_NEAR(v.y, 0.f, 1e-3f);
  EXPECT_EQ(outside->Get<eng::Body>()->velocity(), Vec2(0.f));
  EXPECT_EQ(masked->Get<eng::Body>()->velocity(), Vec2(0.f));

  effector->SetForceMagnitude(0.f);
  EXPECT_EQ(effector->forceMagnitude(), 0.f);
  rt->StepSeconds(0.5f);
  // The ball has moved about 1.25 and will move 2.5 more, which keeps it inside the field's half
  // width of 4. The speed is steady because the force is gone and not because the ball left.
  EXPECT_NEAR(ball->Get<eng::Body>()->velocity().x, v.x, 1e-4f);
}

// ---- bodies ----

TEST_F(PhysicsTest, ForcesAccumulateUntilTheNextStep) {
  eng::Object* o = Box("Puck", {0, 0}, BodyType::Dynamic);
  auto* body = o->Get<eng::Body>();
  body->SetMass(2.f);
  // Lets the torque below be applied and still have no effect on the spin.
  body->SetFreezeRotation(true);
  body->AddForce({10, 0});
  body->AddForce({10, 0});
  body->AddTorque(5.f);
  Step();
  // The two forces add up to 20, so one step of 0.02 seconds changes the speed by 10 * 0.02 = 0.2.
  EXPECT_NEAR(body->velocity().x, 20.f / 2.f * eng::Clock::kFixedDeltaTime, 1e-5f);
  EXPECT_EQ(body->angularVelocity(), 0.f);
  Step();
  EXPECT_NEAR(body->velocity().x, 0.2f, 1e-5f);  // applied once only
  body->AddForce({0, 4}, eng::ForceMode::Impulse);
  // An impulse acts at once, without a step: 4 / 2 = 2.
  EXPECT_NEAR(body->velocity().y, 2.f, 1e-5f);

  // A static body must lose the speed it had from the force and the impulse.
  body->SetBodyType(BodyType::Static);
  Step();
  EXPECT_EQ(body->velocity(), Vec2(0.f));
}

TEST_F(PhysicsTest, KinematicMovePositionPushesDynamicBodies) {
  Physics::SetGravity({0, 0});
  eng::Object* pusher = Box("Pusher", {0, 0}, BodyType::Kinematic);
  eng::Object* crate = Box("Crate", {1.2f, 0}, BodyType::Dynamic);
  for (int i = 1; i <= 25; ++i) {
    // The target is an absolute position, 0.04 further on each step, and reaches 1 on the last
    // one.
    pusher->Get<eng::Body>()->MovePosition({0.04f * i, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.f, 1e-3f);
  // The speed needed to reach a target lasts for that step; without a new target the pusher would
  // otherwise drift on.
  EXPECT_EQ(pusher->Get<eng::Body>()->velocity(), Vec2(0.f));
  // The pusher's right side ends at 1.5, so a crate of half width 0.5 has to be near x = 2. The
  // slack allows for a little overlap in the solver.
  EXPECT_GT(crate->transform().position().x, 1.9f);
}

}  // namespace

// A trigger's proxy makes no pair search; one turned solid must find its pairs again.
TEST_F(PhysicsTest, ATriggerTurnedSolidStartsTouching) {
  // The two overlap from the start and the block does not move, so its change to solid is what
  // must start the contact.
  eng::Object* block = Box("Block", {0, 0}, BodyType::Kinematic, Vec2(1.f), true);
  eng::Object* wall = Box("Wall", {0.5f, 0}, BodyType::Dynamic);
  Step(2);
  EXPECT_EQ(Rec(wall).log, Strings{"enter:Block"});

  block->Get<eng::Collider>()->SetTrigger(false);
  Step(2);
  const Strings& log = Rec(wall).log;
  // Searches instead of comparing the whole log, because the order of the contact and the exit is
  // left open and the wall may part again once it is pushed out.
  EXPECT_NE(std::find(log.begin(), log.end(), "contact:Block"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "exit:Block"), log.end());
}
