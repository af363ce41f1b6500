/*
 * Flies projectiles through stepped time and checks their paths, lifetimes, endings and spawners.
 * A shot is usually taken inactive from a pool, placed, activated and then launched by its own
 * kind's call, while the spawners do these steps inside Fire. TheWorld freezes a shot and
 * TheWorldExit lets it go on from where it was, so many tests compare the state on both sides of a
 * stop. Position tolerances are a little over one frame of travel, for instance 0.21 at speed 10
 * with frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ai.h"
#include "core/bullet.h"
#include "core/bullet_damageable.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "shell/stage/time_scale.h"
#include "tests/core/combat_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

class Projectiles : public test::Combat {
 protected:
  void SetUp() override {
    test::Combat::SetUp();
    MakeManagers();
  }

  // Makes a new pooler on each call, so two calls never share objects even for the same template.
  // A test about reuse has to hold on to the pooler it got.
  static SimpleObjectPooler* Pool(const char* tpl, nlohmann::json params = nlohmann::json::object()) {
    eng::Object* o = eng::CreateObject(std::string("Pool") + tpl);
    auto* p = o->Add<SimpleObjectPooler>();
    p->GameObjectToPool = eng::Templates::Find(tpl).WithParams(std::move(params));
    return p;
  }
  // A projectile of a template taken from a fresh pool, placed at p, still inactive.
  static eng::Object* Take(const char* tpl, eng::Vec2 p) {
    eng::Object* o = Pool(tpl)->GetPooledGameObject();
    o->transform().SetPosition(eng::Vec3(p, 0.f));
    return o;
  }
  static eng::Vec2 Pos(const eng::Object& o) {
    eng::Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
};

// ---- each kind's path over time, and its freeze ----

TEST_F(Projectiles, VelocityFliesStraightAndStandsStillInATimeStop) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletVelocity>();
  b->Speed = 10.f;
  b->SetVelocity(0, true);
  rt->StepSeconds(0.5f);
  EXPECT_NEAR(Pos(*o).x, 5.f, 0.21f);
  b->TheWorld();
  float x = Pos(*o).x;
  rt->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(Pos(*o).x, x);
  // The timer counts down from 3, and 0.5 s of flight leaves 2.5. Had it run on through the stop,
  // 1.5 would be left.
  EXPECT_FLOAT_EQ(b->durTimer, 3.f - 0.5f + 0.f) << "the lifetime does not count in a time stop";
  b->TheWorldExit();
  rt->StepSeconds(0.5f);
  EXPECT_NEAR(Pos(*o).x, x + 5.f, 0.21f);
}

TEST_F(Projectiles, LifetimePausesInATimeStopAndMinusOneNeverEnds) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletVelocity>();
  b->dur = 2.f;
  b->SetVelocity(90, true);
  // One second of flight and 0.9 s after the stop make 1.9 s, just short of the 2 s lifetime. The
  // next 0.2 s passes it. Counting the stopped second too would have ended the shot before the
  // first check.
  rt->StepSeconds(1.f);
  b->TheWorld();
  rt->StepSeconds(1.f);
  b->TheWorldExit();
  rt->StepSeconds(0.9f);
  EXPECT_TRUE(o->IsActiveSelf());
  rt->StepSeconds(0.2f);
  EXPECT_FALSE(o->IsActiveSelf());

  // The expired object is used again with a lifetime of -1, which means no end: it is still flying
  // after 20 s.
  b->dur = -1.f;
  o->SetActive(true);
  b->SetVelocity(90, true);
  rt->StepSeconds(20.f);
  EXPECT_TRUE(o->IsActiveSelf());
}

TEST_F(Projectiles, VelocityTurnsOrFlipsItsSprite) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletVelocity>();
  auto* sr = o->Get<eng::SpriteRenderer>();
  b->SetVelocity(180, true);
  // Turned half way round, the sprite would be upside down, so it is flipped vertically as well.
  // The absolute value accepts 180 and -180, which are the same turn.
  EXPECT_NEAR(std::fabs(o->transform().eulerAngles().z), 180.f, 1e-3f);
  EXPECT_TRUE(sr->flipY());
  EXPECT_FALSE(sr->flipX());
  // With rotation off, facing left is shown by a horizontal flip and the angle is left alone. The
  // flip and the angle from the first half are cleared here, or they would still be there for the
  // checks below.
  b->rotation = false;
  sr->SetFlipY(false);
  o->transform().SetEulerAngles(eng::Vec3(0.f));
  b->SetVelocity(180, false);
  EXPECT_TRUE(sr->flipX());
  EXPECT_FALSE(sr->flipY());
  EXPECT_NEAR(o->transform().eulerAngles().z, 0.f, 1e-3f);
}

TEST_F(Projectiles, FallingVelocityLosesAFixedAmountPerPhysicsStepDownToThirty) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletVelocity>();
  // Added once per physics step without scaling by its length: 10 steps give -10. After 50 steps
  // it would be -50, but the fall is limited to -30.
  b->ay = -1.f;
  b->SetVelocity(0, true);
  rt->StepFrames(10);  // one physics step a frame
  EXPECT_NEAR(o->Get<eng::Body>()->velocity().y, -10.f, 1e-4f);
  rt->StepFrames(40);
  EXPECT_FLOAT_EQ(o->Get<eng::Body>()->velocity().y, -30.f);
}

TEST_F(Projectiles, AStopWhileStandingStillKeepsTheEarlierLaunchVelocity) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletVelocity>();
  b->SetVelocity(0, true);
  // A stop stores the current velocity for its end. With the body at rest, storing zero would
  // leave the shot motionless afterwards, so the launch velocity is kept and comes back.
  o->Get<eng::Body>()->SetVelocity(eng::Vec2(0.f));
  b->TheWorld();
  b->TheWorldExit();
  EXPECT_FLOAT_EQ(o->Get<eng::Body>()->velocity().x, b->Speed);
}

TEST_F(Projectiles, HomingReachesItsTargetAtItsSpeedAndHoldsInATimeStop) {
  eng::Object* goal = eng::CreateObject("Goal");
  goal->transform().SetPosition(eng::Vec3(3, 4, 0));
  eng::Object* o = Take("Bullets/Homing", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletLinearTowards>();
  // Speed 5 and damage 7, the latter handed on to the shot's Damager. The goal at (3, 4) is 5
  // away, so half a second covers 2.5.
  b->Init(5, goal, 7);
  EXPECT_EQ(o->Get<Damager>()->damage, 7);
  rt->StepSeconds(0.5f);
  float d = std::hypot(Pos(*o).x, Pos(*o).y);
  EXPECT_NEAR(d, 2.5f, 0.11f);
  b->TheWorld();
  rt->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(std::hypot(Pos(*o).x, Pos(*o).y), d);
  b->TheWorldExit();
  rt->StepSeconds(1.f);
  // The last 2.5 takes half a second, so the full second leaves time to overshoot. Exact equality
  // shows that the shot stops on the goal.
  EXPECT_EQ(Pos(*o), eng::Vec2(3, 4));  // arrives exactly
}

// Taken again from its pool after it expired, a homing shot gets a whole new lifetime.
TEST_F(Projectiles, AHomingShotReusedAfterItExpiredLivesItsFullTime) {
  SimpleObjectPooler* pool = Pool("Bullets/Homing");
  eng::Object* goal = eng::CreateObject("Goal");
  // At speed 1 the goal is out of reach, so the lifetime alone can end the shot.
  goal->transform().SetPosition(eng::Vec3(100, 0, 0));
  eng::Object* o = pool->GetPooledGameObject();
  o->SetActive(true);
  o->Get<BulletLinearTowards>()->Init(1, goal, 1);
  rt->StepSeconds(4.2f);
  ASSERT_FALSE(o->IsActiveSelf());
  eng::Object* again = pool->GetPooledGameObject();
  // Makes sure that this really is the expired object. A timer left at its end would switch it off
  // soon after activation, well within the second that follows.
  ASSERT_EQ(again, o);
  again->SetActive(true);
  again->Get<BulletLinearTowards>()->Init(1, goal, 1);
  rt->StepSeconds(1.f);
  EXPECT_TRUE(again->IsActiveSelf());
}

TEST_F(Projectiles, WaveTravelsRightAlongASineAroundItsStart) {
  eng::Object* o = Pool("Bullets/Wave")->GetPooledGameObject();
  auto* b = o->Get<BulletWave>();
  // Init also activates the wave, which comes inactive from the pool and is not switched on by the
  // test.
  b->Init(eng::Vec2(1, 2));
  EXPECT_TRUE(o->IsActiveSelf());
  rt->StepSeconds(0.5f);
  // Time is worked out from the distance travelled, not taken as exactly 0.5 s, so the position
  // can be checked more closely than one frame of travel. The height follows the distance too:
  // amplitude times the sine of xOffset * frequency, added to the starting height of 2.
  float t = b->xOffset / b->speed;
  EXPECT_NEAR(t, 0.5f, 0.021f);
  EXPECT_NEAR(Pos(*o).x, 1.f + b->speed * t, 1e-3f);
  EXPECT_NEAR(Pos(*o).y, b->amplitude * std::sin(b->xOffset * b->frequency) + 2.f, 1e-4f);
  b->TheWorld();
  eng::Vec2 held = Pos(*o);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(Pos(*o), held);
}

TEST_F(Projectiles, ForceFieldPushesOnlyOutsideATimeStop) {
  eng::Object* o = Take("Bullets/Force", {0, 0});
  o->SetActive(true);
  auto* b = o->Get<BulletForce>();
  rt->StepFrames(1);
  auto* fx = o->Get<eng::AreaEffector>();
  float magnitude = fx->forceMagnitude();
  // With no force to begin with, the zero expected during the stop would prove nothing.
  ASSERT_GT(magnitude, 0.f);
  b->TheWorld();
  EXPECT_FLOAT_EQ(fx->forceMagnitude(), 0.f);
  b->TheWorldExit();
  EXPECT_FLOAT_EQ(fx->forceMagnitude(), magnitude);
}

TEST_F(Projectiles, AReusedProjectileDrawsNoStreakFromItsLastPlace) {
  eng::Object* o = Take("Bullets/Straight", {0, 0});
  o->SetActive(true);
  o->Get<BulletVelocity>()->SetVelocity(0, true);
  rt->StepFrames(10);
  auto* trail = o->Get<eng::TrailRenderer>();
  // There must be points to clear, or the check after deactivation would pass on an empty trail.
  // Clearing at that moment keeps the next use from drawing a line from here to its new place.
  ASSERT_GT(trail->positionCount(), 0);
  o->SetActive(false);
  EXPECT_EQ(trail->positionCount(), 0);
}

// ---- ends ----

TEST_F(Projectiles, AScanThatHitsEndsTheProjectileWithItsEffect) {
  // The wave starts 0.2 away from the fighter, so it hits within the two frames. One scan has
  // three results: 8 damage, the projectile switched off and the first object of the effect's pool
  // in the scene.
  auto* enemy = MakeFighter<test::RecordingFighter>("Hero", {3, 0}, "Player1");
  eng::Object* o = Take("Bullets/Wave", {2.8f, 0});
  o->Get<BulletWave>()->Init(eng::Vec2(2.8f, 0));
  rt->StepFrames(2);
  EXPECT_EQ(enemy->CurrentHP, 100 - 8);
  EXPECT_FALSE(o->IsActiveSelf());
  EXPECT_NE(eng::FindByName("WaveHit-0"), nullptr);
}

TEST_F(Projectiles, AShootableProjectileIsShotDownByADamager) {
  eng::Object* shard = Take("Bullets/IceShard", {0, 0});
  shard->SetActive(true);
  shard->Get<BulletVelocity>()->SetVelocity(0, true);
  shard->Get<BulletVelocity>()->TheWorld();  // hold it where the blade is
  // Stands at the origin by default, where the shard is held. It is switched on only after its
  // layers and size are set, as the scan depends on both.
  eng::Object* blade = eng::CreateObject("Blade");
  blade->SetActive(false);
  auto* d = blade->Add<Damager>();
  d->Layers = eng::Layers::GetMask({"Player2"});
  d->size = {2, 2};
  blade->SetActive(true);
  rt->StepFrames(1);
  EXPECT_FALSE(shard->IsActiveSelf());
  EXPECT_NE(eng::FindByName("IceBroken-0"), nullptr);
}

// ---- spawners ----

struct FanCase {
  const char* name;
  int shootAngle;
  int count;
  int spread;
  bool facingRight;
  std::vector<int> angles;
};

// Facing left mirrors the aim, so 30 becomes 180 - 30 = 150, and the fan still runs upward in
// angle. An even count has no shot on the aim itself: two shots 15 apart would start at 22.5,
// which becomes 22, and the second follows 15 later at 37. Rounding 37.5 on its own would give 38,
// so the spacing stays exact.
const FanCase kFans[] = {
    {"OneStraightRight", 30, 1, 15, true, {30}},
    {"ThreeRight", 30, 3, 15, true, {15, 30, 45}},
    {"ThreeLeft", 30, 3, 15, false, {135, 150, 165}},
    {"TwoHalfRoundsToEven", 30, 2, 15, true, {22, 37}},
    {"TwoLeftHalfRoundsToEven", 30, 2, 15, false, {142, 157}},
    {"FourEvenSpread", 0, 4, 10, true, {-15, -5, 5, 15}},
    {"FiveAroundUp", 90, 5, 20, true, {50, 70, 90, 110, 130}},
    {"NoneAtZero", 30, 0, 15, true, {}},
};

class Fans : public Projectiles, public ::testing::WithParamInterface<FanCase> {};

TEST_P(Fans, AnglesInWholeDegreesCentredOnTheAim) {
  const FanCase& c = GetParam();
  SimpleObjectPooler* pool = Pool("Bullets/Straight");
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocity>();
  gun->objectPooler = pool;
  gun->shootAngle = c.shootAngle;
  // Sets how many shots one Fire launches. With zero, the list of found shots must be empty.
  gun->SetRaycastAccurate(c.count);
  gun->angleDistance = c.spread;
  gun->Fire(c.facingRight);
  std::vector<int> got;
  // Angles are read back from the launch velocities, in the order the shots are found, so the
  // order within the fan is checked as well.
  for (BulletVelocity* b : eng::FindAll<BulletVelocity>())
    got.push_back(
        static_cast<int>(std::lround(std::atan2(b->initVelocity.y, b->initVelocity.x) * eng::kRad2Deg)));
  std::vector<int> want;
  // atan2 answers between -180 and 180, so a wanted angle beyond 180 is brought into that range:
  // 190 would become -170.
  for (int a : c.angles) want.push_back(a > 180 ? a - 360 : a);
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Spawner, Fans, ::testing::ValuesIn(kFans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, AimedAnglesTruncateTowardZeroAndAMissingTargetFiresNothing) {
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocity>();
  gun->objectPooler = Pool("Bullets/Straight");
  gun->SetShootAngleType(1);
  // A number that matches no type leaves the earlier choice in place.
  gun->SetShootAngleType(2);  // unknown: stays aimed
  EXPECT_EQ(gun->shootAngleType, GunnerVelocity::ShootAngleType::Target);
  eng::Object* below = eng::CreateObject("Below");
  below->transform().SetPosition(eng::Vec3(0, -5, 0));
  EXPECT_EQ(gun->GetShootAngle(0, gun->shootAngleType, true, &below->transform()), -90);
  // Cutting off the fraction of -90.7 gives -90, where rounding or flooring would give -91.
  below->transform().SetPosition(eng::Vec3(-0.061f, -5, 0));  // -90.7 degrees
  EXPECT_EQ(gun->GetShootAngle(0, gun->shootAngleType, true, &below->transform()), -90);
  // An aimed spawner has no direction without a target, so it launches nothing, not even a shot at
  // a default angle.
  gun->Fire(true, nullptr);
  EXPECT_TRUE(eng::FindAll<BulletVelocity>().empty());
}

TEST_F(Projectiles, AnAimedShotTakesItsAngleFromTheSpawnerAndLeavesFromTheShootPoint) {
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocity>();
  gun->objectPooler = Pool("Bullets/Straight");
  gun->SetShootAngleType(1);
  eng::Object* muzzle = eng::CreateObject("Muzzle");
  muzzle->transform().SetPosition(eng::Vec3(0, 3, 0));
  gun->shootPoint = muzzle;
  eng::Object* target = eng::CreateObject("Target");
  target->transform().SetPosition(
      eng::Vec3(5, 3, 0));  // 30.96 degrees up from the spawner, level with the muzzle
  // The spawner is at the origin, so the angle is atan2(3, 5), or 30.96 degrees, cut to 30.
  // Measured from the muzzle it would be 0, which tells the two points apart.
  gun->Fire(true, &target->transform());
  std::vector<BulletVelocity*> shots = eng::FindAll<BulletVelocity>();
  ASSERT_EQ(shots.size(), 1u);
  const eng::Vec2 v = shots[0]->initVelocity;
  EXPECT_EQ(std::lround(std::atan2(v.y, v.x) * eng::kRad2Deg), 30);
  EXPECT_EQ(shots[0]->transform().position(), eng::Vec3(0, 3, 0));
}

TEST_F(Projectiles, OneVolleyHitsEachFighterOnceAndTheNextVolleyAgain) {
  auto* hero = MakeFighter<test::RecordingFighter>("Hero", {2, 0}, "Player1");
  eng::Object* pool = eng::CreateObject("VolleyPool");
  auto* p = pool->Add<SimpleObjectPooler>();
  // A volley shot: a trigger on the enemies' side that hits the player's.
  eng::Templates::Register("Test/VolleyShot", [](eng::Object& root, const nlohmann::json&) {
    root.SetTag("Bullet");
    root.Add<eng::Body>(eng::BodyType::Kinematic)->SetGravityScale(0.f);
    root.Add<eng::CircleCollider>(0.4f)->SetTrigger(true);
    // Without speed the three shots stay on top of the fighter, so each of them has the chance to
    // hit.
    root.Add<BulletVelocity>()->Speed = 0.f;
    root.Add<DamagerTriggerList>()->layer = eng::Layers::NameToLayer("Player1");
  });
  p->GameObjectToPool = eng::Templates::Find("Test/VolleyShot");
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocityList>();
  gun->transform().SetPosition(eng::Vec3(2, 0, 0));
  gun->objectPooler = p;
  gun->SetRaycastAccurate(3);
  gun->angleDistance = 10;
  // The damage for one volley. The three shots share a list of fighters already hit, so the loss
  // is 5 and not 15.
  gun->Init(5);
  gun->Fire(true);
  rt->StepFrames(2);
  EXPECT_EQ(hero->CurrentHP, 95);
  EXPECT_EQ(hero->hurts, 1);
  // Returns the first volley to the pool, so none of its shots is left over the fighter. The
  // second Fire starts with a fresh list, and the same fighter loses another 5.
  for (auto* o : eng::FindAll<BulletVelocity>()) o->object().SetActive(false);
  gun->Fire(true);
  rt->StepFrames(2);
  EXPECT_EQ(hero->CurrentHP, 90);
}

TEST_F(Projectiles, NovaShotsCarryTheirDamageAndSlow) {
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocityNova>();
  gun->objectPooler = Pool("Bullets/Straight");
  auto* nova = gun->object().Add<NovaExecutor>();
  // The spawner passes the damage and the slow on to the Damager of the shot it fires. It has no
  // Damager itself, so the first one found below belongs to that shot.
  gun->Init(9, nova);
  gun->Fire(true);
  Damager* d = eng::FindFirst<Damager>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->damage, 9);
  EXPECT_EQ(d->buffExecutor.get(), nova);
  auto* dmgGun = eng::CreateObject("Gun2")->Add<GunnerVelocityDmg>();
  dmgGun->objectPooler = Pool("Bullets/IceShard");
  dmgGun->SetDmg(4);
  dmgGun->Fire(false);
  // go is the object fired last, which saves searching the scene where the first spawner's shot is
  // also present.
  EXPECT_EQ(dmgGun->go->Get<Damager>()->damage, 4);
  EXPECT_TRUE(dmgGun->go->Get<eng::SpriteRenderer>()->flipX());
}

TEST_F(Projectiles, PositionSpawnerMirrorsWhenFacingLeft) {
  auto* gun = eng::CreateObject("Placer")->Add<GunnerPosition>();
  gun->transform().SetPosition(eng::Vec3(4, 1, 0));
  gun->objectPooler = Pool("Bullets/Force");
  // Facing left turns the placed object half way round the vertical axis, which mirrors its
  // children and direction too, unlike a sprite flip.
  gun->Fire(false);
  BulletForce* f = eng::FindFirst<BulletForce>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->transform().position(), eng::Vec3(4, 1, 0));
  EXPECT_NEAR(std::fabs(f->transform().eulerAngles().y), 180.f, 1e-3f);
}

class Minion : public AI {
 public:
  void Upgrade() override { MaximumHP = 10; }
};

// Summons come back from their pool as new, with no player to alert them.
TEST_F(Projectiles, SummonsAreReusedListedOnceAndDismissedTogether) {
  eng::Templates::Register("Test/Minion", [](eng::Object& root, const nlohmann::json&) {
    root.SetLayer(eng::Layers::NameToLayer("Player2"));
    root.Add<eng::SpriteRenderer>();
    root.Add<eng::BoxCollider>(eng::Vec2(1, 2));
    root.Add<Minion>();
  });
  auto* gun = eng::CreateObject("Summoner")->Add<GunnerSummon>();
  gun->objectPooler = Pool("Test/Minion");
  gun->Fire();
  eng::Object* first = gun->go.get();
  // Frees the only object in use, so the next Fire gets it again. It must not be listed a second
  // time: with the one from FireGO the list ends at 2, not 3.
  first->SetActive(false);
  gun->Fire();  // the same object again
  EXPECT_EQ(gun->go.get(), first);
  // FireGO lists the summon but leaves it inactive, so the caller can prepare it and decide when
  // it appears.
  eng::Object* second = gun->FireGO();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->IsActiveSelf());
  second->SetActive(true);
  rt->StepFrames(3);
  EXPECT_EQ(gun->list.size(), 2u);
  EXPECT_FALSE(first->Get<AI>()->AlertTarget);
  // Switches the listed summons off but keeps them in the list, so its size is still 2 afterwards.
  gun->ListActiveFalse();
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_FALSE(second->IsActiveSelf());
  EXPECT_EQ(gun->list.size(), 2u);
}

}  // namespace

namespace {

// The player's time stop holds the shots that exist and those launched while it lasts.
TEST_F(Projectiles, ThePlayersTimeStopHoldsOldAndNewShots) {
  auto* ts = eng::CreateObject("TimeScale")->Add<TimeScale>();
  SimpleObjectPooler* pool = Pool("Bullets/Straight");
  auto* gun = eng::CreateObject("Gun")->Add<GunnerVelocity>();
  gun->objectPooler = pool;
  gun->Fire(true);
  eng::Object* old = gun->go.get();
  ts->TheWorld();
  // The first shot is still active, so the pool has to supply another object. This one is launched
  // into the stop and must be held from the start.
  gun->Fire(true);
  eng::Object* fresh = gun->go.get();
  ASSERT_NE(old, fresh);
  rt->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(old->transform().position().x, 0.f);
  EXPECT_FLOAT_EQ(fresh->transform().position().x, 0.f);
  ts->TheWorldExit();
  // Both shots now cover the same stretch, so the one launched during the stop has kept its launch
  // velocity for the moment of release.
  rt->StepSeconds(0.5f);
  EXPECT_GT(old->transform().position().x, 6.f);
  EXPECT_GT(fresh->transform().position().x, 6.f);
}

}  // namespace
