// The judge in his own stage: set-up of him and his summons by difficulty, the gate-driven order of
// his moves, the vanishing move with its return to the chosen spot, the summons in turn, the six
// walkers per call, a reused walker that rises again, and his death clearing the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/story/ai_judgement.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

// Checks the judge both through his running fight and by calling his animation cues one at a time.
// Awake starts him with Rebirth for tests that then drive decisions and cues by hand, while
// WakeBoss is used where the fight itself must run. AutoDecision puts the next move in
// actionSelect, guided by spellEnable, and the movement cues read that choice to find where he
// returns. Summons are kept in his mimic, sister and avdol references; walkers are found by
// searching the scene.
class JudgementStage : public StageFight<AIJudgement, 11> {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing boss
  // therefore comes back as null, and the callers assert on it.
  AIJudgement* Awake() {
    Play();
    AIJudgement* j = Boss();
    EXPECT_NE(j, nullptr);
    if (j) j->Rebirth();
    return j;
  }
  // Fallen walkers stay in existence, switched off in their pool, so the active flag decides which
  // count as live.
  static std::vector<AIJudgementMudman*> LiveWalkers() {
    std::vector<AIJudgementMudman*> out;
    for (AIJudgementMudman* m : eng::FindAll<AIJudgementMudman>())
      if (m->object().IsActiveInScene()) out.push_back(m);
    return out;
  }
};

// Expected values for one difficulty, filled by position. summonHp serves both mimic and sister,
// and summonHit all three summons.
struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, close, summonHp, avdolHp, summonHit, walkerHp, walkerHit;
};

