// The stage-14 sword boss in its own stage: set-up by difficulty, the cycles of both phases, the
// phase change that takes a whole decision, the double swing, the reappearing cut, the dash kept in
// the arena, the dive with its four blasts, and a death that wins the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/story/ai_anubis.h"
#include "core/common_effect_gunner.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class AnubisStage : public StageFight<AIAnubis, 14> {
 protected:
  // The decision states' entries as they come, each entry once.
  std::vector<std::string> Watch(int seconds, size_t want) {
    std::vector<std::string> seen;
    // Starts empty, so an attack already under way at the call is counted as the first entry.
    std::string last;
    AIAnubis* a = Boss();
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(a);
      if (s != last && (s == "Attack" || s == "Attack_1" || s == "MoveAttack" || s == "JumpAttack" ||
                        s == "JumpJump" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  // The player kept away from the boss's swings so that the second swing never comes.
  void PlayerFarAway() { Player()->transform().SetPosition(eng::Vec3(-2.f, 4.f, 0.f)); }
};

// The values expected at one difficulty. One blow value serves every damager and gunner checked
// except the spell's, which is half as much again: 20 and 30, 40 and 60, 10 and 15.
struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, blow, spell;
};
class AnubisSetUp : public AnubisStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(AnubisSetUp, HealthAndEveryDamageFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIAnubis* a = Boss();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MaximumHP, c.hp);
  EXPECT_EQ(a->attackDamager->damage, c.blow);
  EXPECT_EQ(a->moveAttackDamager->damage, c.blow);
  EXPECT_EQ(a->moveAttackDamager->type, 2);
  EXPECT_EQ(a->jumpAttackDamager->damage, c.blow);
  EXPECT_EQ(a->gunnerJumpAttack->damage, c.blow);
  EXPECT_EQ(a->gunnerJumpJump->damage, c.blow);
  EXPECT_EQ(a->jumpJumpDamager->damage, c.blow);
  EXPECT_EQ(a->jumpJumpDamager->type, 1);
  EXPECT_EQ(a->spellDamager->damage, c.spell);
  EXPECT_FLOAT_EQ(a->moveSpeed, 8.f);
  EXPECT_FALSE(a->thirdDmg) << "finishers must not knock this boss about";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AnubisSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 20, 30},
                                           SetUpCase{"Hard", 1, 2000, 40, 60},
                                           SetUpCase{"Easy", 2, 500, 10, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnubisStage, TheIntroLineIsItsOwnForCharacterTwo) {
  for (int character : {0, 2}) {
    SCOPED_TRACE(character);
    Play(0, character);
    DialogueBox* box = eng::FindFirst<DialogueBox>();
    ASSERT_NE(box, nullptr);
    Boss()->BossIntroEnter();
    EXPECT_EQ(box->text, DialogueBox::Line(character == 2 ? 49 : 45)->text);
  }
}

TEST_F(AnubisStage, PhaseZeroCyclesAttackMoveAttackJumpAttack) {
  Play();
  WakeBoss();
  PlayerFarAway();
  // Six entries are two full rounds of three, so the order is seen to repeat with nothing slipped
  // in between.
  EXPECT_EQ(Watch(40, 6), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack",
                                                    "MoveAttack", "JumpAttack"}));
  EXPECT_EQ(Boss()->currentState, 0);
}

TEST_F(AnubisStage, HalfHealthExactlyStaysInPhaseZero) {
  Play();
  WakeBoss();
  // Half of 1000 exactly. The phase changes only below half, so 500 must keep the short cycle,
  // while 499 in the next test leaves it.
  Boss()->CurrentHP = 500;
  PlayerFarAway();
  // Four entries go one past the cycle of three, so the decision after a full round is covered
  // too.
  for (const std::string& s : Watch(15, 4)) EXPECT_NE(s, "Spell");
  EXPECT_EQ(Boss()->currentState, 0);
}

// Below half the next decision only changes the phase; the one after opens with the spell, then the
// longer cycle with the jump-jump comes, its swings in the second look.
TEST_F(AnubisStage, BelowHalfThePhaseChangeStartsNothingThenSpellAndTheLongCycle) {
  Play();
  WakeBoss();
  AIAnubis* a = Boss();
  PlayerFarAway();
  a->CurrentHP = 499;
  // Stops on the very frame the phase changes, so the checks below see that decision's result
  // before another one can start an action.
  for (int f = 0; f < 20 * 50 && a->currentState == 0; ++f) rt->StepFrames(1);
  ASSERT_EQ(a->currentState, 1);
  // With -1 no entry of the cycle has been picked yet, so the longer one begins at its first
  // entry, Attack_1, once the spell is done.
  EXPECT_EQ(a->actionSelect, -1);
  EXPECT_EQ(a->currentAction, AI::Action::none);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_TRUE(a->spellEnable);
  EXPECT_EQ(Watch(60, 5),
            (std::vector<std::string>{"Spell", "Attack_1", "MoveAttack", "JumpAttack", "JumpJump"}));
  EXPECT_FALSE(a->spellEnable);
}

