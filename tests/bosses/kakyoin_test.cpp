// The marksman boss in his own stage: set-up by difficulty, the four-move cycle opening with a
// shot, the spray that takes the first decision below half health, the spray's whole-degree
// angles, the turret drop handing over his bullets and damage, and both ways the fight ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/story/ai_kakyoin.h"
#include "characters/kakyoin/kakyoin_emerald.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

// Follows the marksman through actionSelect, which holds -1 before the fight, 0 to 3 for the moves
// of the cycle and 4 for the spray. Tests of the cycle and of the endings wake him and let frames
// run; those of the spray and the turret drop leave him asleep and call the cue directly. Health
// written straight into CurrentHP takes effect at his next decision, which is how the phase limit
// is tested.
class KakyoinBossStage : public StageFight<AIKakyoin, 1> {
 protected:
  // The choices of the cycle as they are made.
  std::vector<int> Choices(float seconds, size_t want) {
    // Notes each change of choice, starting from the one already in force. The same choice made
    // twice running would show only once, which does not occur in the orders expected here.
    std::vector<int> seen;
    AIKakyoin* b = Boss();
    int last = b->actionSelect;
    for (int f = 0; f < static_cast<int>(seconds * 50) && seen.size() < want; ++f) {
      rt->StepFrames(1);
      if (b->actionSelect != last) seen.push_back(b->actionSelect);
      last = b->actionSelect;
    }
    return seen;
  }
};

// Expected values for one difficulty, filled by position; turret is the damage he keeps for the
// turrets he drops.
struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, bullet, turret;
};

class KakyoinBossSetUp : public KakyoinBossStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(KakyoinBossSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIKakyoin* b = Boss();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->MaximumHP, c.hp);
  EXPECT_EQ(b->gunnerBullet->damage, c.bullet);
  EXPECT_EQ(b->jumpJumpDmg, c.turret);
  EXPECT_TRUE(b->thirdDmg);
  EXPECT_FLOAT_EQ(b->moveSpeed, 8.f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, KakyoinBossSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 5, 5},
                                           SetUpCase{"Hard", 1, 1600, 10, 10},
                                           // 2.5 rounds to the even 2
                                           SetUpCase{"Easy", 2, 400, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KakyoinBossStage, TheFightOpensWithAShotAndCyclesHopJumpAndTurretDrop) {
  Play();
  AIKakyoin* b = Boss();
  ASSERT_EQ(b->actionSelect, -1);
  WakeBoss();
  std::vector<int> seen;
  if (b->actionSelect >= 0) seen.push_back(b->actionSelect);  // chosen as the intro ended
  // Asks only for what is still missing from five. If the opening 0 was already noted, four more
  // are awaited: 1, 2, 3 and 0.
  for (int c : Choices(60, 5 - seen.size())) seen.push_back(c);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(b->currentState, 0);
}

TEST_F(KakyoinBossStage, HalfHealthExactlyIsNotYetTheSecondPhase) {
  Play();
  WakeBoss();
  AIKakyoin* b = Boss();
  // Exactly half of 800. The second phase begins strictly below it, so the spray, choice 4, must
  // not turn up in the next three choices.
  b->CurrentHP = 400;
  for (int c : Choices(20, 3)) EXPECT_NE(c, 4);
  EXPECT_EQ(b->currentState, 0);
}

TEST_F(KakyoinBossStage, TheFirstDecisionBelowHalfIsTheSprayAndAShotFollowsIt) {
  Play();
  WakeBoss();
  AIKakyoin* b = Boss();
  // Somewhere in the middle of the cycle.
  for (int f = 0; f < 30 * 50 && b->actionSelect != 1; ++f) rt->StepFrames(1);
  ASSERT_EQ(b->actionSelect, 1);
  // After 1 the cycle would go on with 2. At 399 the spray cuts in instead, and the cycle then
  // starts over from 0 rather than resuming. The cleared spellEnable shows that the spray has been
  // used up.
  b->CurrentHP = 399;
  EXPECT_EQ(Choices(20, 2), (std::vector<int>{4, 0}));
  EXPECT_EQ(b->currentState, 1);
  EXPECT_FALSE(b->spellEnable);
}

