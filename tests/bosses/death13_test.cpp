// Story stage 10: the reaper's set-up, its loop and pods, the sickle let loose under 80 %, the cloud
// that takes the sickle under 30 %, the balloons and the ends of the fight.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/story/ai_death13.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class Death13Stage : public StageFight<AIDeath13, 10> {
 protected:
  // Children of the waiting pool that are inactive are skipped, so the result is the pods out in
  // the stage, not the size of the pool.
  static int PodsUp(AIDeath13* d) {
    int n = 0;
    for (eng::Object* o : d->gunnerPooler->GetWaitingPool()->children())
      if (o->IsActiveInScene()) ++n;
    return n;
  }
  // Steps until `done` holds, at most `seconds`.
  template <class F>
  bool Until(float seconds, F done) {
    // The condition is tested before each step and once more after the last. One that already
    // holds costs no frame, and one that comes true on the final frame still counts. At 50 frames
    // a second, 5 s allows 250 steps.
    for (int f = 0; f < static_cast<int>(seconds * 50.f); ++f) {
      if (done()) return true;
      rt->StepFrames(1);
    }
    return done();
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, shot, sickle, cloud;
};

class Death13SetUp : public Death13Stage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(Death13SetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIDeath13* d = Boss();
  ASSERT_NE(d, nullptr);
  // Asserted, not merely expected, because the checks below read through both pointers.
  ASSERT_TRUE(d->aiDeath13Sickle) << "the stage places the sickle and the cloud before the reaper";
  ASSERT_TRUE(d->aiDeath13Cloud);
  EXPECT_EQ(d->MaximumHP, c.hp);
  EXPECT_EQ(d->gunnerVelocity->damage, c.shot);
  EXPECT_FLOAT_EQ(d->moveSpeed, 5.f);
  EXPECT_EQ(d->aiDeath13Sickle->damager->damage, c.sickle);
  EXPECT_FLOAT_EQ(d->aiDeath13Sickle->moveSpeed, 10.f);
  EXPECT_EQ(d->aiDeath13Cloud->damager->damage, c.cloud);
  EXPECT_FLOAT_EQ(d->aiDeath13Cloud->moveSpeed, 3.f);
}

// Hard doubles every Normal value and Easy halves it: a shot of 6 becomes 12 or 3. No half comes
// out odd, so rounding plays no part here.
INSTANTIATE_TEST_SUITE_P(Difficulties, Death13SetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 6, 20, 20},
                                           SetUpCase{"Hard", 1, 1600, 12, 40, 40},
                                           SetUpCase{"Easy", 2, 400, 3, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Death13Stage, TheIntroLineIsCharacterOnesOwnForHim) {
  for (int character : {0, 1}) {
    SCOPED_TRACE(character);
    // Play loads the scene again on each pass, so the boss and the dialogue box are looked up
    // after it and never carried over.
    Play(0, character);
    rt->StepFrames(1);
    Boss()->BossIntroEnter();
    EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(character == 1 ? 31 : 26)->text);
  }
}

TEST_F(Death13Stage, ItFliesItsLoopPointByPointAndLeavesAPodEverySecond) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  // A point is left only in the frame the reaper stands exactly on it.
  int legs = 0;
  for (int f = 0; f < 50 * 20 && legs < 4; ++f) {
    // Read before the frame, since this is the index of the point being flown to; once the index
    // moves on, the reaper must still stand on that old point.
    const int step = d->moveStep;
    rt->StepFrames(1);
    if (d->moveStep == step) continue;
    ++legs;
    // The loop has six points, so after index 5 comes 0.
    EXPECT_EQ(d->moveStep, (step + 1) % 6);
    EXPECT_EQ(d->Position2D(), d->state0v2[static_cast<size_t>(step)]) << step;
  }
  EXPECT_EQ(legs, 4);
  // A pod a second, each shooting once and going back to its pool.
  EXPECT_GE(PodsUp(d), 1);
  EXPECT_LE(PodsUp(d), 2);
  EXPECT_EQ(d->currentState, 0);
}

