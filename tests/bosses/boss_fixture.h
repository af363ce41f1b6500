#pragma once
// A boss's stage on the game's own content, played through the "Level" scene at one physics step
// per frame, with the player walked into the boss's cutscene trigger when asked. A boss's tests
// derive from StageFight<TheBoss, itsStage>.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bosses/boss_ai.h"
#include "characters/player_control.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "shell/data/options_sl.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/level_scene.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/tt_cutscene.h"
#include "tests/support/headless.h"

namespace test {

template <class BossType, int kStage>
class StageFight : public ::testing::Test {
 protected:
  static constexpr int kStageID = kStage;

  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::RuntimeConfig cfg;
    cfg.frameTime = 1.f / 50.f;
    prefsDir_ = TempDir("prefs");
    cfg.prefsPath = prefsDir_ / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
    eng::Random::Seed(7);
  }
  void TearDown() override {
    eng::Input::ReleaseAll();
    rt.reset();
  }

  void Play(int enemyDifficulty = 0, int characterID = 0) {
    OptionsSL::SaveOptionsEnemyDiff(enemyDifficulty);
    TempData::InitLevel(0, kStage);
    TempData::SetCharacterID(characterID);
    rt->LoadSceneNow(LevelScene::kName);
    rt->StepSeconds(1.5f);  // the character comes a second in
  }

  static BossType* Boss() { return eng::FindFirst<BossType>(); }
  static PlayerControl* Player() { return eng::FindFirst<PlayerControl>(); }
  static std::string State(Unit* u) {
    eng::Animator* a = u ? u->animator.get() : nullptr;
    return a ? a->CurrentStateName() : std::string("<none>");
  }

  // Walks towards the trigger until it fires, then lets the 3 s intro run out.
  void WakeBoss() {
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Boss(), nullptr);
    Player()->MaximumHP = Player()->CurrentHP = 1000000;  // the test watches the boss, not the duel
    TTCutscene* trigger = eng::FindFirst<TTCutscene>();
    ASSERT_NE(trigger, nullptr);
    const bool right = trigger->transform().position().x > Player()->Position2D().x;
    const eng::KeyCode walk = right ? eng::KeyCode::D : eng::KeyCode::A;
    eng::Input::Press(walk);
    for (int i = 0; i < 400 && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
    ASSERT_TRUE(trigger->alreadyTriggered);
    eng::Input::Release(walk);
    EXPECT_TRUE(Boss()->sleep);  // the intro runs for 3 s
    rt->StepSeconds(3.1f);
  }

  TempFolder prefsDir_;  // outlives the runtime, which writes into it
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace test

namespace test {

// A stage with two bosses: the one the cutscene trigger wakes and a partner that joins later.
template <class BossType, class PartnerType, int kStage>
class StageFightPair : public StageFight<BossType, kStage> {
 protected:
  static PartnerType* Partner() { return eng::FindFirst<PartnerType>(); }
};

}  // namespace test
