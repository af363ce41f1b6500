// Level objects on the training arena, whose map holds one of each, with the real character.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/player_action_controller.h"
#include "characters/player_control.h"
#include "core/ai_rogue.h"
#include "core/bullet.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/tilemap.h"
#include "shell/scenes/level_scene.h"
#include "shell/stage/abysm_manager.h"
#include "shell/stage/confetti.h"
#include "shell/stage/game_event.h"
#include "shell/stage/level_objects.h"
#include "shell/stage/moving_platform.h"
#include "shell/stage/pickable_item.h"
#include "shell/stage/stage_props.h"
#include "shell/stage/stage_triggers.h"
#include "shell/stage/the_world_color_s.h"
#include "shell/stage/time_scale.h"
#include "shell/stage/tt_cutscene.h"
#include "tests/shell/stage_fixture.h"

namespace {

// Fixture for the level object tests. SetUp starts the runtime at 0.02 s a frame, so
// StepSeconds(0.1f) is about five frames and waits can be placed to within a frame or two.
class StageObjects : public test::StageFixture {
 protected:
  void SetUp() override { Start(0.02f); }

  // The stopwatch stage on the training arena, with its character standing.
  PlayerControl& Enter() {
    // The 1.5 s give the stage time to create its character before the director is asked for it.
    // The check on the pointer is an EXPECT because a gtest ASSERT compiles only in functions that
    // return void.
    Play(test::kStopwatch);
    rt->StepSeconds(1.5f);
    eng::Object* p = Director().GetPlayer();
    EXPECT_NE(p, nullptr);
    return *p->Get<PlayerControl>();
  }
  // Teleports the character and zeroes its velocity, so speed left from a fall or an earlier step
  // does not carry it out of the object under test. Callers step frames afterwards to let the
  // contact happen.
  static void Put(PlayerControl& pc, eng::Vec2 at) {
    pc.transform().SetPosition(eng::Vec3(at, 0.f));
    if (eng::Body* b = pc.object().Get<eng::Body>()) b->SetVelocity({0.f, 0.f});
  }
  // Drops z, so object positions can be compared with and offset by plain 2D points.
  static eng::Vec2 At(const eng::Component& c) {
    eng::Vec3 p = c.transform().position();
    return {p.x, p.y};
  }
  // Finds the first T in the scene. The reference is good only as long as that object lives, so a
  // test that reloads the scene has to call this again.
  template <class T>
  static T& One() {
    T* t = eng::FindFirst<T>();
    EXPECT_NE(t, nullptr) << eng::TypeName<T>();
    return *t;
  }
};

TEST_F(StageObjects, TheArenaHoldsOneOfEachObject) {
  Enter();
  for (std::string_view path : LevelObjectPaths()) {
    if (path == "Props/Confetti" || path == "Props/BuffAura") continue;  // made by others
    // The object carries the part of the path after the slash: "Props/MovingPlatform" is looked up
    // as "MovingPlatform". A path without a slash is used whole, since npos + 1 wraps round to 0.
    std::string name(path.substr(path.find('/') + 1));
    // The one prefab whose object in the map goes by a longer name than its path.
    if (name == "HideForeground") name = "HideForegroundTrigger";
    EXPECT_NE(eng::FindByName(name), nullptr) << path;
  }
}

TEST_F(StageObjects, ACheckpointSavesOnceAndTheRetryStartsThere) {
  PlayerControl& pc = Enter();
  auto& cp = One<CheckPoint>();
  Put(pc, At(cp));
  rt->StepSeconds(0.2f);
  EXPECT_EQ(TempData::GetCheckPointID(), 1);
  EXPECT_EQ(TempData::GetRespawnPoint(), At(cp));
  // The camera point lies 10 units to the right of the respawn point.
  EXPECT_EQ(TempData::GetCameraPoint().x, At(cp).x + 10.f);
  EXPECT_EQ(StateOf(&cp.object()), "On");

  // Loads the scene directly, without Play, so the new stage starts from the checkpoint just
  // stored. pc and cp belong to the scene that is replaced, so both are looked up afresh below.
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepSeconds(1.5f);
  PlayerControl* again = Director().GetPlayer()->Get<PlayerControl>();
  EXPECT_NEAR(again->transform().position().x, At(One<CheckPoint>()).x, 0.01f);
  // Standing in the checkpoint it restarted at changes nothing.
  EXPECT_TRUE(One<CheckPoint>().alreadyTriggered);
  // The checkpoint counts as triggered from the start, yet its animator stays at Off: On is shown
  // for a fresh save, not for a restart at the same place.
  EXPECT_EQ(StateOf(&One<CheckPoint>().object()), "Off");
}

// A boss that counts how often its intro is started, which turns "wakes once" into a number to
// compare.
struct WakingBoss : AI {
  int intros = 0;
  void Upgrade() override { MaximumHP = 100; }
  void BossIntroEnter() override { ++intros; }
};

template <class T>
T* MakeEnemy(eng::Vec2 pos) {
  // The object is switched off while it is put together and switched on last, so T comes alive
  // with its layer, position, renderer, animator and collider already in place. Adding T to an
  // active object would lose that order.
  eng::Object* o = eng::CreateObject("Boss");
  o->SetActive(false);
  o->SetLayer(eng::Layers::NameToLayer("Player2"));
  o->transform().SetPosition(eng::Vec3(pos, 0.f));
  o->Add<eng::SpriteRenderer>();
  o->Add<eng::Animator>("Fighters/Dummy");
  o->Add<eng::BoxCollider>(eng::Vec2(1, 2));
  T* u = o->Add<T>();
  o->SetActive(true);
  return u;
}

TEST_F(StageObjects, TheIntroTriggerWakesItsBossOnceAndHoldsTheCharacter) {
  PlayerControl& pc = Enter();
  auto* boss = MakeEnemy<WakingBoss>({45, 20});
  auto& t = One<TTCutscene>();
  // The boss has to be handed over before the first contact, because that contact is what starts
  // its intro.
  t.SetBoss(boss);
  // Two full visits: each enters the trigger, then moves 6 units left to leave it. The second pass
  // is therefore a new entry, and the intro count must still be 1 after it.
  for (int i = 0; i < 2; ++i) {
    Put(pc, At(t));
    rt->StepSeconds(0.1f);
    Put(pc, At(t) - eng::Vec2(6.f, 0.f));
    rt->StepSeconds(0.1f);
  }
  EXPECT_EQ(boss->intros, 1);
  // The character is outside the trigger by now, so the hold does not depend on standing in it.
  EXPECT_TRUE(pc.actionController->IsInCutscene);
  EXPECT_EQ(StateOf(&t.object()), "Intro");
}

// A boss with few hit points for the gate to watch; the test ends it with KillInstant rather than
// by fighting.
struct GateBoss : AIRogue {
  void Upgrade() override { MaximumHP = 10; }
};

TEST_F(StageObjects, TheGatePullsTheCharacterThroughAndOpensWhenItsBossDies) {
  PlayerControl& pc = Enter();
  auto& gate = One<Gate>();
  auto* boss = MakeEnemy<GateBoss>({45, 20});
  gate.SetBoss(boss);
  const float gx = At(gate).x;
  // One unit left of the gate and with no input given. Whatever x it gains from here on is the
  // gate's doing, and it should end at gx + kPullDistance.
  Put(pc, {gx - 1.f, 2.1f});
  rt->StepSeconds(0.1f);
  EXPECT_EQ(StateOf(&gate.object()), "OpenClose");
  rt->StepSeconds(2.f);
  EXPECT_NEAR(pc.transform().position().x, gx + Gate::kPullDistance, 0.05f);
  // After the pull the gate is shut again with its door object active, so the way back is blocked
  // while the boss lives.
  EXPECT_EQ(StateOf(&gate.object()), "Closed");
  EXPECT_TRUE(gate.object().FindChild("Door")->IsActiveSelf());

  // The boss's death is the only thing that changes here. Within 0.1 s the gate must open, switch
  // its door off and show the GoAhead sign.
  boss->KillInstant();
  rt->StepSeconds(0.1f);
  EXPECT_EQ(StateOf(&gate.object()), "Open");
  EXPECT_FALSE(gate.object().FindChild("Door")->IsActiveSelf());
  EXPECT_EQ(StateOf(eng::FindByName("GoAhead")), "Shown");
}

TEST_F(StageObjects, AnUnarmedGateIgnoresTheCharacter) {
  PlayerControl& pc = Enter();
  auto& gate = One<Gate>();
  // Type 0 disarms the gate. The character starts from the same spot as in the test above, where
  // the gate reacted within 0.1 s, so 0.5 s without a trigger is a clear answer.
  gate.type = 0;
  Put(pc, {At(gate).x - 1.f, 2.1f});
  rt->StepSeconds(0.5f);
  EXPECT_FALSE(gate.alreadyTriggered);
  EXPECT_EQ(StateOf(&gate.object()), "Closed");
}

// ---- moving platforms ----

struct PathCase {
  // Names the test in the output, through the lambda at the end of the instantiation.
  const char* name;
  // JSON laid over the prefab's own parameters. Only the pointer is kept, so the text must outlive
  // the tests.
  const char* params;
  std::vector<int> visits;  // the indices approached, in order
  // What endReached() must report when the run is over; true only for the cycle that stops at its
  // last point.
  bool ends;
};

// Runs one PathCase per test on a platform made from the prefab, so the result does not depend on
// how the arena's own platforms are set up.
class PlatformPaths : public test::StageFixture, public ::testing::WithParamInterface<PathCase> {
 protected:
  void SetUp() override { Start(0.02f); }
};

TEST_P(PlatformPaths, VisitTheirPointsInCycleOrder) {
  const PathCase& c = GetParam();
  rt->LoadSceneNow(LevelScene::kName);
  auto t = eng::Resources::LoadTemplate("Props/MovingPlatform").WithParams(nlohmann::json::parse(c.params));
  auto* m = eng::Instantiate(t, eng::Vec3(0.f, 30.f, 0.f))->Get<MovingPlatform>();
  std::vector<int> seen{0};  // placed at point 0, which it reaches at once
  // The run goes up to two entries past the expected list and at most 1500 frames, or 30 s, so a
  // stuck platform fails the comparison instead of hanging the test. The OnlyOnce case adds no
  // fourth entry and uses the whole 30 s, which shows that it stays at its end.
  for (int f = 0; f < 1500 && seen.size() < c.visits.size() + 2; ++f) {
    rt->StepFrames(1);
    if (seen.empty() || seen.back() != m->currentIndex()) seen.push_back(m->currentIndex());
    // Read on every frame, so turns, waits and arrivals are covered too. A division by a zero time
    // or distance there would show up as a NaN or an infinity.
    eng::Vec3 v = m->CurrentSpeed();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
  // Cuts off the extra entries but never lengthens the list. A plain resize would pad with zeros:
  // a SpeedCurve platform stuck after {0, 1, 2} would become {0, 1, 2, 0} and pass.
  seen.resize(std::min(seen.size(), c.visits.size()));
  EXPECT_EQ(seen, c.visits);
  EXPECT_EQ(m->endReached(), c.ends);
  if (c.ends) {
    EXPECT_EQ(m->CurrentSpeed(), eng::Vec3(0.f));
  }
}

// Two legs of 2 units at a right angle. A loop also travels the diagonal from point 2 back to
// point 0, about 2.83 units.
const char* kThree = R"("points": [[0, 0], [2, 0], [2, 2]])";
// Joins a case's settings and the shared points into one JSON object.
std::string P(const std::string& s) {
  return "{" + s + ", " + kThree + "}";
}
// PathCase holds c_str() pointers into these strings, so they are constants at namespace scope;
// temporaries would leave the pointers dangling. In them cycle 0 goes back and forth, 1 loops and
// 2 runs once, while accel 1 eases out and accel 2 takes its speed from a curve.
const std::string kBackAndForth = P(R"("cycle": 0, "speed": 8)");
const std::string kLoop = P(R"("cycle": 1, "speed": 8)");
// Descending from point 0 wraps to the last point first, which gives 0, 2, 1, 0.
const std::string kLoopDown = P(R"("cycle": 1, "speed": 8, "descending": true)");
const std::string kOnce = P(R"("cycle": 2, "speed": 8)");
const std::string kEase = P(R"("cycle": 0, "accel": 1, "speed": 6)");
const std::string kCurve = P(R"("cycle": 1, "accel": 2, "speed": 8, "curve": [[0, 0.5], [1, 0.5]])");

// Each list begins with the starting point 0. Back and forth turns at both ends without repeating
// the end point (1, 2, 1, 0, 1), a loop jumps from 2 to 0, and OnlyOnce has nothing after 2.
INSTANTIATE_TEST_SUITE_P(
    Cycles, PlatformPaths,
    ::testing::Values(PathCase{"BackAndForth", kBackAndForth.c_str(), {0, 1, 2, 1, 0, 1, 2}, false},
                      PathCase{"Loop", kLoop.c_str(), {0, 1, 2, 0, 1}, false},
                      PathCase{"LoopDescending", kLoopDown.c_str(), {0, 2, 1, 0, 2}, false},
                      PathCase{"OnlyOnce", kOnce.c_str(), {0, 1, 2}, true},
                      PathCase{"EaseOut", kEase.c_str(), {0, 1, 2, 1, 0}, false},
                      PathCase{"SpeedCurve", kCurve.c_str(), {0, 1, 2, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageObjects, AConstantSpeedPlatformKeepsItsSpeedAndStandsStillInATimeStopAndAPause) {
  rt->LoadSceneNow(LevelScene::kName);
  auto t = eng::Resources::LoadTemplate("Props/MovingPlatform")
               .WithParams(nlohmann::json::parse(R"({"speed": 2, "points": [[0, 0], [10, 0]]})"));
  auto* m = eng::Instantiate(t, eng::Vec3(0.f, 30.f, 0.f))->Get<MovingPlatform>();
  // One second at speed 2 should bring it to x = 2, still far from its next point at 10, so no
  // turn or wait disturbs the figures.
  rt->StepSeconds(1.f);
  EXPECT_NEAR(m->transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(m->CurrentSpeed().x, 2.f, 1e-3f);
  TimeScale::Instance()->TheWorld();
  // Another second passes in the stop. The platform must stay at x = 2 and also report no speed,
  // as a reader of CurrentSpeed would otherwise see it moving.
  rt->StepSeconds(1.f);
  EXPECT_NEAR(m->transform().position().x, 2.f, 0.05f);
  EXPECT_EQ(m->CurrentSpeed(), eng::Vec3(0.f));
  TimeScale::Instance()->TheWorldExit();
  m->MovementSpeed = 5.f;  // overwritten by the starting speed when the stop ends
  TimeScale::Instance()->TheWorld();
  TimeScale::Instance()->TheWorldExit();
  EXPECT_EQ(m->MovementSpeed, 2.f);
  // A paused frame has no time: its speed is zero, not 0 / 0.
  eng::Time::SetTimeScale(0.f);
  rt->StepFrames(3);
  EXPECT_EQ(m->CurrentSpeed(), eng::Vec3(0.f));
  eng::Time::SetTimeScale(1.f);
}

TEST_F(StageObjects, APlatformsWaitAtAPointRunsOutDuringATimeStop) {
  rt->LoadSceneNow(LevelScene::kName);
  auto t = eng::Resources::LoadTemplate("Props/MovingPlatform")
               .WithParams(nlohmann::json::parse(R"({"speed": 2, "points": [[0, 0], [2, 0, 1], [4, 0]]})"));
  auto* m = eng::Instantiate(t, eng::Vec3(0.f, 30.f, 0.f))->Get<MovingPlatform>();
  // currentIndex is the point being approached, so it becomes 2 on arrival at point 1, as the wait
  // begins. Covering 2 units at speed 2 takes about 50 frames; the limit of 100 leaves room.
  for (int i = 0; i < 100 && m->currentIndex() != 2; ++i) rt->StepFrames(1);
  ASSERT_EQ(m->currentIndex(), 2);  // at point 1, waiting its second
  const float x = m->transform().position().x;
  TimeScale::Instance()->TheWorld();
  // The third number of point 1 is its wait of 1 s. Of that, 0.9 s pass inside the stop and 0.06 s
  // after it, so the platform may not have moved yet. The last 0.1 s bring the total to 1.06 s,
  // enough for about 0.12 units of travel.
  rt->StepSeconds(0.9f);
  TimeScale::Instance()->TheWorldExit();
  rt->StepSeconds(0.06f);  // 0.96 s of the wait gone: still there
  EXPECT_FLOAT_EQ(m->transform().position().x, x);
  rt->StepSeconds(0.1f);
  EXPECT_GT(m->transform().position().x, x + 0.05f);
}

TEST_F(StageObjects, AMovingPlatformCarriesTheCharacterUntilItJumpsOff) {
  PlayerControl& pc = Enter();
  MovingPlatform* m = nullptr;
  // The arena has more than one platform; this picks one that goes back and forth.
  for (MovingPlatform* p : eng::FindAll<MovingPlatform>())
    if (p->CycleOption == MovingPlatform::CycleOptions::BackAndForth) m = p;
  ASSERT_NE(m, nullptr);
  rt->StepSeconds(0.6f);  // past its first wait
  // Sets the character down from just above the platform, so that it lands on it by itself.
  Put(pc, At(*m) + eng::Vec2(0.f, 1.3f));
  rt->StepSeconds(0.3f);
  // Riding works by parenting: while it stands there, the character is a child of the platform and
  // moves with it.
  ASSERT_EQ(pc.object().parent(), &m->object());
  // The offset from the platform is compared, not the world position, because both move during the
  // next second.
  const float start = pc.transform().position().x - m->transform().position().x;
  rt->StepSeconds(1.f);
  EXPECT_NEAR(pc.transform().position().x - m->transform().position().x, start, 0.1f);
  pc.Jumper(20.f);
  rt->StepSeconds(0.3f);
  // The jump must also undo the parenting, or the platform would go on dragging the character
  // through the air.
  EXPECT_EQ(pc.object().parent(), nullptr);
}

// ---- passages, pickups and props ----

TEST_F(StageObjects, TheOneWayLedgeLetsTheCharacterUpFromBelowAndHoldsItAfter) {
  PlayerControl& pc = Enter();
  auto& w = One<OneWay>();
  // Starts 2.5 units under the ledge and is thrown upward. Two seconds cover the rise and the fall
  // back, so a final height above the ledge means it let the character through and then held it.
  Put(pc, At(w) - eng::Vec2(0.f, 2.5f));
  pc.Jumper(20.f);
  rt->StepSeconds(2.f);
  EXPECT_TRUE(w.alreadyTriggered);
  EXPECT_GT(pc.transform().position().y, At(w).y);
  EXPECT_EQ(StateOf(&w.object()), "Closed");
}

// Replaces the effect of a pickup with a counter, leaving the contact and hiding logic of the base
// class in use.
struct CountingPickup : PickableItem {
  int picks = 0;
  void Pick() override { ++picks; }
};

TEST_F(StageObjects, APickupIsTakenOnceByTheCharacterAndNeverByOthers) {
  PlayerControl& pc = Enter();
  auto t = eng::Resources::LoadTemplate("Props/PickableItem");
  eng::Object* item = eng::Instantiate(t, eng::Vec3(30.f, 1.6f, 0.f));
  // Takes the prefab's own component off, so the counting one added next is the one whose answer
  // to a contact is measured.
  eng::Destroy(item->Get<PickableItem>());
  auto* counting = item->Add<CountingPickup>();
  eng::Object* crate = eng::CreateObject("Crate");
  crate->transform().SetPosition(eng::Vec3(30.f, 1.6f, 0.f));
  crate->Add<eng::BoxCollider>(eng::Vec2(1.f, 1.f));
  // With a collider and a body the crate really overlaps the item, which must stay there because
  // the crate is not the character.
  crate->Add<eng::Body>(eng::BodyType::Kinematic);
  // The crate gets its turn alone; only afterwards is the character put in, so the two results
  // cannot be mixed up.
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(item->IsActiveSelf());
  Put(pc, {30.f, 2.f});
  rt->StepSeconds(0.2f);
  EXPECT_FALSE(item->IsActiveSelf());
  item->SetActive(true);  // its owner may reuse it
  // The character still stands where it took the item, so switching the item on brings a new
  // contact. The count must stay at 1.
  rt->StepSeconds(0.1f);
  EXPECT_EQ(counting->picks, 1);
}

TEST_F(StageObjects, TheSpringPadLaunchesTheCharacter) {
  PlayerControl& pc = Enter();
  auto& j = One<Jumper>();
  Put(pc, At(j) + eng::Vec2(0.f, 1.f));
  float top = 0.f;
  // Gravity eats into the speed right after the launch, so the highest value over 60 frames (1.2
  // s) is kept and compared with the pad's boost.
  for (int i = 0; i < 60; ++i) {
    rt->StepFrames(1);
    top = std::max(top, pc.object().Get<eng::Body>()->velocity().y);
  }
  EXPECT_NEAR(top, j.JumpPlatformBoost, 0.5f);
  EXPECT_GT(pc.transform().position().y, At(j).y + 2.f);
}

TEST_F(StageObjects, PitsRescueTheAllowedNumberOfTimesThenTheCharacterDies) {
  PlayerControl& pc = Enter();
  auto& pit = One<Abysm>();
  auto& am = One<AbysmManager>();
  am.dieSE.resize(1);  // shorter than the rescues: the missing sounds are skipped
  int deaths = 0;
  // Counts the death events, to show that the rescues raise none and the last fall exactly one.
  PlayerControl::onPlayerDeath.Join(&pc, [&] { ++deaths; });
  // i is the number of rescues left before each fall: 3, 2, 1. Once it reaches 0, the fourth fall
  // kills.
  for (int i = 3; i > 0; --i) {
    ASSERT_EQ(am.GetAbysmTimes(), i);
    Put(pc, At(pit));
    // Gives the rescue time to finish, so the character is back near the pit's start point before
    // the next fall.
    rt->StepSeconds(3.f);
    EXPECT_GT(pc.CurrentHP, 0);
    EXPECT_NEAR(pc.transform().position().x, pit.startPoint->transform().position().x, 1.f) << i;
  }
  EXPECT_EQ(am.GetAbysmTimes(), 0);
  Put(pc, At(pit));
  rt->StepSeconds(0.5f);
  EXPECT_EQ(pc.CurrentHP, 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(StageObjects, ARescueShowsItsBannerWithTheCountAndTheOneLeftAFractionLater) {
  PlayerControl& pc = Enter();
  auto& pit = One<Abysm>();
  auto& am = One<AbysmManager>();
  GameEvent& banner = One<GameEvent>();
  // The pictures expected below belong to a manager of type 0 with three rescues left, so both are
  // required first.
  ASSERT_EQ(am.type, 0);
  ASSERT_EQ(am.GetAbysmTimes(), 3);
  Put(pc, At(pit));
  // Steps one frame at a time and stops on the frame where the count drops. The delay of the digit
  // is measured from there; a longer step would blur it.
  for (int i = 0; i < 50 && am.GetAbysmTimes() == 3; ++i) rt->StepFrames(1);
  ASSERT_EQ(am.GetAbysmTimes(), 2);
  EXPECT_EQ(banner.image->sprite(), banner.Sprites[3]);
  EXPECT_EQ(banner.times->sprite(), banner.num[3]);  // the count before this rescue
  EXPECT_EQ(banner.anim->CurrentStateName(), "event");
  // 0.78 s is just short of the 0.8 s delay, so the old digit still shows; two more frames go past
  // it.
  rt->StepSeconds(0.78f);
  EXPECT_EQ(banner.times->sprite(), banner.num[3]);
  rt->StepSeconds(0.04f);  // 0.8 s on
  EXPECT_EQ(banner.times->sprite(), banner.num[2]);
  // Without a count, the count place shows the first banner picture.
  banner.PlayAnim(1, -1);
  EXPECT_EQ(banner.image->sprite(), banner.Sprites[1]);
  EXPECT_EQ(banner.times->sprite(), banner.Sprites[0]);
}

TEST_F(StageObjects, TheForegroundHidesOnceForACharacterWithSeveralColliders) {
  Enter();
  auto& h = One<HideForegroundTrigger>();
  eng::Object* fg = h.foregroundObj.get();
  eng::Object* who = eng::CreateObject("Twin");
  who->SetTag("Player");
  // Starts 30 units above the trigger, so that moving it down later counts as an entry.
  who->transform().SetPosition(eng::Vec3(At(h) + eng::Vec2(0.f, 30.f), 0.f));
  who->Add<eng::Body>(eng::BodyType::Kinematic);
  auto* a = who->Add<eng::BoxCollider>(eng::Vec2(0.5f, 0.5f));
  // Two colliders on one object, 1 unit apart, give the trigger two entries and two exits for a
  // single character. The foreground may return only when the last one has left.
  auto* b = who->Add<eng::BoxCollider>(eng::Vec2(0.5f, 0.5f), eng::Vec2(1.f, 0.f));
  rt->StepFrames(2);
  who->transform().SetPosition(eng::Vec3(At(h), 0.f));
  rt->StepFrames(2);
  EXPECT_FALSE(fg->IsActiveSelf());
  a->SetEnabled(false);  // one collider leaves: the other is still inside
  rt->StepFrames(2);
  EXPECT_FALSE(fg->IsActiveSelf());
  b->SetEnabled(false);
  rt->StepFrames(2);
  EXPECT_TRUE(fg->IsActiveSelf());
}

TEST_F(StageObjects, ADroppedItemBouncesOffTheWallItMovesTowardOnce) {
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(1);
  eng::Object* wall = eng::CreateObject("Wall");
  wall->SetLayer(eng::Layers::NameToLayer("Platforms"));
  wall->transform().SetPosition(eng::Vec3(0.f, 40.f, 0.f));
  wall->Add<eng::BoxCollider>(eng::Vec2(1.f, 20.f));
  eng::Object* item =
      eng::Instantiate(eng::Resources::LoadTemplate("Props/BulletItem"), eng::Vec3(3.f, 40.f, 0.f));
  auto* bi = item->Get<BulletItems>();
  // 180 degrees is straight left. The item starts at x = 3 and the wall's right face is at 0.5, so
  // it meets the wall within the 40 frames.
  bi->Init(180);  // straight at the wall on its left
  eng::Body* body = item->Get<eng::Body>();
  float lastVx = body->velocity().x;
  int flips = 0;
  for (int i = 0; i < 40; ++i) {
    rt->StepFrames(1);
    float vx = body->velocity().x;
    // Adds 1 whenever the horizontal direction changes. An item that turned again while still
    // touching the wall would count more than one flip.
    flips += (vx > 0.f) != (lastVx > 0.f);
    lastVx = vx;
  }
  EXPECT_EQ(flips, 1);
  EXPECT_GT(lastVx, 0.f);
  // Having turned, it must also have travelled well away from the wall and not stuck to it.
  EXPECT_GT(item->transform().position().x, 2.f);
}

TEST_F(StageObjects, AStaticItemStaysAndAThrownOneResumesAfterATimeStop) {
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(1);
  auto t = eng::Resources::LoadTemplate("Props/BulletItem");
  // This one never gets Init, so it has no throw to resume and must not drift through the stop
  // either.
  eng::Object* still = eng::Instantiate(t, eng::Vec3(5.f, 40.f, 0.f));
  eng::Object* thrown = eng::Instantiate(t, eng::Vec3(8.f, 40.f, 0.f));
  thrown->Get<BulletItems>()->Init(90);
  rt->StepFrames(2);
  eng::Vec2 v = thrown->Get<eng::Body>()->velocity();
  // Makes sure the item is really on its way up before the stop, or the comparison afterwards
  // would prove little.
  EXPECT_GE(v.y, 9.f);
  TimeScale::Instance()->TheWorld();
  rt->StepSeconds(0.5f);
  EXPECT_EQ(thrown->Get<eng::Body>()->velocity(), eng::Vec2(0.f, 0.f));
  TimeScale::Instance()->TheWorldExit();
  // Checked with no frame in between, so gravity has no chance to change the speed: the end of the
  // stop itself gives back the exact velocity.
  EXPECT_EQ(thrown->Get<eng::Body>()->velocity(), v);
  EXPECT_EQ(still->transform().position(), eng::Vec3(5.f, 40.f, 0.f));
}

// ---- confetti ----

TEST_F(StageObjects, ACountdownVictoryThrowsEightBurstsOfFifteen) {
  Play(test::kCountdown);
  rt->StepFrames(1);
  auto& m = One<ConfettiManager>();
  // The 17 s in all cover the countdown, the victory and the bursts. The count is compared
  // exactly, so the throwing must also come to an end.
  rt->StepSeconds(5.f);
  rt->StepSeconds(12.f);
  EXPECT_EQ(m.bursts(), 8);
}

TEST_F(StageObjects, APieceWithNoPicturesStillFlies) {
  rt->LoadSceneNow(LevelScene::kName);
  eng::Object* o =
      eng::Instantiate(eng::Resources::LoadTemplate("Props/Confetti"), eng::Vec3(0.f, 40.f, 0.f));
  auto* c = o->Get<Confetti>();
  // With no pictures to choose from, the random pick must be skipped and the piece still get its
  // push; true sends it up and to the right.
  c->sprites.clear();
  c->RandomConfetti(true);
  eng::Vec2 v = o->Get<eng::Body>()->velocity();
  EXPECT_GT(v.x, 0.f);
  EXPECT_GT(v.y, 0.f);
}

}  // namespace

namespace {

// A brightness value and the exact colour it must lead to.
struct TintCase {
  const char* name;
  float f;
  Color32 tint;
};

class SceneryTint : public test::StageFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SceneryTint, SetsTheMaterialColourOfTheTaggedScenery) {
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(1);
  eng::Object* o = eng::CreateObject("Rock");
  o->SetTag("TheWorldAnim");
  // A sprite and a tile map on the same object, so both kinds of renderer are checked against one
  // tag.
  auto* sr = o->Add<eng::SpriteRenderer>();
  auto* tiles = o->Add<eng::Tilemap>();
  TheWorldColorS::Instance()->SetColor(GetParam().f);
  EXPECT_EQ(TheWorldColorS::Instance()->color32, GetParam().tint);
  EXPECT_EQ(sr->materialColor(), GetParam().tint.ToColor());
  EXPECT_EQ(tiles->materialColor(), GetParam().tint.ToColor());
}

// 0.2 x 255 is 51, and 0.75 x 255 is 191.25, cut to 191. Other values are not scaled: 0.5 would
// come to 127, but gives white.
INSTANTIATE_TEST_SUITE_P(Tints, SceneryTint,
                         ::testing::Values(TintCase{"Black", 0.f, {0, 0, 0, 255}},
                                           TintCase{"Grey51", 0.2f, {51, 51, 51, 255}},
                                           TintCase{"Grey191", 0.75f, {191, 191, 191, 255}},
                                           TintCase{"WhiteOtherwise", 0.5f, {255, 255, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageObjects, TheTimeStopInvertsTileMapsOfTheSceneryAndSpritesOfItsAnimatedPart) {
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(1);
  eng::Object* ground = eng::CreateObject("Ground");
  ground->SetTag("TheWorld");
  // Under the tag TheWorld only the tile map is inverted, and this sprite must keep its material.
  // The lamp, tagged TheWorldAnim, has its sprite inverted.
  auto* gs = ground->Add<eng::SpriteRenderer>();
  auto* gt = ground->Add<eng::Tilemap>();
  eng::Object* lamp = eng::CreateObject("Lamp");
  lamp->SetTag("TheWorldAnim");
  auto* ls = lamp->Add<eng::SpriteRenderer>();
  const eng::Material invert = eng::Material::Load("Material/Invert");
  const eng::Material normal = eng::Material::Load("Material/Default");
  // Called on the colour object directly, not through TimeScale, so nothing but the materials is
  // affected.
  TheWorldColorS::Instance()->TheWorld();
  EXPECT_EQ(gt->material(), invert);
  EXPECT_EQ(gs->material(), normal);
  EXPECT_EQ(ls->material(), invert);
  TheWorldColorS::Instance()->TheWorldExit();
  EXPECT_EQ(gt->material(), normal);
  EXPECT_EQ(ls->material(), normal);
}

TEST_F(StageObjects, APopUpShooterFiresAtItsTwoIntervalsAndHoldsInATimeStop) {
  rt->LoadSceneNow(LevelScene::kName);
  auto t = eng::Resources::LoadTemplate("Props/PopComponent")
               .WithParams(nlohmann::json::parse(R"({"intervals": [2, 0.5], "angle": 90})"));
  eng::Instantiate(t, eng::Vec3(0.f, 40.f, 0.f));
  auto shots = [&] {
    int n = 0;
    // Counts only bullets within 1 unit of the shooter's column. Its shots go straight up and stay
    // there, so bullets elsewhere in the arena do not spoil the count.
    for (eng::Object* b : eng::FindAllWithTag("Bullet")) n += std::abs(b->transform().position().x) < 1.f;
    return n;
  };
  std::vector<float> times;
  int last = 0;
  for (int f = 0; f < 200; ++f) {  // 4 s
    rt->StepFrames(1);
    int n = shots();
    if (n > last) times.push_back(eng::Time::time());
    // Keeps the highest count so far, so a bullet that disappears does not lower the mark.
    last = std::max(last, n);
    // If the first shot comes at t, the next two follow at t + 0.5 and t + 2.5, and a fourth is
    // due at t + 3. The stop begins after about 2.82 s, between the third and the fourth.
    if (f == 140) TimeScale::Instance()->TheWorld();
  }
  ASSERT_GE(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 0.5f, 0.05f);
  EXPECT_NEAR(times[2] - times[1], 2.0f, 0.05f);
  EXPECT_EQ(times.size(), 3u);  // the one due 0.5 s later waits out the stop
  TimeScale::Instance()->TheWorldExit();
}

TEST_F(StageObjects, TheScriptedIntroFiresItsSixShotsAtTheirAnglesThenGoes) {
  PlayerControl& pc = Enter();
  auto& intro = One<BossIntroArtistic>();
  // The shots have the indices 0 to 5, so 6 is one past the end and must fire nothing.
  intro.AnimFire(6);
  EXPECT_EQ(intro.go[0].get(), nullptr);
  Put(pc, At(intro));
  rt->StepSeconds(1.5f);
  for (size_t i = 0; i < 6; ++i) {
    eng::Object* shot = intro.go[i].get();
    ASSERT_NE(shot, nullptr) << i;
    eng::Vec2 v = shot->Get<eng::Body>()->velocity();
    // atan2 gives the flight direction in radians between -pi and pi; it is turned into degrees to
    // compare with the table.
    EXPECT_NEAR(std::atan2(v.y, v.x) * 180.f / eng::kPi, BossIntroArtistic::kAngles[i], 0.01f) << i;
  }
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, when a
  // plain reference could not.
  eng::Ref<eng::Object> self = &intro.object();
  rt->StepSeconds(2.f);
  EXPECT_FALSE(self);
}

TEST_F(StageObjects, TheEffectTriggerPutsItsEffectOnTheCharacterOnce) {
  PlayerControl& pc = Enter();
  auto& pop = One<TTPop>();
  // Two separate visits, each left again by 4 units, so a trigger that fired on every entry would
  // add two auras.
  for (int i = 0; i < 2; ++i) {
    Put(pc, At(pop));
    rt->StepSeconds(0.1f);
    Put(pc, At(pop) - eng::Vec2(4.f, 0.f));
    rt->StepSeconds(0.1f);
  }
  int auras = 0;
  // The effect hangs on the character as a direct child, so counting the children by name shows
  // how many were put on.
  for (eng::Object* c : pc.object().children()) auras += c->name() == "BuffAura";
  EXPECT_EQ(auras, 1);
}

}  // namespace
