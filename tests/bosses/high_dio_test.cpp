// The last story boss in his own stage: set-up by difficulty, the intro's long hold on the boss
// voice, the four-move cycle, the strikes per attack in each phase, the turn at three quarters
// (music, then the time stop at the next decision), the leap and crush at half with the time-stop
// wait started over, the strike's right-hand limit, the knife volley and the death on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/story/ai_high_dio.h"
#include "characters/player_action_controller.h"
#include "core/bullet.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/audio/audio_source.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class HighDioStage : public StageFight<AIHighDio, 20> {
 protected:
  static bool Marks(const std::string& s) {
    return s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "JumpJump" || s == "Spell" ||
           s == "Spell1" || s == "Slam";
  }
  // The marked states as they are entered, each entry once (a state played again counts again).
  std::vector<std::string> Watch(int seconds, size_t want) {
    std::vector<std::string> seen;
    eng::Animator* a = Boss()->animator.get();
    std::string last = State(Boss());
    float lastTime = a->NormalizedTime();
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(Boss());
      const float t = a->NormalizedTime();
      if (Marks(s) && (s != last || t < lastTime)) seen.push_back(s);
      last = s;
      lastTime = t;
    }
    return seen;
  }
  bool StepUntil(const std::function<bool()>& done, int seconds) {
    for (int f = 0; f < seconds * 50; ++f) {
      if (done()) return true;
      rt->StepFrames(1);
    }
    return done();
  }
  // Health set while he is busy, so that the next decision is the one that reads it.
  void SetHealthMidAction(int hp) {
    ASSERT_TRUE(StepUntil([] { return State(Boss()) == "Attack"; }, 20));
    Boss()->_hpRegen = 0;  // the boundary must hold still
    Boss()->CurrentHP = hp;
  }
  // The strikes of the next teleport attack.
  int StrikesOfNextAttack() {
    AIHighDio* d = Boss();
    if (!StepUntil([d] { return State(d) == "Attack"; }, 40)) return -1;
    if (!StepUntil([d] { return State(d) != "Attack"; }, 10)) return -1;
    return d->attackTimes;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, strike, charge, chargeShot, airShot, dropShot, shockwave, knife, crush;
};
class HighDioSetUp : public HighDioStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(HighDioSetUp, HealthDamagesSpeedAndGateFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIHighDio* d = Boss();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->MaximumHP, c.hp);
  EXPECT_EQ(d->attackDamager->damage, c.strike);
  EXPECT_EQ(d->moveAttackDamager->damage, c.charge);
  EXPECT_EQ(d->gunnerMoveAttack->damage, c.chargeShot);
  EXPECT_EQ(d->gunnerJumpAttack->damage, c.airShot);
  EXPECT_EQ(d->gunnerJumpAttack1->damage, c.airShot);
  EXPECT_EQ(d->gunnerJumpJump->damage, c.dropShot);
  EXPECT_EQ(d->jumpJumpGoDmg, c.shockwave);
  EXPECT_EQ(d->gunnerSpell->damage, c.knife);
  EXPECT_EQ(d->spell1Damager->damage, c.crush);
  EXPECT_FLOAT_EQ(d->moveSpeed, 15.f);
  EXPECT_EQ(d->_hpRegen, 5);
  EXPECT_FLOAT_EQ(d->wfsSpellCD.seconds, 20.f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HighDioSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1200, 5, 15, 15, 5, 15, 25, 2, 50},
                                           SetUpCase{"Hard", 1, 2400, 10, 30, 30, 10, 30, 50, 4, 100},
                                           // 2.5, 7.5 and 12.5 round to the even 2, 8 and 12; 1 stays 1
                                           SetUpCase{"Easy", 2, 600, 2, 8, 8, 2, 8, 12, 1, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// He waits in his pose unless character 7 comes; his opening words hold the boss voice for 11 s.
TEST_F(HighDioStage, TheIntroFollowsTheCharacterAndHoldsTheVoiceElevenSeconds) {
  Play(0, 7);
  rt->StepFrames(2);
  EXPECT_NE(State(Boss()), "Intro1");
  Boss()->BossIntroEnter();
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(413)->text);
  rt->StepFrames(1);
  EXPECT_EQ(State(Boss()), "Intro2");

  Play(0, 0);
  rt->StepFrames(2);
  EXPECT_EQ(State(Boss()), "Intro1");
  AIHighDio* d = Boss();
  d->BossIntroEnter();
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(410)->text);
  const eng::AudioSource* voice = SoundManager::Instance()->AudioSourceBoss.get();
  ASSERT_NE(voice, nullptr);
  rt->StepSeconds(10.9f);
  d->PlayBossSE(4);
  EXPECT_EQ(voice->clip(), d->bossSE[0]) << "still held";
  rt->StepSeconds(0.2f);
  d->PlayBossSE(4);
  EXPECT_EQ(voice->clip(), d->bossSE[4]);
}

TEST_F(HighDioStage, TheCycleRunsStrikeTwoAirShotsChargeAndDrop) {
  Play();
  WakeBoss();
  EXPECT_EQ(Watch(40, 10),
            (std::vector<std::string>{"Attack", "JumpAttack", "JumpAttack", "MoveAttack", "JumpJump",
                                      "Attack", "JumpAttack", "JumpAttack", "MoveAttack", "JumpJump"}));
  EXPECT_EQ(Boss()->currentState, 0);
}

