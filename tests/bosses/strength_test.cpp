// The leaping boss in its own stage: truncated damages, its four-move cycle, the chaser and ambush
// from half health, the fan's drop and sweep, the dive that is skipped when it faces away, and the
// stage ending with its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/story/ai_strength.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class StrengthStage : public StageFight<AIStrength, 4> {
 protected:
  // The choices as they are made, from the next one on.
  std::vector<int> Choices(AIStrength* s, int seconds, size_t want) {
    std::vector<int> seen;
    int last = s->actionSelect;
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      if (s->actionSelect != last) seen.push_back(last = s->actionSelect);
    }
    return seen;
  }
  AIStrengthHanger* Hanger() { return eng::FindFirst<AIStrengthHanger>(); }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, hit;  // every damage of the fight is the same truncated product
};

class StrengthSetUp : public StrengthStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(StrengthSetUp, HealthAndTruncatedDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIStrength* s = Boss();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->MaximumHP, c.hp);
  EXPECT_EQ(s->attackDamager->damage, c.hit);
  EXPECT_EQ(s->attackDamager->type, 1);
  EXPECT_EQ(s->jumpAttackDmg, c.hit);
  EXPECT_FLOAT_EQ(s->moveSpeed, 8.f);
  s->AnimSpell();  // the chaser, made early to read its set-up
  ASSERT_NE(Hanger(), nullptr);
  EXPECT_EQ(Hanger()->MaximumHP, c.hp * 5 / 4);
  EXPECT_EQ(Hanger()->damager->damage, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, StrengthSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 15}, SetUpCase{"Hard", 1, 1600, 30},
                                           SetUpCase{"Easy", 2, 400, 7}),  // 7.5 is cut to 7
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrengthStage, TheCycleIsAttackBoundFanRopeFromTheFirstDecision) {
  Play();
  AIStrength* s = Boss();
  WakeBoss();
  EXPECT_EQ(s->CurrentHP, 800);
  // The first choice may already be made in the frame that ends the intro.
  std::vector<int> seen;
  if (s->actionSelect != -1) seen.push_back(s->actionSelect);
  for (int c : Choices(s, 60, 6 - seen.size())) seen.push_back(c);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(s->currentState, 0);
  EXPECT_EQ(Hanger(), nullptr);
  // The fan and the rope were made once each and are kept for the next throws.
  EXPECT_TRUE(s->strengthFan);
  EXPECT_TRUE(s->rope);
}

TEST_F(StrengthStage, HalfHealthExactlyKeepsTheFirstPhaseAndBelowItCallsTheChaserThenAmbushes) {
  Play();
  AIStrength* s = Boss();
  WakeBoss();
  s->CurrentHP = 400;
  Choices(s, 20, 2);
  EXPECT_EQ(s->currentState, 0);
  s->CurrentHP = 399;
  std::vector<int> next = Choices(s, 20, 2);
  EXPECT_EQ(next, (std::vector<int>{4, 0}));
  EXPECT_EQ(s->currentState, 1);
  AIStrengthHanger* h = Hanger();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(s->hanger.get(), h);
  EXPECT_FALSE(h->sleep);
  // The second-phase attack drops in 8 beside the player, 6 up, towards the middle.
  for (int f = 0; f < 100 && State(s) != "Attack"; ++f) rt->StepFrames(1);
  ASSERT_EQ(State(s), "Attack");
  const float playerX = Player()->Position2D().x;
  const float fromX = s->Position2D().x;
  EXPECT_NEAR(std::fabs(fromX - playerX), 8.f, 0.5f);
  EXPECT_EQ(fromX<playerX, playerX> s->midPx);
  EXPECT_EQ(s->currentAction, AI::Action::attack);
  EXPECT_EQ(s->actionStep, 1);
}

TEST_F(StrengthStage, TheAmbushSideFlipsOnlyStrictlyRightOfTheMiddle) {
  Play();
  AIStrength* s = Boss();
  s->AlertTarget = &Player()->object();
  struct Row {
    float playerX, bossX;
  };
  for (const Row& r : {Row{12.5f, 20.5f}, Row{12.6f, 4.6f}, Row{3.f, 11.f}}) {
    SCOPED_TRACE(r.playerX);
    Player()->transform().SetPosition(eng::Vec3(r.playerX, 4.f, 0.f));
    s->AnimAttack1Move();
    EXPECT_FLOAT_EQ(s->Position2D().x, r.bossX);
    EXPECT_FLOAT_EQ(s->Position2D().y, 10.f);
    EXPECT_EQ(s->isFacingRight, r.bossX < r.playerX);
  }
}

// At the top of the first-phase leap: a dive onto the player, a short hop 5 on when the player is
// closer than 3, and no strike at all when the boss faces away.
TEST_F(StrengthStage, TheLeapDivesOnlyWhenItFacesThePlayer) {
  Play();
  AIStrength* s = Boss();
  eng::FindFirst<TTCutscene>()->alreadyTriggered = true;  // the player is moved about by hand
  s->AlertTarget = &Player()->object();
  struct Row {
    float playerX;
    int step;
    float toX;
    bool strikes;
  };
  for (const Row& r : {Row{16.f, 1, 16.f, true}, Row{11.5f, 1, 15.f, true}, Row{7.f, 2, 13.f, false}}) {
    SCOPED_TRACE(r.playerX);
    s->transform().SetPosition(eng::Vec3(10.f, 10.f, 0.f));
    s->isFacingRight = true;
    s->currentAction = AI::Action::attack;
    s->actionStep = 0;
    s->actionPoint = {10.f, 10.f};
    s->jumpDataIsNotSet = true;
    s->animator->Play("Fall");
    rt->StepFrames(1);
    s->transform().SetPosition(eng::Vec3(10.f, 10.f, 0.f));
    Player()->transform().SetPosition(eng::Vec3(r.playerX, 4.f, 0.f));
    s->UpdateAction();
    EXPECT_EQ(s->actionStep, r.step);
    EXPECT_FLOAT_EQ(s->actionPoint.x, r.toX);
    EXPECT_FLOAT_EQ(s->actionPoint.y, 4.f);
    rt->StepFrames(1);
    EXPECT_EQ(State(s) == "Attack", r.strikes) << State(s);
  }
}

