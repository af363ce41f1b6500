// The second story boss in his own stage: set-up by difficulty, the decision between the close cut
// and the alternation of dash and leap, the guard of the dash, the one volley at half health, and
// both ways the fight ends.
#include <gtest/gtest.h>

#include <string>

#include "bosses/story/ai_polnareff.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

// Drives the boss through a running stage, with his position, flags and health set by hand so that
// each rule can be seen alone. A test starts the stage first, as the boss and the player are
// looked up in it, then wakes him where he has to act, and only then places the pair. From there
// it calls his decision or an animation handler directly, or steps frames and reads the animator's
// state. Frame limits on the loops turn a move that does not come into a failed check instead of a
// hang.
class PolnareffBossStage : public StageFight<AIPolnareff, 2> {
 protected:
  // The boss stands at x 20 facing left; the player stands dx to his left.
  AIPolnareff* Ready(float dx) {
    AIPolnareff* b = Boss();
    b->transform().SetPosition(eng::Vec3(20.f, 4.f, 0.f));
    b->isFacingRight = false;
    b->ResetDirection();
    // A negative dx puts the player behind him: -6 gives x 26 while he still faces left.
    Player()->transform().SetPosition(eng::Vec3(20.f - dx, 4.f, 0.f));
    return b;
  }
  // A blow from x as every damager deals it: asked first, then dealt.
  static void Hit(AIPolnareff* b, float fromX) {
    // A refused blow never reaches GetDamage, so unchanged health is how the guard test sees a
    // refusal.
    if (b->IsDamageable({fromX, 4.f}, 10))
      b->GetDamage({fromX, 4.f}, 10, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, false);
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  // Expected values in the order the rows list them: health, then the damage of attackDamager,
  // jumpAttackDamager and gunnerSpell.
  int hp, cut, slash, blade;
};

class PolnareffBossSetUp : public PolnareffBossStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PolnareffBossSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIPolnareff* b = Boss();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->MaximumHP, c.hp);
  EXPECT_EQ(b->attackDamager->damage, c.cut);
  EXPECT_EQ(b->jumpAttackDamager->damage, c.slash);
  EXPECT_EQ(b->gunnerSpell->damage, c.blade);
  EXPECT_TRUE(b->thirdDmg);
  EXPECT_FLOAT_EQ(b->moveSpeed, 8.f);
}

// Hard doubles the normal row and Easy halves it. The Easy row pins the rounding: truncation would
// make the slash 7, and rounding halves up would make the cut 3.
INSTANTIATE_TEST_SUITE_P(Difficulties, PolnareffBossSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 5, 15, 10},
                                           SetUpCase{"Hard", 1, 2000, 10, 30, 20},
                                           // 2.5 and 7.5 round to the even 2 and 8
                                           SetUpCase{"Easy", 2, 500, 2, 8, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolnareffBossStage, TheIntroLineFollowsThePlayersCharacter) {
  struct Row {
    int character, line;
  };
  for (const Row& r : {Row{0, 65}, Row{3, 67}, Row{9, 68}}) {
    SCOPED_TRACE(r.character);
    // The stage is started again for each row, so the box and the boss are looked up afresh
    // afterwards.
    Play(0, r.character);
    DialogueBox* box = eng::FindFirst<DialogueBox>();
    ASSERT_NE(box, nullptr);
    Boss()->BossIntroEnter();
    EXPECT_EQ(box->text, DialogueBox::Line(r.line)->text);
  }
}

// One decision: the close cut needs the player strictly inside 3.5 and the gate open; otherwise
// the dash (guard up) and the leap take turns.
TEST_F(PolnareffBossStage, TheDecisionCutsCloseAndOtherwiseAlternatesDashAndLeap) {
  struct Row {
    const char* name;
    float dx;
    bool gateOpen, dashNext;
    int choice;
    const char* state;
    bool shield;
  };
  const Row rows[] = {
      {"close", 3.49f, true, true, 0, "Attack", false},
      {"at the range", 3.5f, true, true, 1, "MoveAttack", true},
      {"close but gated", 1.f, false, false, 2, "Jump", false},
      {"far, dash", 8.f, true, true, 1, "MoveAttack", true},
      {"far, leap", 8.f, true, false, 2, "Jump", false},
  };
  Play();
  WakeBoss();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AIPolnareff* b = Ready(r.dx);
    // One boss serves all the rows, and each decision changes the gate, the turn or the guard, so
    // all three are set again here.
    b->spellEnable = r.gateOpen;
    b->MAorJA = r.dashNext;
    b->DisableSwordKnightShield();
    b->AutoDecision();
    rt->StepFrames(1);  // the animator enters the state it was given
    EXPECT_EQ(b->actionSelect, r.choice);
    EXPECT_EQ(State(b), r.state);
    EXPECT_EQ(b->_swordKnightShield, r.shield);
    // A cut leaves the turn as it was; a dash or a leap hands it to the other.
    EXPECT_EQ(b->MAorJA, r.choice == 0 ? r.dashNext : !r.dashNext);
    if (r.choice == 0) {
      EXPECT_FALSE(b->spellEnable);
    }
    // The leap's length does not depend on the distance: with the player only 1 away at x 19, the
    // point is still x 18, beyond him.
    if (r.choice == 2) {
      EXPECT_EQ(b->currentAction, AI::Action::jumpAttack);
      EXPECT_EQ(b->actionPoint, eng::Vec2(18.f, 7.f));  // 2 on towards the player, 3 up
      b->currentAction = AI::Action::none;
    }
  }
}

