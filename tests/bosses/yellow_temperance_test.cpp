// The liquid boss in his own stage: set-up by difficulty, the hop-and-rush cycle, the half-health
// spell with its shield and lobs, the high pass that rains puddles, and his death ending the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/story/ai_yellow_temperance.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/random.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class YellowStage : public StageFight<AIYellowTemperance, 6> {
 protected:
  // Actions as they start, without repeats of the same state.
  std::vector<std::string> Watch(AIYellowTemperance* a, int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(a);  // only actions that start from now on
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(a);
      if (s != last && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  static int ActivePuddles(SimpleObjectPooler* pool) {
    int n = 0;
    for (eng::Object* o : pool->GetWaitingPool()->children())
      if (o->IsActiveSelf()) ++n;
    return n;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, shot, rush, drop, lob, liquid;
};

class YellowSetUp : public YellowStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(YellowSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIYellowTemperance* a = Boss();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MaximumHP, c.hp);
  EXPECT_EQ(a->gunnerAttack->damage, c.shot);
  EXPECT_EQ(a->moveAttackDamager->damage, c.rush);
  EXPECT_EQ(a->moveAttackDamager->PlayerGetDamageCtrlFalseDur, HurtDur::hard);
  EXPECT_EQ(a->gunnerJumpAttack->damage, c.drop);
  EXPECT_EQ(a->gunnerSpell->damage, c.lob);
  EXPECT_EQ(a->liquidDmg, c.liquid);
  EXPECT_FLOAT_EQ(a->moveSpeed, 8.f);
  EXPECT_FALSE(a->thirdDmg);  // he is never knocked back
  EXPECT_EQ(a->_currentShield.get(), a->yellowTemperanceShield.get());
  EXPECT_FALSE(a->yellowTemperanceShield->IsActive());  // bound, not raised
}

INSTANTIATE_TEST_SUITE_P(Difficulties, YellowSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 10, 20, 10, 10, 10},
                                           SetUpCase{"Hard", 1, 1600, 20, 40, 20, 20, 20},
                                           SetUpCase{"Easy", 2, 400, 5, 10, 5, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YellowStage, HeWakesOnTheTriggerAndHopsThenRushesInTurn) {
  Play();
  AIYellowTemperance* a = Boss();
  ASSERT_NE(a, nullptr);
  DialogueBox* box = eng::FindFirst<DialogueBox>();
  WakeBoss();
  EXPECT_EQ(box->text, DialogueBox::Line(42)->text);  // character 0's own intro line
  EXPECT_TRUE(a->DecAction);
  EXPECT_EQ(Watch(a, 40, 5),
            (std::vector<std::string>{"Attack", "MoveAttack", "Attack", "MoveAttack", "Attack"}));
  EXPECT_EQ(a->currentState, 0);
}

TEST_F(YellowStage, HalfHealthExactlyIsNotYetTheSpell) {
  Play();
  AIYellowTemperance* a = Boss();
  WakeBoss();
  a->CurrentHP = 400;
  for (const std::string& s : Watch(a, 12, 3)) EXPECT_NE(s, "Spell");
  EXPECT_EQ(a->currentState, 0);
}

TEST_F(YellowStage, BelowHalfHeRaisesAFifthOfHisHealthAsShieldThenMakesTheHighPass) {
  Play();
  AIYellowTemperance* a = Boss();
  WakeBoss();
  a->CurrentHP = 399;
  // The hop he started on waking ends first; his next decision is the spell.
  const std::vector<std::string> seen = Watch(a, 12, 2);
  ASSERT_EQ(seen, (std::vector<std::string>{"Attack", "Spell"}));
  EXPECT_EQ(a->currentState, 1);
  EXPECT_TRUE(a->spellEnable);  // the spell itself does not close the gate
  rt->StepSeconds(0.3f);
  YellowTemperanceShield* shield = a->yellowTemperanceShield.get();
  EXPECT_TRUE(shield->IsActive());
  EXPECT_EQ(shield->maxShieldValue, 160);
  // The next action is the pass high across the arena, which rains puddles.
  ASSERT_EQ(Watch(a, 12, 1), std::vector<std::string>{"JumpAttack"});
  EXPECT_FALSE(a->spellEnable);
  EXPECT_FLOAT_EQ(a->Position2D().x, -2.f);
  EXPECT_FLOAT_EQ(a->Position2D().y, 10.f);
  rt->StepSeconds(2.5f);
  EXPECT_GT(ActivePuddles(a->poolerJumpAttack.get()), 0);
  for (eng::Object* p : a->poolerJumpAttack->GetWaitingPool()->children())
    if (p->IsActiveSelf()) {
      const float y = p->transform().position().y;  // on top of the floor or of a ledge
      EXPECT_TRUE(std::fabs(y - 3.f) < 0.01f || std::fabs(y - 7.5f) < 0.01f) << y;
      EXPECT_EQ(p->Get<Damager>()->damage, a->liquidDmg);
    }
  EXPECT_EQ(a->CurrentHP, 399);
}

TEST_F(YellowStage, BreakingTheShieldSendsHimToIdleAtOnce) {
  Play();
  AIYellowTemperance* a = Boss();
  WakeBoss();
  a->AnimSpellEnter();
  ASSERT_EQ(a->yellowTemperanceShield->currentShieldValue, 160);
  a->PlayMoveAttack();
  rt->StepFrames(1);
  const int hp = a->CurrentHP;
  a->GetDamage(Player()->Position2D(), 159, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               false);
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentHP, hp);
  EXPECT_EQ(State(a), "MoveAttack");
  a->GetDamage(Player()->Position2D(), 5, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               false);
  EXPECT_EQ(a->CurrentHP, hp - 4);  // what the last shield point did not take
  rt->StepFrames(1);
  EXPECT_FALSE(a->yellowTemperanceShield->IsActive());
  EXPECT_NE(State(a), "MoveAttack");  // idle, and the decision there has already moved on
}

