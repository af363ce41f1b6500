// The doll boss in its own stage: its set-up, the wait for a first hurt and the swap with its
// puppet, the cycle, the bottle throws and the oil they leave, the strike on every puddle, and how
// the fight ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_ebony_devil.h"
#include "core/bullet.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class EbonyStage : public StageFight<AIEbonyDevil, 5> {
 protected:
  // The choices as they are made, from the next one on.
  std::vector<int> Choices(AIEbonyDevil* e, int seconds, size_t want) {
    std::vector<int> seen;
    int last = e->actionSelect;
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      if (e->actionSelect != last) seen.push_back(last = e->actionSelect);
    }
    return seen;
  }
  // Woken, hurt once and back in the puppet's place.
  AIEbonyDevil* Awake() {
    AIEbonyDevil* e = Boss();
    WakeBoss();
    e->UpdateHP(-1);
    for (int f = 0; f < 20 * 50 && e->currentState == 0; ++f) rt->StepFrames(1);
    rt->StepFrames(25);  // the rise
    return e;
  }
  static size_t Puddles() { return eng::FindAll<AIEbonyDevilOil>().size(); }
  void Hurt(AIEbonyDevil* e, int hp) {
    e->CurrentHP = hp;
    e->UpdateHP(0);
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, melee, bottle;
};

class EbonySetUp : public EbonyStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(EbonySetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIEbonyDevil* e = Boss();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->MaximumHP, c.hp);
  EXPECT_EQ(e->attackDamager->damage, c.melee);
  EXPECT_EQ(e->moveAttackDamager->damage, c.melee);
  EXPECT_EQ(e->jumpAttackDamager->damage, c.melee);
  EXPECT_EQ(e->jumpJumpGunner->damage, c.bottle);
  EXPECT_FLOAT_EQ(e->upheavalExecutor->dur, 0.15f);
  EXPECT_FLOAT_EQ(e->upheavalExecutor->moveSpeedMult, 0.5f);
  EXPECT_FALSE(e->thirdDmg);
  ASSERT_TRUE(e->puppet);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EbonySetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 15, 10},
                                           SetUpCase{"Hard", 1, 1600, 30, 20},
                                           SetUpCase{"Easy", 2, 400, 8, 5}),  // 7.5 rounds to the even 8
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EbonyStage, UnhurtItNeverStartsFighting) {
  Play();
  AIEbonyDevil* e = Boss();
  WakeBoss();
  rt->StepSeconds(10.f);
  EXPECT_EQ(e->currentState, 0);
  EXPECT_EQ(e->currentAction, AI::Action::none);
  EXPECT_FLOAT_EQ(e->Position2D().x, 22.5f);
}

TEST_F(EbonyStage, AFirstHurtSendsItOffTheRightEdgeAndBackAsThePuppet) {
  Play();
  AIEbonyDevil* e = Boss();
  WakeBoss();
  const eng::Vec3 puppetAt = e->puppet->transform().position();
  e->UpdateHP(-1);
  float furthest = 0.f;
  for (int f = 0; f < 20 * 50 && e->currentState == 0; ++f) {
    rt->StepFrames(1);
    if (e->currentState == 0) {
      furthest = std::max(furthest, e->Position2D().x);
      EXPECT_FALSE(e->isFacingRight);  // it backs off facing the left
    }
  }
  EXPECT_NEAR(furthest, 30.f, 8.f / 50.f + 1e-4f);  // the edge is reached in the frame of the swap
  EXPECT_EQ(e->currentState, 1);
  EXPECT_TRUE(e->thirdDmg);
  EXPECT_FALSE(e->puppet);
  EXPECT_FLOAT_EQ(e->Position2D().x, puppetAt.x);
  EXPECT_FLOAT_EQ(e->animator->GetFloat("State"), 1.f);
  rt->StepFrames(2);
  EXPECT_EQ(State(e), "Rise");
}

TEST_F(EbonyStage, TheCycleIsHopInLeapAndHopBack) {
  Play();
  AIEbonyDevil* e = Awake();
  std::vector<int> seen;
  if (e->actionSelect != 5) seen.push_back(e->actionSelect);  // the first choice may come in the rise
  for (int c : Choices(e, 40, 5 - seen.size())) seen.push_back(c);
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 0, 2}));
  EXPECT_EQ(e->currentState, 1);
}