class JudgementSetUp : public JudgementStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(JudgementSetUp, HeAndHisSummonsFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIJudgement* j = Boss();
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->MaximumHP, c.hp);
  EXPECT_EQ(j->moveAttackDamager->damage, c.close);
  EXPECT_FALSE(j->thirdDmg);
  // The indices 0, 1 and 2 make the mimic, the sister and avdol. Their references are empty until
  // then, so health and damage can be read only after these calls.
  for (int i = 0; i < 3; ++i) j->SummonAI(i);
  ASSERT_TRUE(j->mimic && j->sister && j->avdol);
  EXPECT_EQ(j->mimic->MaximumHP, c.summonHp);
  EXPECT_EQ(j->sister->MaximumHP, c.summonHp);
  EXPECT_EQ(j->avdol->MaximumHP, c.avdolHp);
  // The references have the base type AI, so the casts hold only while each index keeps making its
  // own kind of summon.
  EXPECT_EQ(static_cast<AIJudgementMimic*>(j->mimic.get())->damager->damage, c.summonHit);
  EXPECT_EQ(static_cast<AIJudgementSister*>(j->sister.get())->attackDamager->damage, c.summonHit);
  EXPECT_EQ(static_cast<AIJudgementAvdol*>(j->avdol.get())->attackDamager->damage, c.summonHit);
  j->AnimJumpAttackSummon();
  std::vector<AIJudgementMudman*> w = LiveWalkers();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0]->MaximumHP, c.walkerHp);
  EXPECT_EQ(w[0]->damager->damage, c.walkerHit);
  EXPECT_FLOAT_EQ(w[0]->moveSpeed, 4.f);
  EXPECT_FLOAT_EQ(j->mimic->moveSpeed, 8.f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, JudgementSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 5, 300, 400, 15, 20, 5},
                                           SetUpCase{"Hard", 1, 1600, 10, 600, 800, 30, 40, 10},
                                           // 2.5 and 7.5 round to the even 2 and 8
                                           SetUpCase{"Easy", 2, 400, 2, 150, 200, 8, 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// One summoning per opening of the gate, then one close blow, then walker calls until it opens.
TEST_F(JudgementStage, TheGateGivesSummonThenCloseBlowThenWalkersUntilItOpens) {
  AIJudgement* j = Awake();
  ASSERT_NE(j, nullptr);
  // Traced: the open gate gives 0 and closes, the next decision gives 1, and from then on 2
  // repeats as long as the gate stays shut.
  std::vector<int> choices;
  for (int i = 0; i < 4; ++i) {
    j->AutoDecision();
    choices.push_back(j->actionSelect);
  }
  EXPECT_EQ(choices, (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(j->currentState, 1);
  EXPECT_FLOAT_EQ(j->animator->GetFloat("State"), 1.f);
  rt->StepSeconds(15.05f);  // the gate opens again
  ASSERT_TRUE(j->spellEnable);
  // The frames just stepped may have changed the last choice, so it is set to a known 2 before the
  // one decision under test.
  j->actionSelect = 2;
  j->AutoDecision();
  EXPECT_EQ(j->actionSelect, 0);
}

TEST_F(JudgementStage, TheFirstMoveVanishesAndReturnsHighInTheMiddleToSummonTheMimic) {
  Play();
  AIJudgement* j = Boss();
  ASSERT_NE(j, nullptr);
  WakeBoss();
  bool wentOut = false;
  // Stops on the very frame the mimic appears, while he is still at his summoning spot. The visit
  // to outP is over by then, so it has to be noted along the way.
  for (int f = 0; f < 6 * 50 && !j->mimic; ++f) {
    rt->StepFrames(1);
    if (j->Position2D() == j->outP) wentOut = true;
  }
  ASSERT_TRUE(j->mimic);
  EXPECT_TRUE(wentOut);
  EXPECT_EQ(j->Position2D(), j->attackV2);
  EXPECT_NE(dynamic_cast<AIJudgementMimic*>(j->mimic.get()), nullptr);
  EXPECT_EQ(j->mimic->object().parent(), j->summonParent.get());
  EXPECT_FALSE(j->sister);
}

TEST_F(JudgementStage, TheSummonsComeInTurnAndTheFourthIsTheMimicAgain) {
  AIJudgement* j = Awake();
  ASSERT_NE(j, nullptr);
  std::vector<std::string> made;
  for (int i = 0; i < 4; ++i) {
    // Each call must add exactly one AI to the scene, the fourth included: the second mimic is a
    // new object, not the first one moved.
    const int before = static_cast<int>(eng::FindAll<AI>().size());
    j->AnimAttackSummon();
    EXPECT_EQ(static_cast<int>(eng::FindAll<AI>().size()), before + 1);
    // summonID has already advanced when it is read: 1 means the mimic was just made, 2 the
    // sister, anything else avdol. After the fourth call it is 1 again.
    AI* last = j->summonID == 1 ? j->mimic.get() : j->summonID == 2 ? j->sister.get() : j->avdol.get();
    ASSERT_NE(last, nullptr);
    made.push_back(last->object().name());
    const eng::Vec2 at = last->Position2D();
    EXPECT_EQ(at, j->attackSummonV2);
    EXPECT_FALSE(last->sleep);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"JudgementMimic", "JudgementSister", "JudgementAvdol",
                                            "JudgementMimic"}));
}

TEST_F(JudgementStage, TheCloseBlowLandsTwoRightOfThePlayerFromEitherSide) {
  AIJudgement* j = Awake();
  ASSERT_NE(j, nullptr);
  for (float playerX : {3.f, 24.f}) {
    SCOPED_TRACE(playerX);
    Player()->transform().SetPosition(eng::Vec3(playerX, 4.f, 0.f));
    // The choice has to be set before the cues, as it decides the place of return. For a player at
    // 3 he lands at 5, for one at 24 at 26.
    j->actionSelect = 1;
    j->AnimMoveTips();
    j->AnimMoveOut();
    EXPECT_EQ(j->Position2D(), j->outP);
    j->AnimMoveMove();
    EXPECT_FLOAT_EQ(j->Position2D().x, playerX + 2.f);
    EXPECT_FALSE(j->isFacingRight);  // he turns to the player
  }
}

TEST_F(JudgementStage, EachWalkerCallRaisesSixAtTheSixSpotsAndAKilledOneRisesAgain) {
  AIJudgement* j = Awake();
  ASSERT_NE(j, nullptr);
  j->AnimJumpAttackSummon();
  std::vector<AIJudgementMudman*> w = LiveWalkers();
  ASSERT_EQ(w.size(), 6u);
  std::vector<float> xs;
  for (AIJudgementMudman* m : w) xs.push_back(m->Position2D().x);
  // Sorted because the search promises no order. The spots form two groups of three, 2 to 6 and 19
  // to 23.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{2.f, 4.f, 6.f, 19.f, 21.f, 23.f}));
  // One falls and goes back to the pool; the next call hands it out again, rising, not dying.
  AIJudgementMudman* fallen = w[0];
  fallen->GetDamage(Player()->Position2D(), fallen->CurrentHP, Unit::FloatNumberType::NormalDamage,
                    Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_FALSE(fallen->object().IsActiveInScene());
  j->AnimJumpAttackSummon();
  // One frame lets the animator enter the rising state before it is read.
  rt->StepFrames(1);
  EXPECT_TRUE(fallen->object().IsActiveInScene());
  EXPECT_EQ(fallen->CurrentHP, fallen->MaximumHP);
  EXPECT_EQ(State(fallen), "Intro");
  // Five of the first six are still up and the second call raises six more, one of them the fallen
  // walker, which makes 11.
  EXPECT_EQ(LiveWalkers().size(), 11u);
}

TEST_F(JudgementStage, HisDeathClearsEverySummonAndWalkerAndWinsTheStage) {
  Play();
  AIJudgement* j = Boss();
  ASSERT_NE(j, nullptr);
  WakeBoss();
  // The sister is left out on purpose, so the clearing also has to cope with an empty reference.
  j->SummonAI(0);
  j->SummonAI(2);
  j->AnimJumpAttackSummon();
  ASSERT_EQ(LiveWalkers().size(), 6u);
  j->GetDamage(Player()->Position2D(), j->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_FALSE(j->object().IsActiveInScene());
  // Summons are switched off rather than destroyed, so their references can still be read after
  // his death.
  EXPECT_FALSE(j->mimic->object().IsActiveInScene());
  EXPECT_FALSE(j->avdol->object().IsActiveInScene());
  EXPECT_TRUE(LiveWalkers().empty());
}

TEST_F(JudgementStage, ThePlayersDeathBringsHisPose) {
  Play();
  AIJudgement* j = Boss();
  WakeBoss();
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(j), "Victory");
}

}  // namespace
}  // namespace test
