// Story stage 9: the summoner's set-up, her cycle with its walkers, the spell that wakes the eye,
// the cloud's shots and her death taking her walkers and the eye with her.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/story/ai_enya.h"
#include "bosses/story/fire_red_hot.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

// Tests for the stage-9 boss, played frame by frame at 50 frames to the second. The fixture starts
// the stage and wakes her, then a test either lets her choose her own moves or sets her health and
// calls her animation handlers directly. Health against half of the maximum decides the phase:
// currentState 0 raises four walkers a summoning, 1 raises eight and adds the eruption. The two
// helpers read her from outside, one counting the walkers that are up, the other recording her
// moves in order.
class EnyaStage : public StageFight<AIEnya, 9> {
 protected:
  static int WalkersUp(AIEnya* e) {
    int n = 0;
    // The list keeps fallen walkers for reuse, so its size is not the number standing; only those
    // active in the scene count.
    for (const auto& r : e->gunnerSummon->list)
      if (eng::Object* o = r.get(); o && o->IsActiveInScene()) ++n;
    return n;
  }
  // Enya's states as they are entered, without repeats.
  std::vector<std::string> Watch(AIEnya* e, int seconds, size_t want) {
    std::vector<std::string> seen;
    // Starting from an empty name, a move already under way is recorded as the first entry.
    std::string last;
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(e);
      if (s != last &&
          (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "JumpJump" || s == "Spell"))
        seen.push_back(s);
      // Unmarked states are remembered too, so Attack, Idle, Attack gives two entries, while a
      // state that follows itself directly gives one.
      last = s;
    }
    return seen;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, attack, bolt, eruption, eyeHp, eyeBolt;
};

class EnyaSetUp : public EnyaStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(EnyaSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIEnya* e = Boss();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->aIEye) << "the stage places the eye before her";
  ASSERT_TRUE(e->tilemap);
  EXPECT_EQ(e->MaximumHP, c.hp);
  EXPECT_EQ(e->attackDamager->damage, c.attack);
  EXPECT_EQ(e->gunnerMoveAttack->damage, c.bolt);
  EXPECT_EQ(e->fireRedHot->damage, c.eruption);
  EXPECT_FLOAT_EQ(e->moveSpeed, 8.f);
  EXPECT_EQ(e->aIEye->MaximumHP, c.eyeHp);
  EXPECT_EQ(e->aIEye->gunnerEye->damage, c.eyeBolt);
  EXPECT_TRUE(e->aIEye->sleep);
}

// Hard doubles the Normal values and Easy halves them, with halves going to the even number: 15
// gives 7.5 and then 8, 25 gives 12.5 and then 12.
INSTANTIATE_TEST_SUITE_P(Difficulties, EnyaSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 15, 10, 25, 1000, 15},
                                           SetUpCase{"Hard", 1, 2000, 30, 20, 50, 2000, 30},
                                           SetUpCase{"Easy", 2, 500, 8, 5, 12, 500, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnyaStage, HerFirstCycleStrikesHopsWithABoltAndRaisesFourWalkers) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  // The fourth entry is the second strike; waiting for it means the summoning in JumpAttack has
  // run its course before the walkers are counted.
  EXPECT_EQ(Watch(e, 40, 4), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack"}));
  EXPECT_EQ(WalkersUp(e), 4);
  AIZombie* w = e->gunnerSummon->list.front()->Get<AIZombie>();
  EXPECT_EQ(w->MaximumHP, 20);
  EXPECT_EQ(w->damager->damage, 5);
  EXPECT_FLOAT_EQ(w->moveSpeed, 3.f);
  EXPECT_TRUE(w->DecAction);
  EXPECT_EQ(e->currentState, 0);
}

// The field holds one summoning's walkers: a second call brings only those that fell, reused.
TEST_F(EnyaStage, ASummoningWithItsWalkersStillUpRaisesOnlyTheFallen) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  // The handlers are called directly, so the count doesn't depend on where she is in her cycle.
  e->AnimJumpAttackSummon();
  e->AnimJumpAttackSummon1();  // phase 0: the second half of the candles stays dark
  ASSERT_EQ(WalkersUp(e), 4);
  eng::Object* first = e->gunnerSummon->list.front().get();
  first->Get<AIZombie>()->KillInstant();
  rt->StepFrames(2);
  EXPECT_EQ(WalkersUp(e), 3);
  e->AnimJumpAttackSummon();
  EXPECT_EQ(WalkersUp(e), 4);
  // Still four entries after the second call: the fallen walker was raised again and no fifth was
  // made.
  EXPECT_EQ(e->gunnerSummon->list.size(), 4u);
  EXPECT_TRUE(first->IsActiveInScene());
  EXPECT_EQ(first->Get<AIZombie>()->CurrentHP, 20);
  // The animator needs a frame before the raised walker shows its Intro state.
  rt->StepFrames(1);
  EXPECT_EQ(State(first->Get<AIZombie>()), "Intro");
}

