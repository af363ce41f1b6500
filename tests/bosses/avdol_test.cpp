// The first story boss in his own stage: set-up by difficulty, waking by the cutscene trigger, the
// decision cycle, the spell route with its volleys and eruption, and both ways the fight ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/story/ai_avdol.h"
#include "bosses/story/fire_red_hot.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "shell/stage/dialogue_box.h"
#include "shell/stage/victory_ui.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class BossStage : public StageFight<AIAvdol, 0> {};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, fireBall, moveAttack, jumpAttack, candle, ankh, eruption;
};

class AvdolSetUp : public BossStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(AvdolSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIAvdol* a = Boss();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MaximumHP, c.hp);
  EXPECT_EQ(a->CurrentHP, c.hp);
  EXPECT_EQ(a->gunnerFireBall->damage, c.fireBall);
  EXPECT_EQ(a->moveAttackDamager->damage, c.moveAttack);
  EXPECT_EQ(a->jumpAttackDamager->damage, c.jumpAttack);
  EXPECT_EQ(a->jumpJumpDmg, c.candle);
  EXPECT_EQ(a->gunnerFireAnkh->damage, c.ankh);
  EXPECT_EQ(a->fireRedHot->damage, c.eruption);
  EXPECT_FLOAT_EQ(a->fireRedHot->posX, 0.5f);
  EXPECT_FLOAT_EQ(a->moveSpeed, 8.f);
  EXPECT_TRUE(a->sleep);
  EXPECT_FALSE(a->DecAction);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AvdolSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 8, 16, 20, 15, 20, 25},
                                           SetUpCase{"Hard", 1, 1600, 16, 32, 40, 30, 40, 50},
                                           // 7.5 and 12.5 round to the even 8 and 12
                                           SetUpCase{"Easy", 2, 400, 4, 8, 10, 8, 10, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossStage, TheBystanderIsHiddenOnlyWhenThePlayerIsCharacterSeven) {
  for (int character : {0, 7}) {
    Play(0, character);
    AIAvdol* a = Boss();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->josGO) << "the stage places the bystander before the boss";
    EXPECT_EQ(a->charID, character);
    EXPECT_EQ(a->josGO->IsActiveSelf(), character != 7) << character;
  }
}

TEST_F(BossStage, TheIntroLineIsCharacterSevensOwnForHim) {
  for (int character : {0, 7}) {
    SCOPED_TRACE(character);
    Play(0, character);
    DialogueBox* box = eng::FindFirst<DialogueBox>();
    ASSERT_NE(box, nullptr);
    Boss()->BossIntroEnter();
    EXPECT_EQ(box->text, DialogueBox::Line(character == 7 ? 19 : 16)->text);
  }
}

// The states of the cycle as they are entered, without repeats of the same entry.
std::vector<std::string> Watch(eng::Runtime& rt, AIAvdol* a, int seconds, size_t want) {
  std::vector<std::string> seen;
  std::string last;
  for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
    rt.StepFrames(1);
    std::string s = a->animator->CurrentStateName();
    if (s != last && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "JumpJump" ||
                      s == "Spell" || s == "Spell_1" || s == "Slam"))
      seen.push_back(s);
    last = s;
  }
  return seen;
}

TEST_F(BossStage, TheCutsceneTriggerWakesAvdolAndHisCycleAlternatesTheJumps) {
  Play();
  AIAvdol* a = Boss();
  ASSERT_NE(a, nullptr);
  a->UpdateHP(-100);  // undone by the wake-up
  WakeBoss();
  EXPECT_FALSE(a->sleep);
  EXPECT_TRUE(a->DecAction);
  EXPECT_EQ(a->CurrentHP, 800);
  std::vector<std::string> cycle = Watch(*rt, a, 60, 7);
  EXPECT_EQ(cycle, (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack", "MoveAttack",
                                             "JumpJump", "Attack"}));
  EXPECT_EQ(a->currentState, 0);
}