// Exactly three quarters is not yet the turn; one point under it is, and that decision starts
// nothing: the time stop comes at the next one, freezes the player for 5 s, and the strikes double.
TEST_F(HighDioStage, UnderThreeQuartersTheMusicTurnsThenTimeStopsAndStrikesDouble) {
  Play();
  WakeBoss();
  AIHighDio* d = Boss();
  SetHealthMidAction(900);
  EXPECT_EQ(Watch(15, 4), (std::vector<std::string>{"JumpAttack", "JumpAttack", "MoveAttack", "JumpJump"}));
  EXPECT_EQ(d->currentState, 0);

  d->CurrentHP = 899;
  ASSERT_TRUE(StepUntil([d] { return d->currentState == 1; }, 20));
  EXPECT_EQ(State(d), "Idle") << "the turning decision starts nothing";
  EXPECT_EQ(SoundManager::Instance()->AudioSourceBGM->clip().name(), AIHighDio::kLastMusic);
  EXPECT_EQ(Watch(2, 1), (std::vector<std::string>{"Spell"}));
  EXPECT_FALSE(d->spellEnable);

  PlayerActionController* ac = Player()->actionController.get();
  int frozen = 0;
  for (int f = 0; f < 7 * 50; ++f) {
    rt->StepFrames(1);
    frozen += ac->IsTheWorld;
  }
  EXPECT_NEAR(frozen, 5 * 50, 2);
  EXPECT_EQ(StrikesOfNextAttack(), 2);
}

// Under half: the leap, the crush onto the player, and the time-stop wait begun again from the
// leap, so that the next time stop waits a full 20 s; then three strikes an attack.
TEST_F(HighDioStage, UnderHalfHeLeapsAndCrushesAndTheTimeStopWaitStartsOver) {
  Play();
  WakeBoss();
  AIHighDio* d = Boss();
  SetHealthMidAction(899);
  ASSERT_EQ(Watch(20, 1), (std::vector<std::string>{"Spell"}));
  rt->StepSeconds(12.f);  // well into the first wait
  d->CurrentHP = 599;
  ASSERT_TRUE(StepUntil([d] { return d->currentState == 2; }, 20));
  const float leapAt = eng::Time::time();
  EXPECT_EQ(d->actionSelect, 5);
  EXPECT_FALSE(d->spellEnable);
  EXPECT_EQ(Watch(10, 2), (std::vector<std::string>{"Spell1", "Slam"}));
  const float playerX = Player()->Position2D().x;
  ASSERT_TRUE(StepUntil([d] { return State(d) == "Ground"; }, 5));
  EXPECT_NEAR(d->Position2D().x, playerX, 1e-3f) << "he comes down where the player stood";
  EXPECT_NEAR(d->Position2D().y, d->initPosition.y, 1e-3f);

  EXPECT_EQ(StrikesOfNextAttack(), 3);
  for (int f = 0; f < 30 * 50 && !d->spellEnable; ++f) {
    rt->StepFrames(1);
    ASSERT_NE(State(d), "Spell") << "a time stop inside the restarted wait";
  }
  EXPECT_NEAR(eng::Time::time() - leapAt, 20.f, 0.05f);
  EXPECT_TRUE(StepUntil([d] { return State(d) == "Spell"; }, 10));
}

TEST_F(HighDioStage, TheTeleportStrikeNeverLandsPastThreeRightOfHome) {
  Play();
  WakeBoss();
  AIHighDio* d = Boss();
  Player()->transform().SetPosition({29.f, d->initPosition.y, 0.f});
  float rightmost = -1e9f;
  for (int i = 0; i < 40; ++i) {
    d->AnimAttackMove();
    rightmost = std::max(rightmost, d->Position2D().x);
  }
  EXPECT_FLOAT_EQ(rightmost, d->initPosition.x + 3.f);
  Player()->transform().SetPosition({10.f, d->initPosition.y, 0.f});
  for (int i = 0; i < 40; ++i) {
    d->AnimAttackMove();
    const float dx = d->Position2D().x - 10.f;
    ASSERT_GE(dx, -4.f - 1e-3f);
    ASSERT_LE(dx, 3.f + 1e-3f);
    ASSERT_EQ(dx, std::round(dx)) << "a whole number of units from the player";
  }
}

// One knife from each point, in order; with no points the volley throws nothing.
TEST_F(HighDioStage, TheVolleyThrowsOneKnifePerPoint) {
  Play();
  AIHighDio* d = Boss();
  auto flying = [] { return static_cast<int>(eng::FindAll<BulletVelocity>().size()); };
  const size_t points = d->knifeGun.size();
  ASSERT_EQ(points, 5u);
  d->AnimSpellFire();
  EXPECT_EQ(flying(), static_cast<int>(points));
  rt->StepSeconds(2.5f);  // all gone back to their pool
  ASSERT_EQ(flying(), 0);
  d->knifeGun.clear();
  d->AnimSpellFire();
  EXPECT_EQ(flying(), 0);
}

TEST_F(HighDioStage, BeatenHeDropsToTheGroundAndWinsTheStage) {
  Play();
  WakeBoss();
  AIHighDio* d = Boss();
  ASSERT_TRUE(StepUntil([d] { return State(d) == "JumpAttack"; }, 20));
  ASSERT_GT(d->Position2D().y, d->initPosition.y + 1.f);
  d->GetDamage(Player()->Position2D(), d->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  EXPECT_FLOAT_EQ(d->Position2D().y, d->initPosition.y);
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(State(d), "Death");
  rt->StepSeconds(2.f);
  EXPECT_FLOAT_EQ(d->Position2D().y, d->initPosition.y) << "he lies where he fell";
}

}  // namespace
}  // namespace test
