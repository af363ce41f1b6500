// The story screen: which stages are open, the saved list position, and confirm.
#include <gtest/gtest.h>

#include <ostream>

#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/vantor_ui.h"
#include "tests/shell/front_end_fixture.h"

namespace {

// Both helpers look the object up again at each call, so they give a screen and a view only after
// Open has loaded one.
class Story : public test::FrontEnd {
 protected:
  VantorUI* Screen() { return VantorUI::Instance(); }
  StageScrollView* View() { return eng::FindFirst<StageScrollView>(); }
};

// The stages in cleared get a clear time, then stage is asked about and open is the expected
// answer. For {2}, 3, true the clear of stage 2 opens stage 3.
struct UnlockCase {
  const char* name;
  std::vector<int> cleared;
  int stage;
  bool open;
};
// ctest shows the case by name rather than as raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << c.name;
}

class StoryUnlock : public Story, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(StoryUnlock, FollowsTheClearsOfTheStageAndTheOneBefore) {
  StageResultSL::GetStageClearTime(0);  // as in a stage: the timer reads before a time is written
  // The clears go in before Open, so the screen starts from a save that already holds them.
  for (int s : GetParam().cleared) StageResultSL::StageCleard(s, 100);
  Open("Vantor");
  EXPECT_EQ(Screen()->IsStageUnlocked(GetParam().stage), GetParam().open);
}

// A stage is open through its own clear or through the one just before it, and stage 0 needs
// neither. A clear of 5 therefore opens 5 but not 4. The case name becomes part of the test name,
// so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, StoryUnlock,
                         ::testing::Values(UnlockCase{"FirstStageAlwaysOpen", {}, 0, true},
                                           UnlockCase{"SecondLockedOnAFreshSave", {}, 1, false},
                                           UnlockCase{"OpenAfterThePreviousClear", {2}, 3, true},
                                           UnlockCase{"OpenByItsOwnClear", {5}, 5, true},
                                           UnlockCase{"LockedWhenOnlyTheNextIsCleared", {5}, 4, false},
                                           UnlockCase{"LastStageAfterTheOneBefore", {19}, 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No clear is recorded here, so the option alone opens stages 1 to 20.
TEST_F(Story, DeveloperModeOpensEveryStage) {
  OptionsSL::SaveOptions1(true);
  Open("Vantor");
  for (int s = 0; s <= 20; ++s) EXPECT_TRUE(Screen()->IsStageUnlocked(s)) << s;
}

TEST_F(Story, FreshSaveOpensOnStageZeroAndLockedCardsShowNoName) {
  Open("Vantor");
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->itemCount(), 21);
  EXPECT_EQ(View()->context.SelectedIndex, 0);
  EXPECT_EQ(Screen()->stageID, 0);
  // The cast gives null for a missing cell or one of another type, so both are asserted before
  // use.
  auto* first = dynamic_cast<VantorStageCell*>(View()->GetCell(0));
  auto* second = dynamic_cast<VantorStageCell*>(View()->GetCell(1));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->cardUnlock->IsActiveSelf());
  EXPECT_FALSE(first->textName->text().empty());
  EXPECT_TRUE(second->cardLock->IsActiveSelf());
  EXPECT_TRUE(second->textName->text().empty());
}

TEST_F(Story, ClickingACardSelectsScrollsAndSavesButConfirmIgnoresALockedStage) {
  Open("Vantor");
  // The selection goes from 0 to 1 although stage 1 is locked, and it is saved too. The half
  // second lets the scroll reach position 1.
  View()->SelectNextCell();
  rt->StepSeconds(0.5f);
  EXPECT_EQ(Screen()->stageID, 1);
  EXPECT_EQ(TempData::GetVantorStage(), 1);
  EXPECT_NEAR(View()->position(), 1.f, 1e-4f);
  Screen()->BtnOK();
  rt->StepSeconds(0.5f);
  EXPECT_FALSE(Shown("CharacterUI/Panel")) << "stage 1 is locked";

  Click("BtnPrev");
  rt->StepSeconds(0.5f);
  ASSERT_EQ(Screen()->stageID, 0);
  // A checkpoint of 4 is planted so that the -1 read below can only come from confirming.
  TempData::SetCheckPointID(4);
  Click("BtnOK");
  rt->StepSeconds(0.5f);
  EXPECT_EQ(TempData::GetLevelType(), 0);
  EXPECT_EQ(TempData::GetStageID(), 0);
  EXPECT_EQ(TempData::GetCheckPointID(), -1);
  EXPECT_TRUE(eng::FindByName("CharacterUI")->FindChild("Panel")->IsActiveInScene())
      << "the character panel opened";
}

TEST_F(Story, TheSavedPositionIsRestoredAndTheCardLookFollowsItsPlace) {
  // The position must be stored before Open, because the screen takes its first selection from it.
  TempData::SetVantorStage(6);
  Open("Vantor");
  EXPECT_EQ(View()->context.SelectedIndex, 6);
  EXPECT_EQ(Screen()->stageID, 6);
  rt->StepFrames(2);
  auto* centre = dynamic_cast<VantorStageCell*>(View()->GetCell(6));
  auto* next = dynamic_cast<VantorStageCell*>(View()->GetCell(7));
  ASSERT_TRUE(centre && next);
  // A cell's place runs along the view with 0.5 at the centre, where the selected card 6 belongs.
  EXPECT_NEAR(centre->currentPosition, 0.5f, 1e-4f);
  EXPECT_EQ(centre->animator->speed(), 0.f) << "the look is scrubbed, never played";
  // The "scroll" clip pushes the centre card out further than its neighbours.
  EXPECT_GT(centre->object().FindChild("Card")->transform().localPosition().x,
            next->object().FindChild("Card")->transform().localPosition().x);
}

}  // namespace
