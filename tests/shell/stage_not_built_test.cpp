// What is not made yet says so: a stage whose map does not exist shows a notice instead of an
// empty arena and leads back to its mode screen; a character without a kit is refused by the
// character panel instead of being swapped for another.
#include <gtest/gtest.h>

#include <string>

#include "characters/player_kits.h"
#include "engine/ui/text.h"
#include "shell/menus/character_ui.h"
#include "shell/stage/not_built_ui.h"
#include "tests/shell/front_end_fixture.h"
#include "tests/shell/menus_ui_driver.h"
#include "tests/shell/stage_fixture.h"

namespace {

class StageNotBuilt : public test::StageFixture {};

TEST_F(StageNotBuilt, AStageWithoutItsMapSaysSoAndLeadsBackToItsModeScreen) {
  struct Row {
    int levelType;
    const char* scene;
  };
  // Mode screens stand in as empty scenes where they are not registered in this binary.
  for (const char* s : {"Vantor", "Versus", "Rogue"})
    if (!eng::Scenes::Has(s)) eng::Scenes::Register(s, -1, [] {});
  for (const Row& r : {Row{0, "Vantor"}, Row{1, "Rogue"}, Row{3, "Versus"}}) {
    SCOPED_TRACE(r.scene);
    Start(0.1f);
    TempData::InitLevel(r.levelType, test::kMissingMap);
    TempData::SetCharacterID(0);
    rt->LoadSceneNow(LevelScene::kName);
    rt->StepSeconds(2.f);
    EXPECT_EQ(eng::FindWithTag("Player"), nullptr) << "nobody is put in an empty arena";
    EXPECT_FALSE(Timer().timing);
    EXPECT_FALSE(HasControl());
    NotBuiltUI* notice = eng::FindFirst<NotBuiltUI>();
    ASSERT_NE(notice, nullptr) << "the notice is shown";
    EXPECT_NE(notice->text->text().find("missing map"), std::string::npos) << notice->text->text();
    EXPECT_EQ(LoseState(), "off") << "it is not a defeat";
    test::ClickOn(eng::FindByName("BtnNotBuiltBack"));
    rt->StepFrames(2);
    EXPECT_EQ(eng::ActiveSceneName(), r.scene);
  }
}

class CharacterNotBuilt : public test::FrontEnd {};

TEST_F(CharacterNotBuilt, ThePanelRefusesACharacterWithoutAKitAndSaysWhy) {
  Open("Vantor");
  auto* panel = eng::FindFirst<CharacterUI>();
  ASSERT_NE(panel, nullptr);
  CharacterUI::onUiSwitch.Raise(0);
  rt->StepSeconds(0.4f);
  eng::Object* notice = test::Find("CharacterUI", "Panel/Window/NotBuilt");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->IsActiveInScene()) << "character 0 can be played";

  // The first character open on a fresh save whose kit is not built yet.
  int kUnbuilt = -1;
  for (int id = 0; id < static_cast<int>(panel->characterCells.size()) && kUnbuilt < 0; ++id) {
    const CharacterCell* cell = panel->characterCells[static_cast<size_t>(id)].get();
    if (cell && !cell->locked && !PlayerKits::IsBuilt(id)) kUnbuilt = id;
  }
  if (kUnbuilt < 0) GTEST_SKIP() << "every open character has its kit";
  test::ClickOn(&panel->characterCells[kUnbuilt]->object());
  rt->StepFrames(1);
  ASSERT_EQ(panel->characterID, kUnbuilt);
  EXPECT_TRUE(notice->IsActiveInScene());
  test::ClickOn(test::Find("CharacterUI", "Panel/Window/BtnOK"));
  rt->StepSeconds(1.5f);
  EXPECT_FALSE(panel->IsLoading());
  EXPECT_EQ(eng::ActiveSceneName(), "Vantor");
  EXPECT_EQ(TempData::GetCharacterID(), kUnbuilt) << "the choice is kept, not swapped";

  test::ClickOn(&panel->characterCells[0]->object());
  rt->StepFrames(1);
  EXPECT_FALSE(notice->IsActiveInScene());
  test::ClickOn(test::Find("CharacterUI", "Panel/Window/BtnOK"));
  rt->StepFrames(1);
  EXPECT_TRUE(panel->IsLoading());
}

}  // namespace
