// The whole road of the first story stage, by scripted input only: the title, the main menu, the
// story screen, the character panel, the fight to a win, and the clear time on the scores screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/menus/main_score_ui.h"
#include "shell/scenes/autoplay.h"
#include "shell/stage/level_manager.h"
#include "tests/shell/front_end_fixture.h"
#include "tests/shell/menus_ui_driver.h"

namespace {

class StoryRoad : public test::FrontEnd {
 protected:
  void SetUp() override {
    Start(kAutoplayFrameTime);
    OptionsSL::GetOptions("BgmVolume");
  }
  // The text of the time beside the row that names the stage.
  static std::string ScoreOf(const std::string& stageName) {
    for (eng::ui::Text* t : eng::FindAll<eng::ui::Text>())
      if (t->text() == stageName && !t->object().children().empty())
        if (auto* time = t->object().children().front()->Get<eng::ui::Text>()) return time->text();
    return "<no row>";
  }
};

TEST_F(StoryRoad, FromTheTitleToAWinOverAvdolAndItsTimeOnTheScores) {
  Open("Title");
  Click("BtnStart");
  rt->StepSeconds(1.3f);
  ASSERT_EQ(eng::ActiveSceneName(), "Main");
  Click("BtnVantor");
  rt->StepFrames(2);
  ASSERT_EQ(eng::ActiveSceneName(), "Vantor");
  Click("BtnOK");  // stage 0 is the open one on a fresh save
  rt->StepSeconds(0.4f);
  test::ClickOn(test::Find("CharacterUI", "Panel/Window/BtnOK"));
  rt->StepSeconds(1.5f);
  ASSERT_EQ(eng::ActiveSceneName(), "Level");
  EXPECT_EQ(LevelManager::Instance()->stageID, 0);

  AutoplayBot bot(3);  // a rhythm that wins this fight for character 0 when the road starts at the title
  for (int f = 0; f < 50 * 120 && !LevelManager::Instance()->stageCleared; ++f) {
    bot.Step(f);
    rt->StepFrames(1);
  }
  bot.ReleaseAll();
  ASSERT_TRUE(LevelManager::Instance()->stageCleared) << "the fight did not end in two minutes";
  const int best = StageResultSL::GetStageClearTime(0);
  ASSERT_NE(best, StageResultSL::unclear) << "the stage was lost";
  EXPECT_GT(best, 0);

  rt->StepSeconds(1.f);
  Click("BtnVictory");  // back to the story screen, then to the main menu
  rt->StepSeconds(1.5f);
  ASSERT_EQ(eng::ActiveSceneName(), "Vantor");
  // The scores button waits for its collection unlock; developer mode shows it at once.
  OptionsSL::SaveOptions1(true);
  Click("BtnBack");
  rt->StepSeconds(0.5f);
  ASSERT_EQ(eng::ActiveSceneName(), "Main");
  ASSERT_TRUE(Shown("BtnScore"));
  Click("BtnScore");
  rt->StepSeconds(0.5f);
  MainScoreUI* scores = eng::FindFirst<MainScoreUI>();
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(ScoreOf("阿布德尔"), scores->IntToTime(best));
}

}  // namespace