TEST_F(AnubisStage, TheSecondSwingComesOnceAndOnlyForAPlayerCloseInFront) {
  Play();
  WakeBoss();
  AIAnubis* a = Boss();
  struct Row {
    float playerDx;  // from the boss, in its facing direction
    int swings;
  };
  // The reach is 3 ahead, that distance included: 3.05 is too far, and a player 1 behind the boss
  // gets no second swing however near he is.
  for (const Row& r : {Row{3.f, 2}, Row{3.05f, 1}, Row{-1.f, 1}}) {
    SCOPED_TRACE(r.playerDx);
    a->isFacingRight = true;
    a->transform().SetPosition(eng::Vec3(10.f, 4.f, 0.f));
    Player()->transform().SetPosition(eng::Vec3(10.f + r.playerDx, 4.f, 0.f));
    a->atkTimes = 0;
    int swings = 0;
    // Three calls, although one would bring the second swing, to show that atkTimes keeps it from
    // coming again until it is reset.
    for (int i = 0; i < 3; ++i) {
      a->AnimAttack();
      // A pending play is the sign that another swing was asked for. The frame stepped then lets
      // the animator take it up, so the next call is not credited with the same request.
      if (a->animator->HasPendingPlay()) ++swings, rt->StepFrames(1);
    }
    // The 1 is the first swing, the one AnimAttack belongs to, which this loop does not play.
    EXPECT_EQ(1 + swings, r.swings);
  }
}

TEST_F(AnubisStage, TheCutReappearsOnTheGroundOnThePlayersSideNearerTheMiddle) {
  Play();
  AIAnubis* a = Boss();
  a->AlertTarget = &Player()->object();
  struct Row {
    float playerX, playerY, bossX;
  };
  // He comes back 0.5 from the player towards the middle: 20 gives 19.5 and 5 gives 5.5, while
  // 12.5 itself counts as the left side and gives 13. The first row has the player in the air at
  // 9, yet the boss still lands on the ground line at 4.
  for (const Row& r : {Row{20.f, 9.f, 19.5f}, Row{12.5f, 4.f, 13.f}, Row{5.f, 4.f, 5.5f}}) {
    SCOPED_TRACE(r.playerX);
    Player()->transform().SetPosition(eng::Vec3(r.playerX, r.playerY, 0.f));
    a->AnimMoveAttackOut();
    // Between the two calls he waits high above the arena, whatever the player's position.
    EXPECT_EQ(a->Position2D(), eng::Vec2(12.5f, 20.f));
    a->AnimMoveAttackIn();
    EXPECT_FLOAT_EQ(a->Position2D().x, r.bossX);
    EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
  }
}

// The long dash goes 22 ahead, but never past the arena's action range (home x 22.5: 3.5 to 26.5).
TEST_F(AnubisStage, TheJumpJumpDashStopsAtTheArenaEdges) {
  Play();
  AIAnubis* a = Boss();
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    a->isFacingRight = right;
    a->transform().SetPosition(eng::Vec3(12.f, 5.f, 0.f));
    // The end of the hop is set up by hand: the boss is placed exactly on his action point, so a
    // single step finds him arrived and picks the dash's goal.
    a->currentAction = AI::Action::jumpJump;
    a->actionStep = 1;
    a->actionPoint = {12.f, 5.f};  // already there: the hop ends in this step
    a->jumpDataIsNotSet = true;
    // Called without running a frame, so just one step is taken. From x 12 the dash would reach 34
    // or -10, which the arena's range cuts to 26.5 and 3.5.
    a->UpdateAction();
    EXPECT_EQ(a->actionStep, 2);
    EXPECT_FLOAT_EQ(a->actionPoint.x, right ? 26.5f : 3.5f);
  }
}

TEST_F(AnubisStage, TheSpellLandsOnThePlayerWithFourBlasts) {
  Play();
  WakeBoss();
  AIAnubis* a = Boss();
  Player()->transform().SetPosition(eng::Vec3(9.f, 4.f, 0.f));
  // Below half the phase changes first and the spell follows, so the wait below has to outlast an
  // attack already begun and the phase change.
  a->CurrentHP = 499;
  bool landed = false;
  for (int f = 0; f < 30 * 50 && !landed; ++f) {
    rt->StepFrames(1);
    landed = State(a) == "Spell_1";
  }
  ASSERT_TRUE(landed);
  EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
  // The blasts are measured from where he landed, so the check holds wherever that is.
  const float x = a->Position2D().x;
  SimpleObjectPooler* pool = CommonEffectGunner::Instance()->poolerDeath2.get();
  ASSERT_TRUE(pool && pool->GetWaitingPool());
  std::vector<float> blasts;
  // The pool keeps its idle objects among the same children; only the active ones are blasts now
  // showing. Their order there need not run from left to right, hence the sort.
  for (eng::Object* o : pool->GetWaitingPool()->children())
    if (o->IsActiveSelf()) blasts.push_back(o->transform().position().x - x);
  std::sort(blasts.begin(), blasts.end());
  // Two blasts on each side, at 2 and 6 from the boss.
  EXPECT_EQ(blasts, (std::vector<float>{-6.f, -2.f, 2.f, 6.f}));
}

TEST_F(AnubisStage, ItsDeathWinsTheStageAndItStaysOnTheGroundLine) {
  Play();
  WakeBoss();
  AIAnubis* a = Boss();
  // Killed 3 above the ground line, he must come down to 4 without moving sideways.
  a->transform().SetPosition(eng::Vec3(15.f, 7.f, 0.f));
  // One hit worth all his remaining health, dealt through GetDamage so that the death runs its
  // normal course.
  a->GetDamage(Player()->Position2D(), a->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_FLOAT_EQ(a->Position2D().x, 15.f);
  EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
}

TEST_F(AnubisStage, ThePlayersDeathDoesNotStopIt) {
  Play();
  WakeBoss();
  Player()->KillInstant();
  rt->StepFrames(3);
  // Unlike the swordsman of stage 15, this boss strikes no victory pose.
  EXPECT_NE(State(Boss()), "Victory");
  EXPECT_TRUE(Boss()->DecAction);
  // He must also still attack, so at least one attack state has to show within ten seconds.
  EXPECT_FALSE(Watch(10, 1).empty());
}

}  // namespace
}  // namespace test
