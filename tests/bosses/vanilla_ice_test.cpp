// The stage-18 void boss: set-up by difficulty, the walk-in that moves his anchor, both cycles with
// the ascent before the charge, the phase change on the strict side of half health, the untouchable
// windows of his vanished moves, the sweep that breaks the six bricks strictly in order, his healing
// and his death ending the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/story/ai_vanilla_ice.h"
#include "core/damager.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class VanillaIceStage : public StageFight<AIVanillaIce, 18> {
 protected:
  // The choices he makes, in order, each time a new one is taken.
  std::vector<int> Choices(int seconds, size_t want) {
    std::vector<int> seen;
    AIVanillaIce* a = Boss();
    int last = a->actionSelect;
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      if (a->actionSelect != last) seen.push_back(a->actionSelect);
      last = a->actionSelect;
    }
    return seen;
  }
  bool StepUntil(const std::string& state, int seconds = 20) {
    for (int f = 0; f < seconds * 50; ++f) {
      if (State(Boss()) == state) return true;
      rt->StepFrames(1);
    }
    return State(Boss()) == state;
  }
  bool BrickUp(int i) { return Boss()->brick[static_cast<size_t>(i)].get()->IsActiveSelf(); }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, punch, voidHit;
};
class VanillaIceSetUp : public VanillaIceStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(VanillaIceSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIVanillaIce* a = Boss();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MaximumHP, c.hp);
  EXPECT_EQ(a->attackDamager->damage, c.punch);
  EXPECT_EQ(a->spellDamager->damage, c.voidHit);
  EXPECT_EQ(a->_hpRegen, 5);
  EXPECT_FALSE(a->thirdDmg);
  for (int i = 0; i < AIVanillaIce::kBricks; ++i)
    EXPECT_NE(a->brick[static_cast<size_t>(i)].get(), nullptr) << i;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, VanillaIceSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 20, 25},
                                           SetUpCase{"Hard", 1, 2000, 40, 50},
                                           // 12.5 rounds to the even 12
                                           SetUpCase{"Easy", 2, 500, 10, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VanillaIceStage, HeWalksTenInDuringTheIntroAndIsAnchoredWhereHeStops) {
  Play();
  WakeBoss();
  EXPECT_EQ(Boss()->initPosition, eng::Vec2(16.f, 4.f));
}

TEST_F(VanillaIceStage, FirstPhaseAlternatesAttacksWithTheAscentFirstThenTheCharge) {
  Play();
  WakeBoss();
  using V = AIVanillaIce;
  EXPECT_EQ(Choices(60, 6),
            (std::vector<int>{V::kAttack, V::kAscent, V::kAttack, V::kCharge, V::kAttack, V::kAscent}));
  EXPECT_EQ(Boss()->currentState, 0);
}

TEST_F(VanillaIceStage, HalfHealthExactlyKeepsThePhaseOneLessStartsTheSweepAndTheDiveCycle) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  a->actionSelect = AIVanillaIce::kCharge;  // an attack is next either way
  a->CurrentHP = 500;
  a->AutoDecision();
  EXPECT_EQ(a->currentState, 0);
  EXPECT_EQ(a->actionSelect, AIVanillaIce::kAttack);
  a->currentAction = AI::Action::none;
  a->CurrentHP = 499;
  a->AutoDecision();
  EXPECT_EQ(a->currentState, 1);
  EXPECT_EQ(a->actionSelect, AIVanillaIce::kRoute);
  using V = AIVanillaIce;
  // The toggle was untouched in the first phase, so the ascent is the first vanishing move after it.
  EXPECT_EQ(Choices(90, 6),
            (std::vector<int>{V::kAttack, V::kDive, V::kAscent, V::kAttack, V::kDive, V::kCharge}));
  EXPECT_EQ(a->currentState, 1);
}

TEST_F(VanillaIceStage, WhileVanishedEveryHitIsRefusedFromEitherSide) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  EXPECT_TRUE(a->Damageable({a->Position2D().x + 2.f, 4.f}, 10));
  a->actionSelect = AIVanillaIce::kAttack;
  a->moveAttackOrJumpAttack = true;  // the charge is next
  ASSERT_TRUE(StepUntil("Spell"));
  EXPECT_FALSE(a->IsFireable());
  EXPECT_EQ(a->moveSpeed, AIVanillaIce::kVoidSpeed);
  for (float side : {-2.f, 2.f}) EXPECT_FALSE(a->Damageable({a->Position2D().x + side, 4.f}, 10)) << side;
  ASSERT_TRUE(StepUntil("Ground"));
  EXPECT_TRUE(a->Damageable({a->Position2D().x + 2.f, 4.f}, 10));
  EXPECT_TRUE(a->IsFireable());
  EXPECT_EQ(a->moveSpeed, 8.f);
}

TEST_F(VanillaIceStage, TheSweepBreaksTheSixBricksOnceEachInIndexOrder) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  a->CurrentHP = 400;  // well under half, whatever he heals before his first decision
  std::vector<int> order;
  for (int f = 0; f < 30 * 50 && State(a) != "Ground"; ++f) {
    rt->StepFrames(1);
    for (int i = 0; i < AIVanillaIce::kBricks; ++i)
      if (!BrickUp(i) && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  }
  ASSERT_EQ(State(a), "Ground");
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(a->curBrick, 6);
  EXPECT_EQ(a->Position2D(), eng::Vec2(12.5f, 4.f));
}

TEST_F(VanillaIceStage, ABrickPassedBeforeItsTurnStays) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  a->CurrentHP = 400;
  ASSERT_TRUE(StepUntil("Spell"));
  // Put him on the first arc, at brick 2, with brick 1 still standing.
  a->actionStep = 2;
  a->actionPoint = a->spellPoint[4];
  a->ReJumpTowards();
  a->curBrick = 1;
  a->transform().SetPosition(eng::Vec3(a->brickV2[2], 0.f));
  rt->StepFrames(1);
  EXPECT_TRUE(BrickUp(2));
  EXPECT_EQ(a->curBrick, 1);
  a->curBrick = 2;
  a->ReJumpTowards();
  a->transform().SetPosition(eng::Vec3(a->brickV2[2], 0.f));
  rt->StepFrames(1);
  EXPECT_FALSE(BrickUp(2));
  EXPECT_EQ(a->curBrick, 3);
}

TEST_F(VanillaIceStage, HeHealsFivePerSecondAndAPassedThresholdStaysPassed) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  a->currentState = 1;
  a->CurrentHP = 498;
  rt->StepSeconds(1.f);
  EXPECT_EQ(a->CurrentHP, 503);
  rt->StepSeconds(2.f);
  EXPECT_EQ(a->CurrentHP, 513);
  EXPECT_EQ(a->currentState, 1);
}

TEST_F(VanillaIceStage, ItsDeathWinsTheStageOnTheGroundLine) {
  Play();
  WakeBoss();
  AIVanillaIce* a = Boss();
  a->transform().SetPosition(eng::Vec3(10.f, 9.f, 0.f));
  a->GetDamage(Player()->Position2D(), a->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
}

}  // namespace
}  // namespace test
