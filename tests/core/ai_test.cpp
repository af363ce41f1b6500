#include <gtest/gtest.h>

#include <fstream>

#include "characters/player_control.h"
#include "core/ai_action_controller.h"
#include "core/ai_rogue.h"
#include "shell/data/options_sl.h"
#include "shell/stage/the_world_color_s.h"
#include "tests/core/combat_fixture.h"

namespace {

// An enemy whose stats come from the difficulty setting times a health multiplier.
struct ScaledEnemy : AI {
  float mult = 1;
  void Upgrade() override { ThirdUpgradeBasic(mult); }
};

ScaledEnemy* MakeScaledEnemy(int setting, float hpMult) {
  OptionsSL::SaveOptionsEnemyDiff(setting);
  eng::Object* o = eng::CreateObject("Scaled");
  o->SetActive(false);  // the multiplier is set before the creation hook runs Upgrade
  auto* s = o->Add<ScaledEnemy>();
  s->mult = hpMult;
  o->SetActive(true);
  return s;
}

// An enemy that walks at the player on every decision and counts its steps.
class Walker : public AI {
 public:
  int decisions = 0;
  int activeDecisions = 0;
  int steps = 0;
  int deaths = 0;
  void Upgrade() override { ThirdUpgradeBasic(1.5f); }
  void AutoDecision() override {
    ++decisions;
    if (!DecAction) return;
    ++activeDecisions;
    ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::move, Target::alertTarget, -1.f,
                                    Target::self, 0.f, 0, Action::move);
  }
  void UpdateAction() override {
    ++steps;
    if (currentAction == Action::move && StraightTowardsV2(actionPoint, 1.f, 0.1f)) {
      currentAction = Action::none;
      SetTriggerIdle();
    }
  }
  void Deathrattle() override { ++deaths; }
};

class Enemies : public test::Combat {
 protected:
  eng::Object* MakePlayer(eng::Vec2 pos) {
    eng::Object* p = eng::CreateObject("Player");
    p->SetTag("Player");
    p->transform().SetPosition(eng::Vec3(pos, 0.f));
    return p;
  }
};

TEST_F(Enemies, WakesAfterIntroDecidesOnStateEntryAndStepsEveryFrame) {
  MakePlayer({10, 0});
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  EXPECT_EQ(e->MaximumHP, 1500);
  EXPECT_EQ(e->thirdArcAtk, 10);
  rt->StepSeconds(1.f);
  EXPECT_FALSE(e->DecAction);  // asleep until woken
  EXPECT_EQ(e->steps, 0);
  EXPECT_GT(e->decisions, 0);  // its idle state asked, and it declined

  e->BossIntro();
  rt->StepSeconds(2.9f);
  EXPECT_FALSE(e->DecAction);
  EXPECT_EQ(e->activeDecisions, 0);
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(e->DecAction);

  // The idle state carries the decision: entering it again decides and starts the walk.
  rt->StepSeconds(0.6f);
  EXPECT_EQ(e->activeDecisions, 1);
  EXPECT_EQ(e->currentAction, AI::Action::move);
  EXPECT_EQ(e->animator->CurrentStateName(), "Move");
  int steps = e->steps;
  rt->StepFrames(10);
  EXPECT_EQ(e->steps, steps + 10);
  EXPECT_TRUE(e->isFacingRight);
  rt->StepSeconds(2.f);
  EXPECT_NEAR(e->transform().position().x, 9.f, 0.15f);  // stopped one unit short of the player
}

TEST_F(Enemies, ScalesWithTheEnemyDifficulty) {
  struct Row {
    int setting;
    float hpMult;
    int wantHP, wantAtk;
  };
  for (Row r : {Row{2, 1.5f, 750, 5}, Row{1, 0.25f, 500, 20}, Row{0, 1.f, 1000, 10}, Row{7, 1.f, 1000, 10}}) {
    ScaledEnemy* s = MakeScaledEnemy(r.setting, r.hpMult);
    EXPECT_EQ(s->MaximumHP, r.wantHP) << r.setting;
    EXPECT_EQ(s->CurrentHP, r.wantHP) << r.setting;
    EXPECT_EQ(s->thirdArcAtk, r.wantAtk) << r.setting;
  }
}

// The freeze timer: a longer freeze is never shortened, -1 holds with no countdown (and replaces
// one), a countdown started during an indefinite freeze runs out, and the enemy is let go one frame
// after its count hits zero.
struct FreezeCall {
  float at;  // seconds after the first call
  float dur;
};
struct FreezeCase {
  const char* name;
  std::vector<FreezeCall> calls;
  float wantRelease;  // seconds after the first call; -1: not within 5 s
};
void PrintTo(const FreezeCase& c, std::ostream* os) {
  *os << c.name;
}