TEST(YellowTemperanceSpell, TheLobSteepensTheCloserThePlayerStands) {
  struct Row {
    float dx;
    int lo, hi;  // inclusive
  };
  eng::Random::Seed(3);
  for (const Row& r : {Row{0.f, 80, 89}, Row{3.99f, 80, 89}, Row{4.f, 70, 79}, Row{6.99f, 70, 79},
                       Row{7.f, 50, 69}, Row{9.99f, 50, 69}, Row{10.f, 40, 49}, Row{20.f, 40, 49}}) {
    SCOPED_TRACE(r.dx);
    for (int i = 0; i < 40; ++i) {
      const int angle = AIYellowTemperance::SpellAngle(r.dx);
      EXPECT_GE(angle, r.lo);
      EXPECT_LE(angle, r.hi);
    }
  }
}

TEST_F(YellowStage, ALandingDropLeavesThePuddleOfItsKind) {
  Play();
  AIYellowTemperance* a = Boss();
  struct Row {
    int kind;
    SimpleObjectPooler* pool;
    int damage;
  };
  for (const Row& r : {Row{0, a->poolerJumpAttack.get(), a->liquidDmg}, Row{1, a->poolerSpell.get(), 10}}) {
    SCOPED_TRACE(r.kind);
    YellowTemperanceLiquid::onBomb.Raise(eng::Vec2(6.f, 3.f), r.kind);
    ASSERT_NE(a->bombGo.get(), nullptr);
    EXPECT_EQ(eng::Vec2(a->bombGo->transform().position()), eng::Vec2(6.f, 3.f));
    EXPECT_TRUE(a->bombGo->IsActiveSelf());
    EXPECT_EQ(a->bombGo->Get<Damager>()->damage, r.damage);
    EXPECT_EQ(ActivePuddles(r.pool), 1);
  }
  // A real lob at the player lands and is answered with a spell puddle where it touched down.
  a->AlertTarget = &Player()->object();
  Player()->transform().SetPosition(eng::Vec3(14.f, 4.f, 0.f));
  a->AnimSpell();
  rt->StepSeconds(3.f);
  EXPECT_GE(ActivePuddles(a->poolerSpell.get()), 1);
}

TEST_F(YellowStage, HisDeathWinsTheStageAndPutsHimBackOnTheGround) {
  Play();
  AIYellowTemperance* a = Boss();
  WakeBoss();
  a->transform().SetPosition(eng::Vec3(15.f, 9.f, 0.f));
  a->GetDamage(Player()->Position2D(), a->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_EQ(a->CurrentHP, 0);
  EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(State(a), "Death");
}

}  // namespace
}  // namespace test
