// The stage-15 possessed swordsman: set-up by difficulty, both cycles, the frontal guard of his
// charge, the vanishing dashes that always end at the far right, where he reappears, the spell's
// two-way shot, and a guard that cannot outlive a charge cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_anubis_polnareff.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class PossessedStage : public StageFight<AIAnubisPolnareff, 15> {
 protected:
  // Runs for at most seconds * 50 frames and returns the attack states in order of entry, stopping
  // early once want of them are seen. Only a change of state is recorded, so a state lasting many
  // frames counts once, and the one already playing at the call is not counted.
  std::vector<std::string> Watch(int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(Boss());
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(Boss());
      if (s != last && (s == "Attack" || s == "Attack_1" || s == "MoveAttack" || s == "JumpAttack" ||
                        s == "JumpJump" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  // Deals the damage through GetDamage instead of writing CurrentHP, so that whatever a real hit
  // sets off, death included, happens here too. Returns the health lost.
  int Hit(eng::Vec2 from, int damage = 10) {
    AIAnubisPolnareff* a = Boss();
    const int before = a->CurrentHP;
    a->GetDamage(from, damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, false);
    return before - a->CurrentHP;
  }
};

// What one difficulty should give: blow is shared by the attack, the jump attack with its shot,
// and the jump-jump, while combo belongs to Attack_1's damager alone.
struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, blow, combo, spell;
};
class PossessedSetUp : public PossessedStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PossessedSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIAnubisPolnareff* a = Boss();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->MaximumHP, c.hp);
  EXPECT_EQ(a->attackDamager->damage, c.blow);
  EXPECT_EQ(a->damagerAttack1->damage, c.combo);
  EXPECT_EQ(a->jumpAttackDamager->damage, c.blow);
  EXPECT_EQ(a->gunnerJumpAttack->damage, c.blow);
  EXPECT_EQ(a->jumpJumpDamager->damage, c.blow);
  EXPECT_EQ(a->spellDamager->damage, c.spell);
  EXPECT_EQ(a->spellDamager->type, 2);
  EXPECT_TRUE(a->thirdDmg);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PossessedSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 20, 5, 25},
                                           SetUpCase{"Hard", 1, 2000, 40, 10, 50},
                                           // 2.5 and 12.5 round to the even 2 and 12
                                           SetUpCase{"Easy", 2, 500, 10, 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PossessedStage, PhaseZeroCyclesAttackChargeComboAndJumpAttack) {
  Play();
  WakeBoss();
  Player()->transform().SetPosition(eng::Vec3(2.f, 4.f, 0.f));
  // The cycle has four entries; the fifth asked for shows that it wraps round to Attack.
  EXPECT_EQ(Watch(40, 5),
            (std::vector<std::string>{"Attack", "MoveAttack", "Attack_1", "JumpAttack", "Attack"}));
}

TEST_F(PossessedStage, BelowHalfTheSpellOpensTheLongerCycle) {
  Play();
  WakeBoss();
  // Just under half of the 1000 he has at difficulty 0.
  Boss()->CurrentHP = 499;
  // The attack chosen at the wake-up comes first; each vanishing dash replays "JumpJump".
  EXPECT_EQ(Watch(60, 9), (std::vector<std::string>{"Attack", "Spell", "Attack", "JumpJump", "JumpJump",
                                                    "JumpJump", "JumpAttack", "MoveAttack", "Attack_1"}));
  // The spell is spent: its flag is cleared on use, which is why it appears only once among the
  // nine entries while Attack comes again.
  EXPECT_EQ(Boss()->currentState, 1);
  EXPECT_FALSE(Boss()->spellEnable);
}