class FreezeTimer : public test::Combat, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTimer, ReleasesWhenTheLongestCountdownRunsOut) {
  const FreezeCase& c = GetParam();
  struct Idler : AI {
    void Upgrade() override { MaximumHP = 100; }
  };
  auto* e = MakeFighter<Idler>("Idler", {0, 0});
  e->Rebirth();
  rt->StepFrames(2);
  ASSERT_TRUE(e->DecAction);
  const float dt = 0.02f;
  int released = -1;
  for (int f = 0; f < 250 && released < 0; ++f) {
    for (const FreezeCall& call : c.calls)
      if (eng::RoundToInt(call.at / dt) == f) e->actionController->CtrlFalse(call.dur);
    if (f == 0) {
      EXPECT_FALSE(e->DecAction);
      EXPECT_EQ(e->animator->speed(), 0.f);
    }
    rt->StepFrames(1);
    if (e->animator->speed() == 1.f) {
      released = f + 1;
      EXPECT_TRUE(e->DecAction);
      EXPECT_EQ(e->actionController->controlFalseTimer, -1.f);
    }
  }
  if (c.wantRelease < 0) {
    EXPECT_EQ(released, -1);
    EXPECT_EQ(e->actionController->controlFalseTimer, -1.f);
    e->CtrlTrue();  // released from elsewhere
    EXPECT_TRUE(e->DecAction);
  } else {
    int want = eng::RoundToInt(c.wantRelease / dt);
    EXPECT_GE(released, want);
    EXPECT_LE(released, want + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeTimer,
    ::testing::Values(FreezeCase{"shorterKeepsTheLonger", {{0, 2}, {0.5f, 1}}, 2.f},
                      FreezeCase{"longerExtends", {{0, 1}, {0.5f, 3}}, 3.5f},
                      FreezeCase{"indefiniteReplacesCountdown", {{0, 2}, {0.5f, -1}}, -1.f},
                      FreezeCase{"countdownEndsIndefinite", {{0, -1}, {0.2f, 0.5f}}, 0.7f},
                      FreezeCase{"zeroReleasesNextFrame", {{0, 0}}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The decision rhythm comes from the animation asset: each entry of a state carrying the decision
// behaviour decides once, other states never do, and a frozen animator enters nothing.
TEST_F(Enemies, DecidesOnEachEntryOfADecisionStateOnly) {
  std::ofstream(rt->assetsRoot() / "Animators" / "Thinker.json") << R"({
    "parameters": [{"name": "Death", "type": "trigger"}],
    "layers": [{
      "name": "Base", "defaultState": "Wait",
      "states": [
        {"name": "Wait", "length": 0.3, "transitions": [{"to": "Think", "exitTime": 1}]},
        {"name": "Think", "length": 0.2, "behaviours": ["AIAutoDecision"],
         "transitions": [{"to": "Wait", "exitTime": 1}]},
        {"name": "Death"}
      ],
      "transitions": [{"from": "Any", "to": "Death", "conditions": [{"trigger": "Death"}]}]
    }]
  })";
  struct Thinker : AI {
    std::vector<float> at;  // when each decision came
    std::vector<std::string> in;
    void Upgrade() override { MaximumHP = 100; }
    void AutoDecision() override {
      at.push_back(eng::Time::time());
      in.push_back(animator->CurrentStateName());
    }
  };
  eng::Object* o = eng::CreateObject("Thinker");
  o->SetActive(false);
  o->SetLayer(eng::Layers::NameToLayer("Player2"));
  o->Add<eng::Animator>("Thinker");
  auto* e = o->Add<Thinker>();
  o->SetActive(true);
  e->Rebirth();
  rt->StepSeconds(0.85f);  // Think entered at 0.3 and 0.8
  ASSERT_EQ(e->at.size(), 2u);
  EXPECT_NEAR(e->at[0], 0.3f, 0.03f);
  EXPECT_NEAR(e->at[1], 0.8f, 0.03f);
  EXPECT_EQ(e->in, (std::vector<std::string>{"Think", "Think"}));

  e->BeStun(1.f);  // frozen 0.05 s into Think
  rt->StepSeconds(1.2f);
  EXPECT_EQ(e->at.size(), 2u);
  rt->StepSeconds(0.35f);  // released at about 1.87: Think ends, Wait runs 0.3, Think again
  ASSERT_EQ(e->at.size(), 3u);
  EXPECT_NEAR(e->at[2], 2.32f, 0.05f);
}

// Enemy health from the difficulty: m x 1000 x hpMult in floats, halves to even.
struct EnemyHPCase {
  const char* name;
  int setting;
  float hpMult;
  int wantHP;
};
void PrintTo(const EnemyHPCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemyHPRounding : public test::Combat, public ::testing::WithParamInterface<EnemyHPCase> {};

TEST_P(EnemyHPRounding, HalvesGoToEven) {
  const EnemyHPCase& c = GetParam();
  ScaledEnemy* s = MakeScaledEnemy(c.setting, c.hpMult);
  EXPECT_EQ(s->MaximumHP, c.wantHP);
  EXPECT_EQ(s->CurrentHP, c.wantHP);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHPRounding,
    ::testing::Values(EnemyHPCase{"h2_5", 0, 0.0025f, 2}, EnemyHPCase{"h3_5", 0, 0.0035f, 4},
                      EnemyHPCase{"h4_5", 0, 0.0045f, 4}, EnemyHPCase{"h5_5", 0, 0.0055f, 6},
                      EnemyHPCase{"h1_25", 0, 0.00125f, 1}, EnemyHPCase{"double2_5", 1, 0.00125f, 2},
                      EnemyHPCase{"half4_5", 2, 0.009f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Enemies, TrapDamageFollowsTheEnemyDifficulty) {
  struct Row {
    int setting;
    int wantDamage;
  };
  for (Row r : {Row{0, 15}, Row{1, 30}, Row{2, 8}, Row{9, 15}}) {
    OptionsSL::SaveOptionsEnemyDiff(r.setting);
    eng::Object* trap = eng::CreateObject("Trap");
    trap->SetActive(false);
    auto* d = trap->Add<DamagerListAutoClear>();
    trap->Add<DamagerSetTrapDmg>();
    trap->SetActive(true);
    rt->StepFrames(1);
    EXPECT_EQ(d->damage, r.wantDamage) << r.setting;
    EXPECT_EQ(d->clearCD, 2.f) << r.setting;
  }
}

TEST_F(Enemies, FreezesUnderStunAndTimeStop) {
  MakeManagers();
  MakePlayer({10, 0});
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  e->Rebirth();
  rt->StepFrames(2);
  ASSERT_TRUE(e->DecAction);

  e->BeStun(1.f);
  EXPECT_FALSE(e->DecAction);
  EXPECT_EQ(e->animator->speed(), 0.f);
  ASSERT_NE(e->stunBar.get(), nullptr);  // the bar shows over it
  int steps = e->steps, decisions = e->decisions;
  e->BeStun(0.5f);  // a shorter stun neither shortens the freeze nor shows a new bar
  rt->StepSeconds(0.9f);
  EXPECT_EQ(e->steps, steps);
  EXPECT_EQ(e->decisions, decisions);  // no state entered while frozen
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(e->DecAction);
  EXPECT_EQ(e->animator->speed(), 1.f);
  EXPECT_EQ(e->actionController->controlFalseTimer, -1.f);

  // A time stop holds it with no countdown until it is released.
  e->BeTheWorld(-1.f);
  rt->StepSeconds(3.f);
  EXPECT_FALSE(e->DecAction);
  EXPECT_EQ(e->animator->speed(), 0.f);
  e->BeTheWorldFalse();
  EXPECT_TRUE(e->DecAction);

  // A stun during a time stop runs its countdown and plays again, but the gate stays shut.
  e->BeTheWorld(-1.f);
  e->actionController->CtrlFalse(0.5f);
  rt->StepSeconds(0.6f);
  EXPECT_EQ(e->animator->speed(), 1.f);
  EXPECT_FALSE(e->DecAction);
}

TEST_F(Enemies, DiesOnceAndPlaysItsDeathEvenWhenFrozen) {
  MakePlayer({10, 0});
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  e->Rebirth();
  rt->StepFrames(1);
  e->BeStun(5.f);
  e->GetDamage({10, 0}, 5000, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, true);
  e->GetDamage({10, 0}, 5000, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, true);
  EXPECT_EQ(e->deaths, 1);
  EXPECT_FALSE(e->DecAction);
  EXPECT_EQ(e->currentAction, AI::Action::none);
  EXPECT_EQ(e->animator->speed(), 1.f);
  EXPECT_FALSE(e->boxCollider2D->IsEnabled());
  rt->StepFrames(1);
  EXPECT_EQ(e->animator->CurrentStateName(), "Death");
  rt->StepSeconds(6.f);  // the stun's end does not bring it back
  EXPECT_FALSE(e->DecAction);
}

TEST_F(Enemies, NoPlayerInTheSceneIsNoCrash) {
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  e->Rebirth();
  rt->StepSeconds(1.f);
  EXPECT_TRUE(e->DecAction);
  e->PlayerBeTheWorld(1.f);
  e->PlayerPull({0, 0}, 5.f);
  e->MapTheWorld(5.f);  // no time-stop colouring in this scene either
  e->KnockbackLookAtMe(nullptr);
  EXPECT_FALSE(std::isnan(e->transform().position().x));
}

TEST_F(Enemies, GlidesAndJumpsNeverGoNaN) {
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  // A glide that speeds up from rest, whose enemy is then thrown further off than it started:
  // the speed would be the root of a negative number.
  EXPECT_FALSE(e->DecTowardsV2({5, 0}, 0.f, 10.f));
  e->transform().SetPosition(eng::Vec3(-3, 0, 0));
  EXPECT_FALSE(e->DecTowardsV2({5, 0}, 0.f, 10.f));
  EXPECT_EQ(e->dec_v, 0.f);
  eng::Vec3 p = e->transform().position();
  EXPECT_FALSE(std::isnan(p.x));
  EXPECT_TRUE(e->JumpTowardsV2(e->Position2D(), 1.f));  // a jump to where it stands ends at once
  EXPECT_FALSE(std::isnan(e->jump_velocityH));
  e->DecelerateDataIsNotSet = true;
  EXPECT_TRUE(e->DecTowardsV2(e->Position2D(), 10.f, 2.f));
  EXPECT_FALSE(std::isnan(e->dec_a));
}

TEST_F(Enemies, RushKnockbackLandsThenRisesOrFlees) {
  MakeGround(-50, 50, 0);
  MakePlayer({-5, 1});
  auto* e = MakeFighter<Walker>("Walker", {0, 1});
  e->KnockbackLookAtMe(nullptr);  // not a rush target: nothing at all
  EXPECT_FALSE(e->isKnockbacking);
  e->Iam3rdUnit();
  e->EnableSwordKnightShield();
  e->KnockbackLookAtMe(nullptr);
  EXPECT_FALSE(e->_swordKnightShield);
  EXPECT_FALSE(e->isFacingRight);  // faces the player, flies away from it
  for (int i = 0; i < 200 && e->isKnockbacking; ++i) rt->StepFrames(1);
  EXPECT_FALSE(e->isKnockbacking);
  rt->StepFrames(1);
  EXPECT_GT(e->transform().position().x, 2.f);
  EXPECT_EQ(e->animator->CurrentStateName(), "Rise");

  // A dying runaway gets up and reports it may flee, then walks off and is gone.
  e->toDoRunAway = true;
  e->UpdateHP(-e->CurrentHP);
  e->KnockbackLookAtMe(nullptr);
  rt->StepSeconds(3.f);
  EXPECT_EQ(e->runAwayStep, 1);
  e->moveSpeed = 10;
  e->deathP = e->Position2D() + eng::Vec2(3, 0);
  eng::Ref<eng::Object> ref(&e->object());
  e->StartRoutine(e->RunAway(1.f));
  rt->StepSeconds(0.5f);
  EXPECT_FALSE(ref);
}

TEST_F(Enemies, BossTimeStopReachesThePlayerAndTheScenery) {
  struct Hero : PlayerControl {
    void Upgrade() override { MaximumHP = 100; }
  };
  eng::Object* tw = eng::CreateObject("TheWorldColor");
  tw->Add<TheWorldColorS>();
  eng::Object* scenery = eng::CreateObject("Scenery");
  scenery->SetTag("TheWorldAnim");
  auto* sr = scenery->Add<eng::SpriteRenderer>();
  auto* hero = MakeFighter<Hero>("Hero", {10, 0}, "Player1");
  hero->object().SetTag("Player");
  auto* e = MakeFighter<Walker>("Walker", {0, 0});
  rt->StepFrames(1);

  e->MapTheWorld(5.f);
  EXPECT_EQ(sr->material(), eng::Material::Invert());
  e->PlayerBeTheWorld(1.f);
  EXPECT_EQ(hero->animator->speed(), 0.f);
  rt->StepSeconds(1.1f);
  EXPECT_EQ(hero->animator->speed(), 1.f);
  rt->StepSeconds(4.f);
  EXPECT_EQ(sr->material(), eng::Material::Default());

  e->PlayerPull({4, 0}, 20.f);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(hero->transform().position(), eng::Vec3(4, 0, 0));
  hero->PlayerSpell(true);  // invulnerable while casting: no pull
  e->PlayerPull({0, 0}, 20.f);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(hero->transform().position(), eng::Vec3(4, 0, 0));
}

TEST_F(Enemies, RogueEnemiesStayInTheirRoomAndTellOfTheirDeath) {
  struct Rogue : AIRogue {
    void Upgrade() override { MaximumHP = 10; }
  };
  MakePlayer({100, 0});
  auto* r = MakeFighter<Rogue>("Rogue", {10, 0});
  r->rogueRoomV2 = {0, 0};
  r->rogueRoomSize11 = {2, 1};
  r->SetActionPoint(AI::Target::alertTarget, 0.f, AI::Target::self, 0.f, 1);
  EXPECT_FLOAT_EQ(r->setActionPointX, 49.f);
  int heard = 0;
  r->OnEnemyDeath.Join([&] { ++heard; });
  r->KillInstant();
  r->KillInstant();
  EXPECT_EQ(heard, 1);
}

}  // namespace
