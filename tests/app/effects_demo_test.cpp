/*
 * Loads the effects demo scene headless at 50 frames a second, lets it run for ten simulated
 * seconds, then checks which effect and projectile names its director recorded, that each row's
 * dummy is still alive, and that bullets exist at the end.
 */
#include <gtest/gtest.h>

#include "core/bullet.h"
#include "core/unit.h"
#include "shell/scenes/effects_demo_scene.h"
#include "tests/support/headless.h"

namespace {

class EffectsDemo : public test::Headless {
 protected:
  void SetUp() override {
    Start(1.f / 50.f);
    eng::Log::SetQuiet(true);
    EffectsDemoScene::Register();
    rt->LoadSceneNow(EffectsDemoScene::kName);
    rt->StepFrames(1);
    director = eng::FindFirst<EffectsDemoDirector>();
    // A fatal failure in SetUp keeps the test body from running, so the body can use director
    // unchecked.
    ASSERT_NE(director, nullptr);
  }
  EffectsDemoDirector* director = nullptr;
};

TEST_F(EffectsDemo, EveryFamilyAndEveryProjectileKindShowsWithinTenSeconds) {
  rt->StepSeconds(10.f);
  for (const char* name :
       {"Burning", "Haze", "Bleeding", "Oil", "Freeze", "BubbleBarrier", "Stun", "Nova", "Upheaval", "Haste",
        "Whitesnake", "LifeShot", "BabyFace", "Straight", "IceShard", "Homing", "Wave", "Force"})
    EXPECT_TRUE(director->seen.count(name)) << name;
  for (const auto& row : director->rows) {
    ASSERT_TRUE(row.dummy) << row.family;
    EXPECT_GT(row.dummy->CurrentHP, 0) << row.family;
  }
  EXPECT_FALSE(eng::FindAll<Bullet>().empty());
}

}  // namespace
