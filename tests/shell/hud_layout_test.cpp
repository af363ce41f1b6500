// Nothing of the fight's screen covers anything else: the clock, the boss's name and bars, the
// player's bars and cooldown row, the frame counter and the pause button each keep their own place
// once the boss bar has slid in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_avdol.h"
#include "shell/stage/stats_fps.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/shell/menus_ui_driver.h"

namespace test {
namespace {

class FirstStageFight : public StageFight<AIAvdol, 0> {};

bool Intersect(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(FirstStageFight, TheFightsScreenElementsDoNotOverlap) {
  OptionsSL::GetOptions("BgmVolume");
  OptionsSL::SaveOptions(100, 100, true, true, true, true);  // the frame counter is shown
  Play();
  WakeBoss();
  rt->StepSeconds(1.f);  // the boss bar has slid in
  ASSERT_NE(eng::FindFirst<StatsFPS>(), nullptr);
  struct Part {
    const char* name;
    eng::Object* o;
  };
  const std::vector<Part> parts = {
      {"clock", eng::FindByName("TimerUI")},
      {"boss name", Find("BossHUD", "BossName")},
      {"boss health", Find("BossHUD", "HpSlider")},
      {"boss trait", Find("BossHUD", "Trait")},
      {"player health", Find("PlayerHUD", "HpSlider")},
      {"player mana", Find("PlayerHUD", "MpSlider")},
      {"player cooldowns", Find("PlayerHUD", "PlayerCd")},
      {"frame counter", eng::FindByName("FPS")},
      {"pause button", eng::FindByName("BtnMenu")},
  };
  for (const Part& p : parts) ASSERT_NE(p.o, nullptr) << p.name;
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (i >= 4 && i <= 6 && j >= 4 && j <= 6) continue;  // the player's own bars are one block
      EXPECT_FALSE(Intersect(ScreenRect(*parts[i].o), ScreenRect(*parts[j].o)))
          << parts[i].name << " and " << parts[j].name << " overlap";
    }
}

}  // namespace
}  // namespace test