TEST_F(EnyaStage, HalfHealthExactlyCastsNothing) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  // Half of Normal's 1000; the spell needs less than this, so 499 is the first value that casts.
  e->CurrentHP = 500;
  for (const auto& s : Watch(e, 12, 3)) EXPECT_NE(s, "Spell");
  EXPECT_EQ(e->currentState, 0);
  EXPECT_TRUE(e->aIEye->sleep);
}

TEST_F(EnyaStage, BelowHalfTheSpellWakesTheEyeAndEachSummoningRaisesEight) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  e->CurrentHP = 499;
  // The move under way ends first; the next decision casts.
  const std::vector<std::string> before = Watch(e, 8, 2);
  EXPECT_NE(std::find(before.begin(), before.end(), "Spell"), before.end());
  // The phase, the eye and the tilemap are read once she has left the spell state, with five
  // seconds as the limit.
  for (int f = 0; f < 50 * 5 && State(e) == "Spell"; ++f) rt->StepFrames(1);
  EXPECT_EQ(e->currentState, 1);
  EXPECT_EQ(e->tilemap->CurrentStateName(), "On");
  AIEye* eye = e->aIEye.get();
  EXPECT_FALSE(eye->sleep);
  EXPECT_EQ(State(eye), "Attack");
  // After the spell the cycle starts again from the strike, and the eruption joins it.
  EXPECT_EQ(Watch(e, 40, 5),
            (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "JumpJump", "Attack"}));
  // The fifth entry closed a full cycle, so a summoning of this phase, four walkers from each half
  // of the candles, is complete.
  EXPECT_EQ(WalkersUp(e), 8);
}

TEST_F(EnyaStage, TheCloudHoldsFireThroughTheIntroThenAlternatesItsTwoHeights) {
  Play();
  AIEnya* e = Boss();
  // Enough health that no hit ends the fight while the cloud is being timed.
  Player()->MaximumHP = Player()->CurrentHP = 1000000;
  TTCutscene* trigger = eng::FindFirst<TTCutscene>();
  // The player is walked into the trigger by hand, for at most 8 s, because this test must begin
  // while she still sleeps in the intro.
  eng::Input::Press(eng::KeyCode::D);
  for (int i = 0; i < 400 && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::D);
  ASSERT_TRUE(e->sleep);
  const bool before = e->cloudDown;
  rt->StepSeconds(2.9f);  // the intro's 3 s hold at least one of the cloud's turns
  EXPECT_EQ(e->cloudDown, before);
  std::vector<float> heights;
  for (int f = 0; f < 50 * 7 && heights.size() < 2; ++f) {
    const bool was = e->cloudDown;
    rt->StepFrames(1);
    // The height is read in the very frame the flag flips, once for each turn of the cloud.
    if (e->cloudDown != was) heights.push_back(e->gunnerCloud->transform().position().y);
  }
  EXPECT_EQ(heights, (std::vector<float>{4.f, 6.5f}));
}

TEST_F(EnyaStage, HerDeathSendsTheWalkersAwayClosesTheEyeAndWinsTheStage) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  e->CurrentHP = 499;
  for (int f = 0; f < 50 * 40 && WalkersUp(e) < 8; ++f) rt->StepFrames(1);  // the spell, then a summoning
  ASSERT_EQ(WalkersUp(e), 8);
  // The damage equals her remaining health, so this single hit kills her.
  e->GetDamage(Player()->Position2D(), e->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_EQ(WalkersUp(e), 0);
  EXPECT_EQ(State(e->aIEye.get()), "Death");
  EXPECT_FLOAT_EQ(e->Position2D().y, e->initPosition.y);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  const bool cloud = e->cloudDown;
  // Longer than the cloud's turn, so a cloud still at work would have flipped the flag by now.
  rt->StepSeconds(3.5f);
  EXPECT_EQ(e->cloudDown, cloud) << "no cloud shot after her death";
}

TEST_F(EnyaStage, ThePlayersDeathPutsHerInHerPoseOnTheGround) {
  Play();
  AIEnya* e = Boss();
  WakeBoss();
  for (int f = 0; f < 20 * 50 && e->currentAction != AI::Action::moveAttack; ++f) rt->StepFrames(1);
  ASSERT_EQ(e->currentAction, AI::Action::moveAttack);
  // A tenth of a second into the hop, so the player dies while her move is under way and the
  // height check below shows she was put back on the ground.
  rt->StepFrames(5);
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(e), "Victory");
  EXPECT_EQ(e->currentAction, AI::Action::none);
  EXPECT_FLOAT_EQ(e->Position2D().y, e->initPosition.y);
}

}  // namespace
}  // namespace test