TEST_F(EbonyStage, BelowEightyPercentItThrowsFourBottlesFromTheMiddleThatLeaveOil) {
  Play();
  AIEbonyDevil* e = Awake();
  Hurt(e, 640);  // exactly 80 %: not yet
  Choices(e, 10, 1);
  EXPECT_EQ(e->currentState, 1);
  Hurt(e, 639);
  std::vector<int> angles;
  std::vector<bool> facing;
  int lastTimes = 0;
  for (int f = 0; f < 30 * 50 && Puddles() < 4; ++f) {
    rt->StepFrames(1);
    if (e->jumpJumpTimes != lastTimes) {
      lastTimes = e->jumpJumpTimes;
      angles.push_back(e->jumpJumpGunner->shootAngle);
      facing.push_back(e->isFacingRight);
      EXPECT_NEAR(e->Position2D().x, 12.5f, 2.f);
    }
  }
  EXPECT_EQ(e->currentState, 2);
  EXPECT_EQ(angles, (std::vector<int>{40, 80, 40, 80}));
  EXPECT_EQ(facing, (std::vector<bool>{false, false, true, true}));
  ASSERT_EQ(Puddles(), 4u);
  int left = 0;
  for (AIEbonyDevilOil* o : eng::FindAll<AIEbonyDevilOil>()) {
    left += o->transform().position().x < 12.5f;
    EXPECT_NEAR(o->transform().position().y, 3.f, 0.05f);  // on the floor's top
  }
  EXPECT_EQ(left, 2);
  // Then the cycle again, and no more throwing.
  EXPECT_EQ(Choices(e, 20, 1).size(), 1u);
  EXPECT_NE(e->actionSelect, 3);
  EXPECT_EQ(e->jumpJumpTimes, 4);
}

TEST_F(EbonyStage, BelowHalfTheSpellStrikesEveryPuddleOnceAndLeavesThemAll) {
  Play();
  AIEbonyDevil* e = Awake();
  // An older puddle by the wall counts as much as the thrown ones.
  e->Landed({-2.f, 3.f});
  Hurt(e, 639);
  for (int f = 0; f < 30 * 50 && Puddles() < 5; ++f) rt->StepFrames(1);
  ASSERT_EQ(Puddles(), 5u);
  Hurt(e, 399);
  for (int f = 0; f < 30 * 50 && e->jumpJumpTimes < 5; ++f) rt->StepFrames(1);
  ASSERT_EQ(e->jumpJumpTimes, 5);
  EXPECT_EQ(e->currentState, 3);
  EXPECT_FALSE(e->spellEnable);
  std::vector<eng::Vec3> strikes;
  for (Bullet* b : eng::FindAll<Bullet>()) {  // the bottles are all down: only strikes are out
    Damager* d = b->object().GetInChildren<Damager>();
    ASSERT_NE(d, nullptr);
    strikes.push_back(b->transform().position());
    EXPECT_EQ(d->damage, 3);
    EXPECT_EQ(d->PlayerGetDamageCtrlFalseDur, HurtDur::light);
  }
  EXPECT_EQ(strikes.size(), 5u);
  EXPECT_EQ(Puddles(), 5u);
  for (AIEbonyDevilOil* o : eng::FindAll<AIEbonyDevilOil>()) {
    bool struck = false;
    for (const eng::Vec3& s : strikes) struck |= s == o->transform().position();
    EXPECT_TRUE(struck);
  }
  // Spent for good: the gate opening again brings back only the cycle.
  rt->StepSeconds(11.f);
  EXPECT_EQ(e->jumpJumpTimes, 5);
}

TEST_F(EbonyStage, OilHalvesThePlayersSpeedUnlessHeIsImmune) {
  Play();
  AIEbonyDevil* e = Boss();
  PlayerControl* p = Player();
  const float normal = p->initMoveSpeed;
  for (bool immune : {false, true}) {
    SCOPED_TRACE(immune);
    p->debuffImmunity = immune;
    const eng::Vec2 at = p->Position2D();
    e->Landed({at.x, at.y - 1.f});
    rt->StepFrames(3);
    EXPECT_FLOAT_EQ(p->moveSpeed, immune ? normal : normal * 0.5f);
    EXPECT_EQ(p->CurrentHP, p->MaximumHP);  // the oil itself does no harm
    // Standing in it keeps the slow going past its own 0.15 s.
    rt->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(p->moveSpeed, immune ? normal : normal * 0.5f);
    p->transform().SetPosition(eng::Vec3(at.x + 8.f, at.y, 0.f));
    rt->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(p->moveSpeed, normal);
  }
}

TEST_F(EbonyStage, KilledBeforeTheSwapItIsNotKnockedBackAndTheStageIsWon) {
  Play();
  AIEbonyDevil* e = Boss();
  WakeBoss();
  e->GetDamage(Player()->Position2D(), e->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepSeconds(1.f);
  EXPECT_EQ(e->CurrentHP, 0);
  EXPECT_FALSE(e->isKnockbacking);
  EXPECT_FLOAT_EQ(e->Position2D().x, 22.5f);
  EXPECT_EQ(State(e), "Death");
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

TEST_F(EbonyStage, KilledAfterTheSwapItFliesBack) {
  Play();
  AIEbonyDevil* e = Awake();
  e->GetDamage(Player()->Position2D(), e->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(3);
  EXPECT_TRUE(e->isKnockbacking);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

TEST_F(EbonyStage, ThePlayersDeathBringsThePoseAtItsHeight) {
  Play();
  AIEbonyDevil* e = Awake();
  for (int f = 0; f < 20 * 50 && e->Position2D().y < 5.f; ++f) rt->StepFrames(1);
  const float y = e->Position2D().y;
  ASSERT_GT(y, 5.f);
  Player()->KillInstant();
  rt->StepFrames(2);
  EXPECT_EQ(State(e), "Victory");
  EXPECT_EQ(e->currentAction, AI::Action::none);
  EXPECT_NEAR(e->Position2D().y, y, 0.5f);
}

}  // namespace
}  // namespace test