// Facing right the spray leaves at -1 to 4 degrees; facing left, mirrored.
TEST_F(KakyoinBossStage, SprayShotsLeaveAtWholeDegreesFromMinusOneToFour) {
  Play();
  AIKakyoin* b = Boss();
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    b->isFacingRight = right;
    // Writing the flag alone is not enough for the test: this call applies the new facing before
    // the shots are fired.
    b->ResetDirection();
    std::set<int> angles;
    // The angle is drawn anew for each shot. If all six are equally likely, 120 shots miss one of
    // them about twice in a billion runs, so demanding the full set is reliable.
    for (int i = 0; i < 120; ++i) {
      b->AnimSpell();
      eng::Object* shot = b->gunnerBullet->go.get();
      ASSERT_NE(shot, nullptr);
      const float z = shot->transform().eulerAngles().z;
      EXPECT_FLOAT_EQ(z, std::round(z));
      const int a = static_cast<int>(std::lround(z));
      // 359 becomes -1, while the left-facing angles stay as they are. Mirroring takes an angle
      // from 180, so -1 to 4 becomes 181 down to 176.
      angles.insert(a > 270 ? a - 360 : a);  // the transform keeps 0 to 360
      shot->SetActive(false);
    }
    const std::set<int> want =
        right ? std::set<int>{-1, 0, 1, 2, 3, 4} : std::set<int>{176, 177, 178, 179, 180, 181};
    EXPECT_EQ(angles, want);
  }
}

TEST_F(KakyoinBossStage, EachDropEventReleasesOneTurretWithHisBulletsAndHalfHisAttack) {
  // Two difficulties, so that a turret damage fixed at the Normal value would be noticed.
  for (int difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    Play(difficulty);
    AIKakyoin* b = Boss();
    b->transform().SetPosition(eng::Vec3(15.f, 7.f, 0.f));
    for (int drop = 1; drop <= 2; ++drop) {
      b->AnimJumpJump();
      // Holds the turret released last, so it has to be read after each cue.
      eng::Object* turret = b->go.get();
      ASSERT_NE(turret, nullptr);
      EXPECT_TRUE(turret->IsActiveSelf());
      EXPECT_EQ(turret->transform().position(), b->pollerEmerald->transform().position());
      KakyoinEmerald* k = turret->Get<KakyoinEmerald>();
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->gunnerVelocity->damage, b->thirdArcAtk / 2);
      // The turret fires from the boss's own bullet pool, not from one of its own.
      EXPECT_EQ(k->gunnerVelocity->objectPooler.get(), b->pollerBullet.get());
      // The first turret is still active at the second drop, so the count must follow the number
      // of cues: 1, then 2.
      int active = 0;
      for (KakyoinEmerald* e : eng::FindAll<KakyoinEmerald>()) active += e->object().IsActiveSelf();
      EXPECT_EQ(active, drop);
    }
  }
}

TEST_F(KakyoinBossStage, HisDeathWinsTheStageWithHisLineAndKnocksHimBack) {
  Play();
  AIKakyoin* b = Boss();
  WakeBoss();
  // A blow of exactly his remaining health, through the normal damage path, so that the knockback
  // is tested along with the win.
  b->GetDamage(Player()->Position2D(), b->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(52)->text);
  EXPECT_TRUE(b->isKnockbacking);
}

TEST_F(KakyoinBossStage, ThePlayersDeathPutsHimInHisPoseOnTheGround) {
  Play();
  WakeBoss();
  AIKakyoin* b = Boss();
  // Waits up to 40 seconds for a jump to carry him at least 1 above his starting height. Killing
  // the player while he stands would not show that the pose brings him down.
  for (int f = 0; f < 40 * 50 && b->Position2D().y < b->initPosition.y + 1.f; ++f) rt->StepFrames(1);
  ASSERT_GT(b->Position2D().y, b->initPosition.y + 1.f) << "never caught in the air";
  // Noted before the player dies, since the pose must keep the side he was facing.
  const bool facing = b->isFacingRight;
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(b), "Victory");
  EXPECT_EQ(b->isFacingRight, facing);
  EXPECT_FLOAT_EQ(b->Position2D().y, b->initPosition.y);
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(53)->text);
}

}  // namespace
}  // namespace test