TEST_F(BossStage, HalfHealthExactlyIsNotYetTheSecondPhase) {
  Play();
  AIAvdol* a = Boss();
  WakeBoss();
  a->CurrentHP = 400;
  std::vector<std::string> seen = Watch(*rt, a, 20, 3);
  EXPECT_EQ(a->currentState, 0);
  for (const auto& s : seen) EXPECT_NE(s, "Spell");
}

TEST_F(BossStage, BelowHalfTheSpellFlyLeftRightLeftThenSlamsAndErupts) {
  Play();
  AIAvdol* a = Boss();
  WakeBoss();
  a->CurrentHP = 399;
  std::vector<float> volleyX;
  std::vector<int> columns;
  bool climbedLeft = false, slammed = false;
  eng::Vec2 prev{0, 0};
  std::string last;
  for (int f = 0; f < 60 * 50 && !slammed; ++f) {
    rt->StepFrames(1);
    std::string s = a->animator->CurrentStateName();
    eng::Vec2 p = a->Position2D();
    if (s == "Spell_1" && last != "Spell_1") {
      volleyX.push_back(p.x);
      EXPECT_FLOAT_EQ(p.y, 4.f);
    }
    // The climb ends where the fall starts: the boss is put at the middle top from the corner.
    if (!climbedLeft && volleyX.size() == 3 && p == eng::Vec2(12.5f, 17.f))
      climbedLeft = std::fabs(prev.x - 2.5f) < 1e-3f && prev.y > 15.f;
    prev = p;
    if (s == "Slam") slammed = true;
    last = s;
  }
  ASSERT_TRUE(slammed);
  EXPECT_EQ(a->currentState, 1);
  EXPECT_FALSE(a->spellEnable);  // the gate closed for 20 s from the cast
  EXPECT_EQ(volleyX, (std::vector<float>{2.5f, 22.5f, 2.5f}));
  EXPECT_EQ(a->spellTimes, 3);
  EXPECT_TRUE(climbedLeft);
  EXPECT_FLOAT_EQ(a->Position2D().x, 12.5f);
  EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
  rt->StepSeconds(1.2f);
  FireRedHot* fire = a->fireRedHot.get();
  EXPECT_EQ(fire->count, 8);  // steps 0 to 7
  EXPECT_FLOAT_EQ(fire->launch.x, 12.5f);
  EXPECT_FLOAT_EQ(fire->launch.y, 3.f);
  // With the gate closed the cycle comes back, opening with the plain attack.
  EXPECT_EQ(Watch(*rt, a, 10, 1), std::vector<std::string>{"Attack"});
}

TEST_F(BossStage, TheSpellGateStaysShutTwentySecondsFromTheCast) {
  Play();
  AIAvdol* a = Boss();
  WakeBoss();
  a->CurrentHP = 399;
  int f = 0;
  for (; f < 20 * 50 && a->spellEnable; ++f) rt->StepFrames(1);
  ASSERT_FALSE(a->spellEnable);
  a->CurrentHP = a->MaximumHP;  // no second cast to close it again
  rt->StepFrames(999);
  EXPECT_FALSE(a->spellEnable);
  rt->StepFrames(2);
  EXPECT_TRUE(a->spellEnable);
}

// Which side the spell's next volley comes from: strictly right of the middle goes left.
TEST_F(BossStage, TheSpellGoesLeftOnlyFromRightOfTheMiddle) {
  Play();
  AIAvdol* a = Boss();
  struct Row {
    float x;
    bool left;
  };
  for (const Row& r : {Row{12.5f, false}, Row{12.55f, true}, Row{12.45f, false}}) {
    SCOPED_TRACE(r.x);
    a->transform().SetPosition(eng::Vec3(r.x, 4.f, 0.f));
    a->moveToLeft = !r.left;
    a->AnimSpell();
    EXPECT_EQ(a->moveToLeft, r.left);
    a->transform().SetPosition(eng::Vec3(r.x, 4.f, 0.f));
    a->moveToLeft = !r.left;
    a->spellTimes = 0;
    a->AnimSpellEnd();  // a volley that is not the last: the side is chosen again
    EXPECT_EQ(a->moveToLeft, r.left);
  }
}