TEST_F(Death13Stage, APodsShotLeavesFromTheNewestPodsPoint) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  // The point is planted by hand and Fire called with no frame in between, so nothing in the
  // running fight can move it before the muzzle is read.
  d->v2 = {3.f, 9.f};
  d->Fire();
  const eng::Vec3 muzzle = d->gunnerVelocity->transform().position();
  EXPECT_EQ(eng::Vec2(muzzle.x, muzzle.y), eng::Vec2(3.f, 9.f));
  ASSERT_TRUE(d->gunnerVelocity->go);
  EXPECT_TRUE(d->gunnerVelocity->go->IsActiveInScene());
}

TEST_F(Death13Stage, EightyPercentExactlyKeepsTheSickleAsleep) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  // 640 is exactly 80 % of the Normal 800. The 5 s wait is as long as the next test allows for the
  // waking at 639.
  d->CurrentHP = 640;
  rt->StepSeconds(5.f);
  EXPECT_EQ(d->currentState, 0);
  EXPECT_TRUE(d->aiDeath13Sickle->sleep);
}

TEST_F(Death13Stage, UnderEightyTheSickleHopsBetweenTheSidesAndTheLoopRises) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  d->CurrentHP = 639;
  AIDeath13Sickle* s = d->aiDeath13Sickle.get();
  ASSERT_TRUE(Until(5.f, [&] { return !s->sleep; }));
  EXPECT_EQ(d->currentState, 1);
  EXPECT_EQ(State(d), "MoveAttack");
  // It rises to 14 and drops to 3, five along each time, and turns back past x 20.
  std::set<float> heights;
  bool wentLeft = false;
  float lastX = s->Position2D().x;
  for (int f = 0; f < 50 * 25; ++f) {
    rt->StepFrames(1);
    // The height aimed for is collected, not the height reached, so the set holds just the turning
    // points and nothing from the flight between them. Other actions are left out, as their target
    // need not belong to a hop.
    if (s->currentAction == AI::Action::attack) heights.insert(s->actionPoint.y);
    // The margin of 0.01 keeps a tiny float difference from passing as a turn.
    if (s->Position2D().x < lastX - 0.01f) wentLeft = true;
    lastX = s->Position2D().x;
  }
  EXPECT_EQ(heights, (std::set<float>{3.f, 14.f}));
  EXPECT_TRUE(wentLeft);
  // The reaper's loop is now the higher one, carrying on from the point it was flying to.
  const int step = d->moveStep;
  // The index is taken in mid-flight and not reset by the phase change, so the next point reached
  // is the one with the same index in the higher loop.
  ASSERT_TRUE(Until(20.f, [&] { return d->moveStep != step; }));
  EXPECT_EQ(d->Position2D(), d->state1v2[static_cast<size_t>(step)]);
}

TEST_F(Death13Stage, UnderThirtyTheCloudTakesTheSickleThenHuntsThePlayer) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  // The health goes down in two stages so that the sickle is awake and flying before the cloud
  // comes for it.
  d->CurrentHP = 639;
  AIDeath13Sickle* s = d->aiDeath13Sickle.get();
  AIDeath13Cloud* c = d->aiDeath13Cloud.get();
  ASSERT_TRUE(Until(5.f, [&] { return !s->sleep; }));
  // 240 is exactly 30 % of 800 and already brings the last phase, whereas exactly 80 % does not
  // yet bring the second.
  d->CurrentHP = 240;
  ASSERT_TRUE(Until(5.f, [&] { return d->currentState == 2; }));
  EXPECT_FALSE(c->sleep);
  // The sickle is switched off, not destroyed, so its pointer can still be read here.
  ASSERT_TRUE(Until(20.f, [&] { return !s->object().IsActiveSelf(); })) << "the sickle flies into the cloud";
  ASSERT_TRUE(Until(20.f, [&] { return c->currentAction == AI::Action::moveAttack; }));
  EXPECT_EQ(c->AlertTarget.get(), &Player()->object());
  ASSERT_TRUE(Until(30.f, [&] { return State(c) == "Attack"; }));
  EXPECT_LE(c->DistanceXY(Player()->Position2D()), 3.2f);
  // The reaper no longer patrols: it hides and comes back inside the box.
  EXPECT_EQ(State(d), "Spell");
  // First the exact arrival at the hiding point, then the first frame away from it. Testing only
  // for being elsewhere would pass before the reaper had hidden at all.
  ASSERT_TRUE(Until(4.f, [&] { return d->Position2D() == d->state2V2[0]; }));
  ASSERT_TRUE(Until(4.f, [&] { return d->Position2D() != d->state2V2[0]; }));
  const eng::Vec2 p = d->Position2D();
  EXPECT_TRUE(p.x >= 4.f && p.x <= 21.f && p.y >= 5.f && p.y <= 12.f) << p.x << "," << p.y;
  // Five frames without movement show that it appeared at this spot in one step and is not just
  // crossing the box.
  rt->StepFrames(5);
  EXPECT_EQ(d->Position2D(), p);
}