TEST_F(StrengthStage, TheFanDropsThenSweepsTowardsThePlayerAndARethrowRestartsTheSameFan) {
  Play();
  AIStrength* s = Boss();
  s->AlertTarget = &Player()->object();
  Player()->transform().SetPosition(eng::Vec3(2.f, 4.f, 0.f));
  s->transform().SetPosition(eng::Vec3(20.f, 10.f, 0.f));
  s->AnimJumpAttackSummon();
  AIStrengthFan* fan = s->strengthFan.get();
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->damager->damage, 15);
  EXPECT_EQ(fan->step, 0);
  EXPECT_EQ(fan->traget0, eng::Vec2(20.f, 4.f));
  rt->StepSeconds(0.4f);
  // Half-way down, thrown again from elsewhere: the same fan starts over from the new point.
  s->transform().SetPosition(eng::Vec3(16.f, 9.f, 0.f));
  s->AnimJumpAttackSummon();
  EXPECT_EQ(s->strengthFan.get(), fan);
  EXPECT_EQ(fan->step, 0);
  EXPECT_FLOAT_EQ(fan->transform().position().x, 16.f);
  EXPECT_FLOAT_EQ(fan->transform().position().y, 12.f);
  for (int f = 0; f < 100 && fan->step == 0; ++f) rt->StepFrames(1);
  ASSERT_EQ(fan->step, 1);
  EXPECT_EQ(fan->traget1, eng::Vec2(16.f - 27.f, 3.f));
  int frames = 0;
  for (; frames < 200 && fan->object().IsActiveSelf(); ++frames) rt->StepFrames(1);
  EXPECT_FALSE(fan->object().IsActiveSelf());
  EXPECT_LE(std::fabs(fan->transform().position().x - fan->traget1.x), 1.f);
  EXPECT_GT(frames, 100);  // 26 units at 12 a second
}

TEST_F(StrengthStage, TheRopeSpringsWhereThePlayerStoodAtTheWarning) {
  Play();
  AIStrength* s = Boss();
  s->AlertTarget = &Player()->object();
  Player()->transform().SetPosition(eng::Vec3(6.f, 5.f, 0.f));
  s->AnimJumpJumpWarning();
  Player()->transform().SetPosition(eng::Vec3(9.f, 5.f, 0.f));
  s->AnimJumpJumpSummon();
  ASSERT_TRUE(s->rope);
  EXPECT_EQ(s->jumpJumpV2[0], eng::Vec2(6.f, 4.f));
  EXPECT_FLOAT_EQ(s->rope->transform().position().x, 6.f);
  EXPECT_EQ(s->rope->Get<DamagerSetDmg>()->damager->damage, 15);
  rt->StepSeconds(0.7f);
  EXPECT_FALSE(s->rope->IsActiveSelf());  // gone by itself
  Player()->transform().SetPosition(eng::Vec3(11.f, 5.f, 0.f));
  eng::Object* first = s->rope.get();
  s->AnimJumpJumpWarning();
  s->AnimJumpJumpSummon();
  EXPECT_EQ(s->rope.get(), first);
  EXPECT_TRUE(first->IsActiveSelf());
  EXPECT_FLOAT_EQ(first->transform().position().x, 11.f);
}

TEST_F(StrengthStage, TheChaserStrikesAsSoonAsItMovesThenEverySixSeconds) {
  Play();
  AIStrength* s = Boss();
  WakeBoss();
  s->AnimSpell();
  AIStrengthHanger* h = Hanger();
  ASSERT_NE(h, nullptr);
  std::vector<int> strikes;
  std::string last;
  for (int f = 0; f < 13 * 50; ++f) {
    rt->StepFrames(1);
    const std::string st = State(h);
    if (st == "Attack" && last != "Attack") strikes.push_back(f);
    last = st;
  }
  ASSERT_EQ(strikes.size(), 3u);
  EXPECT_LE(strikes[0], 3);
  EXPECT_NEAR(strikes[1] - strikes[0], 300, 2);
  EXPECT_NEAR(strikes[2] - strikes[1], 300, 2);
  EXPECT_NEAR(h->Position2D().y, 13.5f, 1e-4f);  // it keeps its height
}

TEST_F(StrengthStage, ItsDeathWinsTheStageAndTakesTheChaserAlong) {
  Play();
  AIStrength* s = Boss();
  WakeBoss();
  s->AnimSpell();
  ASSERT_NE(Hanger(), nullptr);
  s->transform().SetPosition(eng::Vec3(14.f, 9.f, 0.f));
  s->GetDamage(Player()->Position2D(), s->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_EQ(s->CurrentHP, 0);
  EXPECT_FALSE(s->hanger->object().IsActiveSelf());
  EXPECT_FLOAT_EQ(s->Position2D().x, 14.f);
  EXPECT_FLOAT_EQ(s->Position2D().y, 4.f);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(State(s), "Death");
}

TEST_F(StrengthStage, ThePlayersDeathLeavesItFighting) {
  Play();
  AIStrength* s = Boss();
  WakeBoss();
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_NE(State(s), "Victory");
  EXPECT_EQ(Choices(s, 20, 2).size(), 2u);
}

}  // namespace
}  // namespace test