// Where the jump-attack dives once it is up: onto the player when he is ahead and at least 3 away,
// else 5 ahead. The boss stands still at the top of its jump, facing right from x 10.
TEST_F(BossStage, TheDiveAimsAtThePlayerOnlyAheadAndAtLeastThreeAway) {
  Play();
  AIAvdol* a = Boss();
  a->AlertTarget = &Player()->object();
  struct Row {
    float playerX;
    float diveX;
  };
  for (const Row& r : {Row{13.f, 13.f}, Row{12.99f, 15.f}, Row{16.f, 16.f}, Row{7.f, 15.f}}) {
    SCOPED_TRACE(r.playerX);
    a->transform().SetPosition(eng::Vec3(10.f, 8.f, 0.f));
    a->isFacingRight = true;
    a->currentAction = AI::Action::jumpAttack;
    a->actionStep = 0;
    a->actionPoint = {10.f, 8.f};  // already there: the rise ends in this step
    a->jumpDataIsNotSet = true;
    Player()->transform().SetPosition(eng::Vec3(r.playerX, 8.f, 0.f));
    a->UpdateAction();
    EXPECT_EQ(a->actionStep, 1);
    EXPECT_FLOAT_EQ(a->actionPoint.x, r.diveX);
    EXPECT_FLOAT_EQ(a->actionPoint.y, 4.f);
  }
}

TEST_F(BossStage, AvdolsDeathWinsTheStageOnceAndTheLaterPlayerDeathChangesNothing) {
  Play();
  AIAvdol* a = Boss();
  WakeBoss();
  a->GetDamage(Player()->Position2D(), a->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_EQ(a->CurrentHP, 0);
  EXPECT_FALSE(a->DecAction);
  LevelManager* lm = LevelManager::Instance();
  EXPECT_TRUE(lm->stageCleared);
  eng::Object* victory = eng::FindByName("VictoryUI");
  ASSERT_NE(victory, nullptr);
  eng::Object* lose = eng::FindByName("LoseUI");
  ASSERT_NE(lose, nullptr);
  const std::string shown = victory->Get<eng::Animator>()->CurrentStateName();
  const std::string hidden = lose->Get<eng::Animator>()->CurrentStateName();
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(victory->Get<eng::Animator>()->CurrentStateName(), shown);
  EXPECT_EQ(lose->Get<eng::Animator>()->CurrentStateName(), hidden);
  EXPECT_NE(State(a), "Victory");  // the dead boss strikes no pose
}

TEST_F(BossStage, ThePlayersDeathPutsAvdolInHisVictoryPoseOnTheGround) {
  Play();
  AIAvdol* a = Boss();
  WakeBoss();
  // Catch him in the air, mid-jump.
  for (int f = 0; f < 40 * 50 && a->currentAction == AI::Action::none; ++f) rt->StepFrames(1);
  ASSERT_NE(a->currentAction, AI::Action::none);
  rt->StepFrames(5);
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(a), "Victory");
  EXPECT_EQ(a->currentAction, AI::Action::none);
  EXPECT_FLOAT_EQ(a->Position2D().y, a->initPosition.y);
  EXPECT_TRUE(a->DecAction);  // the pose does not take control away
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

TEST_F(BossStage, APlayerDeathDuringTheIntroGetsThePoseAtOnceAndTheBossStillWakes) {
  Play();
  AIAvdol* a = Boss();
  TTCutscene* trigger = eng::FindFirst<TTCutscene>();
  eng::Input::Press(eng::KeyCode::D);
  for (int i = 0; i < 400 && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::D);
  ASSERT_TRUE(a->sleep);
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(a), "Victory");
  rt->StepSeconds(3.1f);
  EXPECT_FALSE(a->sleep);
  EXPECT_TRUE(a->DecAction);
  EXPECT_EQ(State(a), "Victory");  // the pose carries no decision
}

}  // namespace
}  // namespace test
