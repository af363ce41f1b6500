/*
 * Runs the combat demo headless and checks its wiring, a long unattended fight, keyboard control
 * and the repeatability of its state hash. The fixture loads the scene and keeps raw pointers to
 * the director and both fighters, which the tests read between frames. HashRun loads the scene
 * again, so it looks the director up anew on each frame instead of using those pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/ai.h"
#include "core/common_effect_gunner.h"
#include "core/unit.h"
#include "engine/core/state_hash.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "shell/hud/float_img.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/scenes/combat_demo_scene.h"
#include "tests/support/headless.h"

namespace {

class CombatDemo : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    CombatDemoScene::Register();
    rt->LoadSceneNow(CombatDemoScene::kName);
    rt->StepFrames(1);
    director = eng::FindFirst<CombatDemoDirector>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them.
    ASSERT_NE(director, nullptr);
    hero = director->hero.get();
    slime = director->enemy.get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(slime, nullptr);
  }
  // A hit flash is recognised by the material: the fighter's sprite is drawn with the shared white
  // one while it lasts.
  static bool Flashing(Unit* u) {
    eng::SpriteRenderer* sr = u->GetSpriteRenderer();
    return sr && sr->material() == eng::Material::White();
  }
  static bool NumberOnScreen() {
    for (FloatNumber* n : eng::FindAll<FloatNumber>())
      if (n->textMesh && !n->textMesh->text().empty()) return true;
    return false;
  }
  // Starts the bout afresh and folds its state hash over every frame; the left arrow is held
  // from frame holdFrom for 30 frames when holdFrom >= 0.
  uint64_t HashRun(int frames, int holdFrom = -1) {
    Start(1.f / 60.f);
    CombatDemoScene::Register();
    rt->LoadSceneNow(CombatDemoScene::kName);
    eng::StateHash run;
    for (int f = 0; f < frames; ++f) {
      // Keys change before the step, so with holdFrom 100 the arrow is down for frames 100 to 129
      // and up again for frame 130.
      if (f == holdFrom) eng::Input::Press(eng::KeyCode::LeftArrow);
      if (f == holdFrom + 30) eng::Input::Release(eng::KeyCode::LeftArrow);
      rt->StepFrames(1);
      // Each frame is folded in, so two runs that differ for a while and then end alike still give
      // different values.
      run.Add(eng::FindFirst<CombatDemoDirector>()->StateHash());
    }
    return run.value();
  }
  bool ResultShown() const {
    return director->resultText && director->resultText->object().IsActiveInScene();
  }

  CombatDemoDirector* director = nullptr;
  Unit* hero = nullptr;
  Unit* slime = nullptr;
};

TEST_F(CombatDemo, SidesAndHudAreWired) {
  EXPECT_EQ(hero->object().layer(), eng::Layers::NameToLayer("Player1"));
  EXPECT_TRUE(hero->object().CompareTag("Player"));
  EXPECT_EQ(slime->object().layer(), eng::Layers::NameToLayer("Player2"));
  EXPECT_TRUE(slime->object().CompareTag("AI"));
  ASSERT_NE(dynamic_cast<AI*>(slime), nullptr);
  EXPECT_EQ(dynamic_cast<AI*>(slime)->AlertTarget.get(), &hero->object());
  EXPECT_EQ(hero->_hpSlider.get(), SliderPlayer::Instance()->hpSlider.get());
  EXPECT_EQ(slime->_hpSlider.get(), SliderBoss::Instance()->hpSlider.get());
  EXPECT_EQ(SliderBoss::Instance()->bossNameText->text(), "史莱姆");
  EXPECT_FALSE(ResultShown());
  EXPECT_EQ(director->round(), 1);
}

TEST_F(CombatDemo, FightsToAVerdictAndStartsAgain) {
  eng::LogCapture log;
  const int heroMax = hero->MaximumHP, slimeMax = slime->MaximumHP;
  int heroMin = heroMax, slimeMin = slimeMax;
  bool heroFlash = false, slimeFlash = false, heroFlew = false, slimeFlew = false, numbers = false;
  std::set<std::string> verdicts;
  int restarts = 0;
  const int frames = 60 * 60;
  for (int f = 0; f < frames; ++f) {
    // Both are read before the step, so a new round or a newly shown verdict can be told from one
    // that was already there.
    const int roundBefore = director->round();
    const bool shownBefore = ResultShown();
    rt->StepFrames(1);
    heroMin = std::min(heroMin, hero->CurrentHP);
    slimeMin = std::min(slimeMin, slime->CurrentHP);
    heroFlash |= Flashing(hero);
    slimeFlash |= Flashing(slime);
    heroFlew |= hero->isKnockbacking;
    slimeFlew |= slime->isKnockbacking;
    numbers |= NumberOnScreen();
    // Only the frame on which the verdict appears is checked, not the later ones on which it stays
    // up.
    if (ResultShown() && !shownBefore) {
      verdicts.insert(director->resultText->text());
      // The verdict matches who is down.
      EXPECT_EQ(director->resultText->text(), slime->IsAlive() ? "失败" : "胜利");
      EXPECT_TRUE(!hero->IsAlive() || !slime->IsAlive());
    }
    if (director->round() != roundBefore) {
      ++restarts;
      EXPECT_FALSE(ResultShown());
      // Full health is expected on the very frame the round number changes, so the reset and the
      // count must happen in the same step.
      EXPECT_EQ(hero->CurrentHP, heroMax);
      EXPECT_EQ(slime->CurrentHP, slimeMax);
      EXPECT_TRUE(slime->object().IsActiveInScene());
    }
  }
  EXPECT_LT(heroMin, heroMax);
  EXPECT_LT(slimeMin, slimeMax);
  // Health is clamped at zero: the lower of the two minimums must be exactly 0, which also shows
  // that somebody went down.
  EXPECT_EQ(std::min(heroMin, slimeMin), 0);
  EXPECT_GE(restarts, 2);
  EXPECT_FALSE(verdicts.empty());
  EXPECT_TRUE(heroFlash && slimeFlash);
  EXPECT_TRUE(heroFlew && slimeFlew);
  EXPECT_TRUE(numbers);
  EXPECT_GE(CommonEffectGunner::Instance()->poolerHit->PooledCount(), 1u);
  // Nothing said more than once: no per-frame noise.
  std::map<std::string, int> seen;
  for (const eng::LogLine& l : log.lines()) {
    // Info lines may repeat; a warning or error with the same text may appear once in the whole
    // fight.
    if (l.level == eng::LogLevel::Info) continue;
    EXPECT_EQ(++seen[l.text], 1) << l.text;
  }
}

TEST_F(CombatDemo, KeysTakeOverTheHero) {
  const float x0 = hero->Position2D().x;
  eng::Input::Press(eng::KeyCode::LeftArrow);  // the script would walk right, towards the slime
  rt->StepFrames(30);
  eng::Input::Release(eng::KeyCode::LeftArrow);
  rt->StepFrames(2);
  EXPECT_LT(hero->Position2D().x, x0 - 1.f);
  EXPECT_FALSE(hero->isFacingRight);
  eng::Input::Tap(eng::KeyCode::J);
  rt->StepFrames(3);
  EXPECT_EQ(hero->animator->CurrentStateName(), "Attack");
}

// The hash the arm64 build is checked against: a fresh bout gives the same one every time, and
// a fight that goes differently gives another.
TEST_F(CombatDemo, StateHashRepeatsAndFollowsTheFight) {
  const int frames = 20 * 60;  // more than one round
  const uint64_t first = HashRun(frames);
  // Shows that the hashed run went through a restart, so the repeat below covers the reset between
  // rounds as well.
  EXPECT_GT(eng::FindFirst<CombatDemoDirector>()->round(), 1);
  EXPECT_EQ(HashRun(frames), first);
  EXPECT_NE(HashRun(frames, 100), first);
  // One frame fewer, 1199 instead of 1200, must already change the value.
  EXPECT_NE(HashRun(frames - 1), first);
}

}  // namespace