TEST_F(PolnareffBossStage, TheGuardTurnsAwayBlowsFromTheFrontOnlyDuringTheDash) {
  struct Row {
    bool dashing;
    float fromX;
    bool lands;
  };
  Play();
  WakeBoss();
  // He faces left from x 20, so 17 is in front and 23 behind. The last row repeats the front blow
  // with the guard down, which shows that the guard alone refused it.
  for (const Row& r : {Row{true, 17.f, false}, Row{true, 23.f, true}, Row{false, 17.f, true}}) {
    SCOPED_TRACE(testing::Message() << r.dashing << " " << r.fromX);
    AIPolnareff* b = Ready(8.f);
    b->DecAction = false;
    if (r.dashing)
      b->EnableSwordKnightShield();
    else
      b->DisableSwordKnightShield();
    // Read anew for each row, since blows that land add up on the same boss.
    const int hp = b->CurrentHP;
    Hit(b, r.fromX);
    EXPECT_EQ(b->CurrentHP < hp, r.lands);
  }
}

TEST_F(PolnareffBossStage, ADashStartedFacingAwayGoesFourOnInsteadOfChasing) {
  Play();
  WakeBoss();
  AIPolnareff* b = Ready(-6.f);  // the player behind him
  b->DecAction = false;
  b->AnimMoveAttack();
  EXPECT_EQ(b->actionStep, 1);
  // From x 20 he goes on to the left, the way he faces, although the player is at x 26.
  EXPECT_EQ(b->actionPoint, eng::Vec2(16.f, 4.f));
  b = Ready(6.f);
  b->AnimMoveAttack();
  // Ready does not touch the step, so the handler itself must put it back from 1 to 0.
  EXPECT_EQ(b->actionStep, 0);
}

TEST_F(PolnareffBossStage, TheDashEndsInItsCutWithTheGuardDown) {
  Play();
  WakeBoss();
  AIPolnareff* b = Ready(8.f);
  b->spellEnable = false;
  b->MAorJA = true;
  b->AutoDecision();
  std::string s;
  // Stops on the first frame of the cut, within three seconds at 50 frames each, so the checks
  // below see him as the dash ends.
  for (int f = 0; f < 3 * 50 && s != "MoveAttack_1"; ++f) {
    rt->StepFrames(1);
    s = State(b);
  }
  EXPECT_EQ(s, "MoveAttack_1");
  EXPECT_FALSE(b->_swordKnightShield);
  // He stops about 1 short of the player, on the side he came from.
  EXPECT_NEAR(b->Position2D().x, Player()->Position2D().x + 1.f, 0.5f);
}

TEST_F(PolnareffBossStage, HalfHealthExactlyIsNotTheVolley) {
  Play();
  WakeBoss();
  AIPolnareff* b = Ready(8.f);
  // Half of the normal 1000; the phase changes only below it, as 499 does in the next test.
  b->CurrentHP = 500;
  b->AutoDecision();
  rt->StepFrames(1);
  EXPECT_EQ(b->currentState, 0);
  EXPECT_NE(State(b), "Spell");
}

TEST_F(PolnareffBossStage, BelowHalfHeLeavesFiresTheVolleyFromHighUpOnceAndLandsAtTheRight) {
  Play();
  WakeBoss();
  AIPolnareff* b = Ready(8.f);
  b->CurrentHP = 499;
  b->AutoDecision();
  rt->StepFrames(1);
  EXPECT_EQ(b->currentState, 1);
  EXPECT_EQ(b->actionSelect, 4);
  EXPECT_EQ(State(b), "Spell");
  int volleys = 0;
  bool fromHigh = false;
  std::string last;
  // Ends on the first frame after Spell_1, so the position checked below is the one he has on
  // leaving the volley.
  for (int f = 0; f < 8 * 50 && !(last == "Spell_1" && State(b) != "Spell_1"); ++f) {
    last = State(b);
    rt->StepFrames(1);
    if (State(b) == "Spell_1" && last != "Spell_1") {
      ++volleys;
      // Taken on the frame the volley begins, 20 above the spot where he lands.
      fromHigh = b->Position2D() == eng::Vec2(28.f, 24.f);
    }
  }
  EXPECT_EQ(volleys, 1);
  EXPECT_TRUE(fromHigh);
  EXPECT_EQ(b->Position2D(), eng::Vec2(28.f, 4.f));
  // Lower still: the volley does not come back.
  b->CurrentHP = 100;
  // Twenty more seconds of free fighting, long enough for many decisions at a health that is still
  // under half.
  for (int f = 0; f < 20 * 50; ++f) {
    rt->StepFrames(1);
    ASSERT_NE(State(b), "Spell_1");
  }
}

TEST_F(PolnareffBossStage, HisDeathWinsTheStageAndKnocksHimBack) {
  Play();
  AIPolnareff* b = Boss();
  WakeBoss();
  // Dealt straight through GetDamage for all the health he has left, without asking IsDamageable
  // first.
  b->GetDamage(Player()->Position2D(), b->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_TRUE(b->isKnockbacking);
  rt->StepSeconds(3.f);
  EXPECT_EQ(State(b), "Damage1_3");
}

TEST_F(PolnareffBossStage, ThePlayersDeathIsHisVictoryWithoutTurningOrLanding) {
  Play();
  WakeBoss();
  AIPolnareff* b = Ready(8.f);
  b->DecAction = false;
  // Held 3 above the height Ready gave him, so that a drop to the ground would show in the last
  // check.
  b->transform().SetPosition(eng::Vec3(20.f, 7.f, 0.f));
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(b), "Victory");
  EXPECT_FALSE(b->isFacingRight);
  EXPECT_FLOAT_EQ(b->Position2D().y, 7.f);
}

}  // namespace
}  // namespace test
