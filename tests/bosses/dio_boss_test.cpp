// The stage-19 vampire in his own stage: set-up by difficulty, the two-move cycle of the first
// phase, the turn below half (new music, the one time stop, then the longer cycle), slides per
// phase, regeneration that cannot undo the turn, and the flight that ends the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_dio.h"
#include "characters/player_action_controller.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/audio/audio_source.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class DioBossStage : public StageFight<AIDio, 19> {
 protected:
  static bool Marks(const std::string& s) {
    return s == "Attack" || s == "MoveAttack" || s == "MoveAttack_1" || s == "JumpAttack" ||
           s == "JumpJump" || s == "Spell" || s == "Spell_1";
  }
  // The marked states as they are entered, each entry once.
  std::vector<std::string> Watch(int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(Boss());
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(Boss());
      if (s != last && Marks(s)) seen.push_back(s);
      last = s;
    }
    return seen;
  }
  // Just under half in the middle of an action, then on to the next decision: the turn comes
  // there, and nothing else starts before the spell.
  void TurnNow() {
    for (int f = 0; f < 10 * 50 && State(Boss()) == "Idle"; ++f) rt->StepFrames(1);
    const std::string doing = State(Boss());
    Boss()->CurrentHP = Boss()->MaximumHP / 2 - 20;
    for (int f = 0; f < 20 * 50 && State(Boss()) != "Spell"; ++f) {
      rt->StepFrames(1);
      const std::string s = State(Boss());
      ASSERT_TRUE(s == doing || s == "Idle" || s == "Spell" || !Marks(s) || s.starts_with(doing))
          << s << " came before the spell";
    }
    ASSERT_EQ(State(Boss()), "Spell");
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, attack, slide, shockwave, knife, spell;
};
class DioBossSetUp : public DioBossStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(DioBossSetUp, HealthDamagesSpeedAndRegenerationFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIDio* d = Boss();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->MaximumHP, c.hp);
  EXPECT_EQ(d->damagerAttack->damage, c.attack);
  EXPECT_EQ(d->moveAttackDamager->damage, c.slide);
  EXPECT_EQ(d->jumpAttackGoDmg, c.shockwave);
  EXPECT_EQ(d->gunnerJumpJump->damage, c.knife);
  EXPECT_EQ(d->spellDamager->damage, c.spell);
  EXPECT_FLOAT_EQ(d->moveSpeed, 15.f);
  EXPECT_EQ(d->_hpRegen, 5);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DioBossSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 5, 15, 25, 5, 30},
                                           SetUpCase{"Hard", 1, 2000, 10, 30, 50, 10, 60},
                                           // 2.5, 7.5 and 12.5 round to the even 2, 8 and 12
                                           SetUpCase{"Easy", 2, 500, 2, 8, 12, 2, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DioBossStage, TheIntroLineFollowsTheCharacter) {
  struct Row {
    int character, line;
  };
  for (const Row& r :
       {Row{0, 93}, Row{1, 97}, Row{2, 90}, Row{7, 101}, Row{9, 102}, Row{11, 104}, Row{5, 99}}) {
    SCOPED_TRACE(r.character);
    Play(0, r.character);
    rt->StepFrames(1);  // he learns who came on his first frame
    Boss()->BossIntroEnter();
    EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(r.line)->text);
  }
}

TEST_F(DioBossStage, TheFirstPhaseAlternatesTwoSlideMoveAttacksAndTheDrop) {
  Play();
  WakeBoss();
  EXPECT_EQ(Watch(40, 8),
            (std::vector<std::string>{"MoveAttack", "MoveAttack_1", "MoveAttack_1", "JumpAttack",
                                      "MoveAttack", "MoveAttack_1", "MoveAttack_1", "JumpAttack"}));
  EXPECT_EQ(Boss()->currentState, 0);
}

TEST_F(DioBossStage, BelowHalfTheMusicTurnsAndTimeStopsOnceForFiveSeconds) {
  Play();
  WakeBoss();
  AIDio* d = Boss();
  TurnNow();
  EXPECT_EQ(d->currentState, 1);
  const eng::AudioSource* bgm = SoundManager::Instance()->AudioSourceBGM.get();
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->clip().name(), AIDio::kAwakeMusic);
  PlayerActionController* ac = Player()->actionController.get();
  int frozen = 0;
  for (int f = 0; f < 8 * 50; ++f) {
    rt->StepFrames(1);
    frozen += ac->IsTheWorld;
  }
  EXPECT_NEAR(frozen, 5 * 50, 2);
  EXPECT_FLOAT_EQ(d->animator->GetFloat("State"), 1.f) << "the cloak is gone";
}

// Regeneration lifts him back above half: the turn stays, the time stop never comes again, and the
// longer cycle runs drop, attack, knives and three-slide move-attacks.
TEST_F(DioBossStage, AfterTheTurnTheCycleIsLongerAndTheSpellNeverReturns) {
  Play();
  WakeBoss();
  AIDio* d = Boss();
  TurnNow();
  ASSERT_EQ(Watch(20, 1), (std::vector<std::string>{"Spell_1"}));
  d->CurrentHP = d->MaximumHP;
  std::vector<std::string> seen = Watch(60, 7);
  std::erase_if(seen, [](const std::string& s) { return s == "JumpJump" || s == "Attack"; });
  EXPECT_EQ(seen, (std::vector<std::string>{"JumpAttack", "MoveAttack", "MoveAttack_1", "MoveAttack_1",
                                            "MoveAttack_1"}));
  EXPECT_EQ(d->currentState, 1);
}

TEST_F(DioBossStage, HisSlidesStayInsideTheArena) {
  Play();
  WakeBoss();
  AIDio* d = Boss();
  for (int f = 0; f < 60 * 50; ++f) {
    rt->StepFrames(1);
    if (State(d) == "MoveAttack_1") {
      ASSERT_GE(d->Position2D().x, d->initPosition.x - 19.f - 1e-3f);
      ASSERT_LE(d->Position2D().x, d->initPosition.x + 4.f + 1e-3f);
    }
  }
}

TEST_F(DioBossStage, BeatenHeWinsTheStageAndFleesUpAndAway) {
  Play();
  WakeBoss();
  AIDio* d = Boss();
  eng::Ref<AIDio> ref(d);
  const eng::Vec2 away = d->initPosition + eng::Vec2(10.f, 12.f);
  d->GetDamage(Player()->Position2D(), d->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(d->deathP, away);
  for (int f = 0; f < 10 * 50 && ref; ++f) rt->StepFrames(1);
  EXPECT_FALSE(ref) << "gone once he reaches the point";
}

}  // namespace
}  // namespace test