TEST_F(PossessedStage, TheChargesGuardTurnsAwayOnlyFrontalHits) {
  Play();
  AIAnubisPolnareff* a = Boss();
  a->transform().SetPosition(eng::Vec3(12.f, 4.f, 0.f));
  // He stands at x 12 facing right, so a hit from 14 is frontal and one from 10 comes from behind.
  // The last check repeats the frontal hit with the guard down, which shows that the guard alone
  // had refused it.
  a->isFacingRight = true;
  a->EnableSwordKnightShield();
  EXPECT_FALSE(a->Damageable({14.f, 4.f}, 10)) << "from the front";
  EXPECT_TRUE(a->Damageable({10.f, 4.f}, 10)) << "from behind";
  a->DisableSwordKnightShield();
  EXPECT_TRUE(a->Damageable({14.f, 4.f}, 10));
}

// A charge cut short before its dash ends must not leave the guard up into the next action.
TEST_F(PossessedStage, TheNextDecisionDropsAGuardLeftByACutCharge) {
  Play();
  WakeBoss();
  AIAnubisPolnareff* a = Boss();
  a->actionSelect = 0;  // the charge is next
  for (int f = 0; f < 20 * 50 && State(a) != "MoveAttack"; ++f) rt->StepFrames(1);
  // The guard must be seen up first, or finding it down at the end would prove nothing.
  ASSERT_TRUE(a->_swordKnightShield);
  // Clearing the action and playing Idle cuts the charge short by hand; the two frames after that
  // leave room for the next decision.
  a->currentAction = AI::Action::none;
  a->animator->Play("Idle");
  rt->StepFrames(2);
  EXPECT_FALSE(a->_swordKnightShield);
}

TEST_F(PossessedStage, HeComesBackOnThePlayersSideTowardsTheMiddle) {
  Play();
  AIAnubisPolnareff* a = Boss();
  // The boss is not woken in this test, so his target has to be set by hand before the animation
  // methods look for the player.
  a->AlertTarget = &Player()->object();
  struct Row {
    float playerX, dashX, spellX;
  };
  // The dash reappears 6 from the player and the spell 2, both towards the middle: a player at 20
  // gives 14 and 18, one at 5 gives 11 and 7. At 12.5 both offsets go to the right, giving 18.5
  // and 14.5.
  for (const Row& r : {Row{20.f, 14.f, 18.f}, Row{12.5f, 18.5f, 14.5f}, Row{5.f, 11.f, 7.f}}) {
    SCOPED_TRACE(r.playerX);
    Player()->transform().SetPosition(eng::Vec3(r.playerX, 4.f, 0.f));
    // The count starts over so that every row is tried as the same dash of the series.
    a->jumpJumpCount = 0;
    a->AnimJumpJumpIn();
    EXPECT_FLOAT_EQ(a->Position2D().x, r.dashX);
    a->AnimSpellIn();
    EXPECT_FLOAT_EQ(a->Position2D().x, r.spellX);
    EXPECT_FLOAT_EQ(a->Position2D().y, 4.f);
  }
}

TEST_F(PossessedStage, TheJumpJumpEndsAtTheFarRightAfterTwoDashes) {
  Play();
  WakeBoss();
  AIAnubisPolnareff* a = Boss();
  // Phase one with the spell already spent, and Attack as the last pick: the jump-jump is then the
  // next entry of the longer cycle.
  a->currentState = 1;
  a->spellEnable = false;
  a->actionSelect = 0;
  int dashes = 0;
  std::string last;
  for (int f = 0; f < 20 * 50 && State(a) != "Ground"; ++f) {
    rt->StepFrames(1);
    // Counted on entry only, as the state lasts more than one frame. The cycle test above sees
    // JumpJump entered three times, one more than the dashes counted here.
    if (State(a) == "JumpJump_1" && last != "JumpJump_1") ++dashes;
    last = State(a);
  }
  ASSERT_EQ(State(a), "Ground");
  EXPECT_EQ(dashes, 2);
  EXPECT_EQ(a->Position2D(), eng::Vec2(27.f, 4.f));
}

TEST_F(PossessedStage, ItsDeathWinsTheStageAndThePlayersDeathItsPose) {
  Play();
  WakeBoss();
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(Boss()), "Victory");
  // The player is dead by now, so the second half sets the stage up anew and wakes the boss again.
  Play();
  WakeBoss();
  Hit(Player()->Position2D(), Boss()->CurrentHP);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

}  // namespace
}  // namespace test