TEST_F(Death13Stage, TheBalloonVolleysFollowTheirSetting) {
  Play();
  AIDeath13* d = Boss();
  struct Row {
    int i, angle, count, spread;
  };
  // The rows run on one boss, so each call must replace what the last one set: from 2 to 3 the
  // angle stays 60 while the count drops from 4 to 3 and the spread grows from 15 to 20. Rows 3
  // and 7 expect the same volley.
  for (const Row& r :
       {Row{0, 0, 3, 15}, Row{1, 30, 4, 50}, Row{2, 60, 4, 15}, Row{3, 60, 3, 20}, Row{7, 60, 3, 20}}) {
    SCOPED_TRACE(r.i);
    d->AnimInit(r.i);
    EXPECT_EQ(d->gunnerBalloon->shootAngle, r.angle);
    EXPECT_EQ(d->gunnerBalloon->raycastAccurate, r.count);
    EXPECT_EQ(d->gunnerBalloon->angleDistance, r.spread);
  }
}

TEST_F(Death13Stage, ItsDeathRemovesBothMinionsAndWinsTheStage) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  d->CurrentHP = 639;
  // The sickle is awake by now but the last phase has not begun, so the death must clear away the
  // minions without the cloud having taken the sickle.
  ASSERT_TRUE(Until(5.f, [&] { return !d->aiDeath13Sickle->sleep; }));
  d->GetDamage(Player()->Position2D(), d->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_FALSE(d->object().IsActiveSelf());
  EXPECT_FALSE(d->aiDeath13Sickle->object().IsActiveSelf());
  EXPECT_FALSE(d->aiDeath13Cloud->object().IsActiveSelf());
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

TEST_F(Death13Stage, AfterThePlayersDeathNoPodsAndNoPatrolButTheSickleGoesOn) {
  Play();
  AIDeath13* d = Boss();
  WakeBoss();
  d->CurrentHP = 639;
  AIDeath13Sickle* s = d->aiDeath13Sickle.get();
  ASSERT_TRUE(Until(5.f, [&] { return !s->sleep; }));
  // Longer than the one second between pods, so the player's death falls in a fight with pods
  // already being dropped.
  rt->StepSeconds(1.5f);
  Player()->KillInstant();
  rt->StepSeconds(1.5f);  // pods already out fire and go
  EXPECT_EQ(State(d), "Victory");
  // -1 lies outside the phases 0 to 2, so none of them is current any more.
  EXPECT_EQ(d->currentState, -1);
  const eng::Vec2 at = d->Position2D();
  const eng::Vec2 sickleAt = s->Position2D();
  // Two seconds would have brought two more pods, so a count of zero means the dropping has
  // stopped and is no mere gap between pods. Both positions were taken before this wait, which
  // gives the sickle time to move on.
  rt->StepSeconds(2.f);
  EXPECT_EQ(PodsUp(d), 0);
  EXPECT_EQ(d->Position2D(), at);
  EXPECT_NE(s->Position2D(), sickleAt);
}

}  // namespace
}  // namespace test
