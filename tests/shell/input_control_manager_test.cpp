/*
 * Checks how the touch controls are laid out: which buttons a stage's control type shows, how far
 * the two stored sliders move them, and how the whole panel is put away. Make picks the stage,
 * stores the slider values and builds the panel, and the manager then arranges it as it starts.
 * The tests read back positions and visibility through Xs and Shown, both in button order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/data/options_sl.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/input/rebind_sl.h"
#include "tests/shell/data_fixture.h"

namespace {

class TouchLayout : public test::DataFixture {
 protected:
  // A panel with six buttons at x = 100 * i, y = 10, z = 5; button 5 starts hidden.
  ControlManager* Make(int stageId, int s0, int s1) {
    Tables();
    TempData::InitLevel(0, stageId);
    OptionsSL::GetOptions("BgmVolume");  // the title scene's first settings read
    RebindSL::SaveOptions(s0, s1);
    eng::Object* root = eng::CreateObject("ControlManager");
    // The root stays inactive until its panel and buttons are wired, so the manager does not start
    // with an empty list.
    root->SetActive(false);
    root->Add<eng::ui::Canvas>();
    auto* cm = root->Add<ControlManager>();
    eng::Object* panel = eng::ui::CreateUIObject("ControlPanel", root);
    cm->controlPanelRect = &eng::ui::RectOf(*panel);
    for (int i = 0; i < 6; ++i) {
      eng::Object* b = eng::ui::CreateUIObject("Button" + std::to_string(i), panel, {100.f * i, 10.f});
      b->transform().SetLocalPosition(eng::Vec3(b->transform().localPosition().x, 10.f, 5.f));
      if (i == 5) b->SetActive(false);
      cm->controlButtons.push_back(&eng::ui::RectOf(*b));
      buttons.push_back(b);
    }
    root->SetActive(true);
    rt->StepFrames(2);  // start, then a layout over the moves
    return cm;
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (eng::Object* b : buttons) xs.push_back(eng::ui::RectOf(*b).anchoredPosition().x);
    return xs;
  }
  std::vector<bool> Shown() const {
    std::vector<bool> on;
    for (eng::Object* b : buttons) on.push_back(b->IsActiveSelf());
    return on;
  }
  // Make appends to this list, so a second call in one test would make Xs and Shown return twelve
  // entries.
  std::vector<eng::Object*> buttons;
};

TEST_F(TouchLayout, StageTypeOneShowsButtonFiveAndSlidersMoveThePairs) {
  ASSERT_EQ(Tables().AllStageInfo().stageInfos.at(8).ControlType, 1);
  ControlManager* cm = Make(8, 2, 1);  // a = 8, b = 12
  EXPECT_EQ(cm->controlType, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, true}));
  // Button 3 moves by 12 and the others that move do so by 8: 0 + 8, 200 - 8, 300 - 12, 400 - 8,
  // 500 - 8. Buttons 2, 3 and 4 move although they are hidden.
  EXPECT_EQ(Xs(), (std::vector<float>{8, 100, 192, 288, 392, 492}));
  for (int i : {0, 2, 3, 4, 5}) {  // button 1 is not moved in this layout
    EXPECT_EQ(eng::ui::RectOf(*buttons[i]).anchoredPosition().y, 10.f);
    // Each button was built with z = 5, so a 0 here means that moving it also reset its depth.
    EXPECT_EQ(buttons[i]->transform().localPosition().z, 0.f);
  }
}

TEST_F(TouchLayout, OtherTypesMoveButtonOneByBothSliders) {
  Make(0, 2, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true, false}));
  // Button 1 now moves by 12 to 112, and the hidden button 5 stays at 500.
  EXPECT_EQ(Xs(), (std::vector<float>{8, 112, 192, 288, 392, 500}));
}

TEST_F(TouchLayout, TypeTwoHidesButtonFour) {
  ASSERT_EQ(Tables().AllStageInfo().stageInfos.at(32).ControlType, 2);
  Make(32, 0, 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(Xs(), (std::vector<float>{0, 100, 200, 300, 400, 500}));
}

TEST_F(TouchLayout, ControlOffAndOnOnlyMoveThePanel) {
  ControlManager* cm = Make(0, 0, 0);
  cm->ControlOff();
  EXPECT_EQ(cm->controlPanelRect->anchoredPosition(), eng::Vec2(0, 500));
  rt->StepFrames(1);  // a layout keeps it there
  EXPECT_EQ(cm->controlPanelRect->anchoredPosition(), eng::Vec2(0, 500));
  EXPECT_TRUE(cm->controlPanelRect->object().IsActiveSelf());
  cm->ControlOn();
  EXPECT_EQ(cm->controlPanelRect->anchoredPosition(), eng::Vec2(0, 0));
}

}  // namespace
