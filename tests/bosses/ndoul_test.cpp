// The marksman boss in his long desert: set-up by difficulty, his first shot from ahead of the
// player and from behind once the player is near, the cycle, the volley's cues by phase, the close
// blast at the strict side of 5 and its 10 s gate, his death ending the stage where he stands, and
// the drifting sand that creeps under the player and runs back three times as fast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/story/ai_ndoul.h"
#include "core/bullet.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "engine/physics/body.h"
#include "shell/stage/dialogue_box.h"
#include "shell/stage/time_scale.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class NDoulStage : public StageFight<AINDoul, 13> {
 protected:
  // Awake without the walk to the trigger, the player at x on the ground; nothing is stepped.
  AINDoul* AwakeWithPlayerAt(float x) {
    Play();
    AINDoul* n = Boss();
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->Rebirth();
    Player()->transform().SetPosition(eng::Vec3(x, 4.f, 0.f));
    return n;
  }
  // The live shots of one kind (the template's name), as position and velocity.
  struct Shot {
    eng::Vec2 at, v;
  };
  static std::vector<Shot> Live(const std::string& kind) {
    std::vector<Shot> out;
    for (BulletVelocity* b : eng::FindAll<BulletVelocity>()) {
      const eng::Object& o = b->object();
      if (!o.IsActiveInScene() || o.name().find(kind) == std::string::npos) continue;
      const eng::Vec3 p = o.transform().position();
      const eng::Body* body = o.Get<eng::Body>();
      out.push_back({{p.x, p.y}, body ? body->velocity() : eng::Vec2(0.f)});
    }
    return out;
  }
  // The animator states of the cycle as they are entered.
  std::vector<std::string> Watch(AINDoul* n, int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(n);
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(n);
      if (s != last && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, shot, spout, volley, blast;
};

class NDoulSetUp : public NDoulStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(NDoulSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AINDoul* n = Boss();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->MaximumHP, c.hp);
  EXPECT_EQ(n->gunnerAttack->damage, c.shot);
  EXPECT_EQ(n->gunnerMoveAttack->damage, c.spout);
  EXPECT_EQ(n->gunnerJumpAttack->damage, c.volley);
  EXPECT_EQ(n->gunnerJumpAttack->novaExecutor.get(), n->novaExecutor.get());
  EXPECT_EQ(n->spellDamager->damage, c.blast);
  EXPECT_EQ(n->spellDamager->type, 0);
  EXPECT_TRUE(n->novaExecutor->on);
  EXPECT_FLOAT_EQ(n->novaExecutor->dur, 5.f);
  EXPECT_FLOAT_EQ(n->novaExecutor->moveSpeedMult, 0.5f);
  EXPECT_FLOAT_EQ(n->moveSpeed, 8.f);
  EXPECT_FALSE(n->thirdDmg);
  EXPECT_TRUE(n->sleep);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, NDoulSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 400, 10, 5, 10, 25},
                                           SetUpCase{"Hard", 1, 800, 20, 10, 20, 50},
                                           // 2.5 and 12.5 round to the even 2 and 12
                                           SetUpCase{"Easy", 2, 200, 5, 2, 5, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NDoulStage, TheTriggerWakesHimFarOffAndTheCycleIsShotSpoutsVolley) {
  Play();
  AINDoul* n = Boss();
  ASSERT_NE(n, nullptr);
  WakeBoss();
  EXPECT_FALSE(n->sleep);
  EXPECT_TRUE(n->DecAction);
  EXPECT_EQ(Watch(n, 30, 4), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack"}));
  EXPECT_EQ(n->currentState, 0);             // the player stayed 70 or more away
  EXPECT_FLOAT_EQ(n->Position2D().x, 95.f);  // he never leaves his spot
}

// The second phase starts once the player is strictly less than 70 away.
TEST_F(NDoulStage, TheSecondPhaseStartsInsideSeventy) {
  struct Row {
    float gap;
    int phase;
  };
  for (const Row& r : {Row{70.f, 0}, Row{69.99f, 1}, Row{-69.99f, 1}}) {
    SCOPED_TRACE(r.gap);
    AINDoul* n = AwakeWithPlayerAt(95.f - r.gap);
    ASSERT_NE(n, nullptr);
    n->AutoDecision();
    EXPECT_EQ(n->currentState, r.phase);
  }
}

TEST_F(NDoulStage, TheFirstAttackShootsFromThirteenAheadAndAlsoFromBehindWhenNear) {
  AINDoul* n = AwakeWithPlayerAt(10.f);
  ASSERT_NE(n, nullptr);
  n->AutoDecision();
  EXPECT_EQ(n->actionSelect, 0);
  std::vector<Shot> far = Live("NDoulShot");
  ASSERT_EQ(far.size(), 1u);
  EXPECT_FLOAT_EQ(far[0].at.x, 23.f);
  EXPECT_FLOAT_EQ(far[0].at.y, 4.f);
  EXPECT_LT(far[0].v.x, 0.f);

  n = AwakeWithPlayerAt(50.f);
  n->AutoDecision();
  std::vector<Shot> near = Live("NDoulShot");
  ASSERT_EQ(near.size(), 2u);
  const Shot& ahead = near[0].at.x > near[1].at.x ? near[0] : near[1];
  const Shot& behind = near[0].at.x > near[1].at.x ? near[1] : near[0];
  EXPECT_FLOAT_EQ(ahead.at.x, 63.f);
  EXPECT_LT(ahead.v.x, 0.f);
  EXPECT_FLOAT_EQ(behind.at.x, 37.f);
  EXPECT_GT(behind.v.x, 0.f);
}

TEST_F(NDoulStage, TheSpoutsAreSetDownUnderTheSandThirteenAheadAndBurstOnTheCue) {
  AINDoul* n = AwakeWithPlayerAt(30.f);
  ASSERT_NE(n, nullptr);
  n->actionSelect = 0;
  n->AutoDecision();
  EXPECT_EQ(n->actionSelect, 1);
  const eng::Vec3 at = n->gunnerMoveAttack->transform().position();
  EXPECT_FLOAT_EQ(at.x, 43.f);
  EXPECT_FLOAT_EQ(at.y, 2.f);
  EXPECT_TRUE(Live("NDoulSpout").empty());
  n->AnimMoveAttackFire();
  std::vector<Shot> spouts = Live("NDoulSpout");
  ASSERT_EQ(spouts.size(), 3u);
  for (const Shot& s : spouts) {
    EXPECT_LT(s.v.x, 0.f);  // towards the player
    EXPECT_GT(s.v.y, 0.f);  // up out of the sand
  }
}

// Four volley cues: cues one and three shoot from 25 ahead; cues two and four shoot from 25 behind,
// and only once the player is near.
TEST_F(NDoulStage, TheVolleyFiresFromBehindOnlyInTheSecondPhase) {
  struct Row {
    int phase;
    std::vector<float> fromX;
  };
  for (const Row& r : {Row{0, {35.f, 35.f}}, Row{1, {35.f, -15.f, 35.f, -15.f}}}) {
    SCOPED_TRACE(r.phase);
    AINDoul* n = AwakeWithPlayerAt(10.f);
    ASSERT_NE(n, nullptr);
    n->currentState = r.phase;
    n->jumpAttackTimes = 0;
    std::vector<float> fromX;
    size_t live = 0;
    for (int cue = 0; cue < 4; ++cue) {
      n->AnimJumpAttack();
      std::vector<Shot> v = Live("NDoulVolley");
      if (v.size() == live) continue;
      live = v.size();
      fromX.push_back(n->gunnerJumpAttack->transform().position().x);
      for (const Shot& s : v) {
        if (s.at.x != fromX.back()) continue;
        EXPECT_EQ(s.v.x > 0.f, fromX.back() < 10.f);
      }
    }
    EXPECT_EQ(fromX, r.fromX);
    EXPECT_EQ(n->jumpAttackTimes, 4);
  }
}

TEST_F(NDoulStage, TheCloseBlastAnswersOnlyInsideFive) {
  struct Row {
    float gap;
    bool blast;
  };
  for (const Row& r : {Row{4.99f, true}, Row{5.f, false}, Row{-4.99f, true}}) {
    SCOPED_TRACE(r.gap);
    AINDoul* n = AwakeWithPlayerAt(95.f - r.gap);
    ASSERT_NE(n, nullptr);
    n->AutoDecision();
    EXPECT_EQ(n->actionSelect, r.blast ? 4 : 0);
    EXPECT_EQ(n->spellEnable, !r.blast);
    rt->StepFrames(1);
    EXPECT_EQ(State(n), r.blast ? "Spell" : "Attack");
  }
}

TEST_F(NDoulStage, StandingCloseBringsTheBlastOnceInTenSecondsAndTheCycleBetween) {
  Play();
  AINDoul* n = Boss();
  WakeBoss();
  std::vector<int> blasts;
  std::vector<std::string> between;
  std::string last;
  for (int f = 0; f < 22 * 50; ++f) {
    Player()->transform().SetPosition(eng::Vec3(92.f, 4.f, 0.f));  // stays 3 away, blast or not
    rt->StepFrames(1);
    const std::string s = State(n);
    if (s != last && s == "Spell") blasts.push_back(f);
    if (s != last && blasts.size() == 1 && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack"))
      between.push_back(s);
    last = s;
  }
  ASSERT_GE(blasts.size(), 2u);
  EXPECT_GE(blasts[1] - blasts[0], 500);  // the gate opens 10 s after the cast
  // and the next decision takes it: at most the longest move (1.5 s) and the rest after it (1.2 s)
  EXPECT_LE(blasts[1] - blasts[0], 500 + 135);
  // After a blast the cycle starts over with the shot.
  ASSERT_FALSE(between.empty());
  EXPECT_EQ(between.front(), "Attack");
  EXPECT_GE(between.size(), 3u);
}

TEST_F(NDoulStage, HisDeathEndsTheStageWhereHeStandsWithHisLastLine) {
  Play();
  AINDoul* n = Boss();
  WakeBoss();
  n->GetDamage(Player()->Position2D(), n->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_EQ(n->CurrentHP, 0);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  DialogueBox* box = eng::FindFirst<DialogueBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, DialogueBox::Line(121)->text);
  rt->StepSeconds(1.f);
  EXPECT_EQ(State(n), "Death");
  EXPECT_FLOAT_EQ(n->Position2D().x, 95.f);  // not thrown back
  EXPECT_FLOAT_EQ(n->Position2D().y, 4.f);
}

// ---- the drifting sand ----

class SandOfTheStage : public NDoulStage {
 protected:
  Sand* FirstSand() {
    Sand* first = nullptr;
    for (Sand* s : eng::FindAll<Sand>())
      if (!first || s->transform().position().x < first->transform().position().x) first = s;
    return first;
  }
  static float X(const Sand* s) { return s->transform().position().x; }
  // Drops the player onto the sand and waits for the landing.
  void StandOn(Sand* s) {
    const eng::Vec3 p = s->transform().position();
    Player()->transform().SetPosition(eng::Vec3(p.x, p.y + 1.5f, 0.f));
    for (int f = 0; f < 100 && !s->colPlayer; ++f) rt->StepFrames(1);
    ASSERT_TRUE(s->colPlayer);
  }
  void StepOff() {
    Player()->object().SetParent(nullptr, true);
    Player()->transform().SetPosition(eng::Vec3(2.f, 4.f, 0.f));
  }
};

TEST_F(SandOfTheStage, ItCreepsUnderThePlayerAndRunsBackThreeTimesAsFast) {
  Play();
  Sand* s = FirstSand();
  ASSERT_NE(s, nullptr);
  const eng::Vec2 rest = s->edgePoint[0];
  EXPECT_FLOAT_EQ(s->moveSpeed, 1.5f);
  EXPECT_FLOAT_EQ(s->edgePoint[1].x - rest.x, 10.f);
  StandOn(s);
  const float x0 = X(s);
  rt->StepFrames(50);
  ASSERT_TRUE(s->colPlayer);
  EXPECT_NEAR(X(s) - x0, 1.5f, 1e-3f);
  StepOff();
  rt->StepFrames(1);  // the contact ends
  ASSERT_FALSE(s->colPlayer);
  const float x1 = X(s);
  rt->StepFrames(10);
  EXPECT_NEAR(x1 - X(s), 4.5f * 0.2f, 1e-3f);
  rt->StepFrames(50);  // far more than the way back: it stops on the rest point
  EXPECT_FLOAT_EQ(X(s), rest.x);
  EXPECT_FLOAT_EQ(s->transform().position().y, rest.y);
}

TEST_F(SandOfTheStage, ItNeverPassesTheFarPoint) {
  Play();
  Sand* s = FirstSand();
  ASSERT_NE(s, nullptr);
  StandOn(s);
  for (int f = 0; f < 9 * 50 && s->colPlayer; ++f) rt->StepFrames(1);
  ASSERT_TRUE(s->colPlayer);
  EXPECT_FLOAT_EQ(X(s), s->edgePoint[1].x);
}

TEST_F(SandOfTheStage, ThePlayersTimeStopHoldsTheSandHeStandsOnButNotSandHeLeft) {
  Play();
  Sand* s = FirstSand();
  ASSERT_NE(s, nullptr);
  StandOn(s);
  rt->StepFrames(25);
  TimeScale::Instance()->TheWorld();
  EXPECT_TRUE(s->playerTheWorld);
  const float held = X(s);
  rt->StepFrames(25);
  EXPECT_FLOAT_EQ(X(s), held);
  StepOff();
  rt->StepFrames(1);
  rt->StepFrames(5);
  EXPECT_LT(X(s), held);
  TimeScale::Instance()->TheWorldExit();
  EXPECT_FALSE(s->playerTheWorld);
}

}  // namespace
}  // namespace test
