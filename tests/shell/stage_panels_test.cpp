// The stage's panels and touch controls keep their order: no pause once the stage has ended, and
// touch buttons that are switched off leave the screen instead of floating under a dimmed panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "shell/stage/menu_ui.h"
#include "tests/shell/menus_ui_driver.h"
#include "tests/shell/stage_fixture.h"

namespace {
using test::StageFixture;

class StagePanels : public StageFixture {
 protected:
  // The animator state of the menu panel, "open" or "closed" once a slide is over.
  static std::string MenuState() { return StateOf(eng::FindByName("MenuUI")); }
};

TEST_F(StagePanels, ThePauseButtonOpensNothingOnceTheStageHasEnded) {
  struct Row {
    const char* name;
    eng::Event<>* end;
  };
  for (const Row& r : {Row{"defeat", &LevelManager::onLose}, Row{"victory", &LevelManager::onVictory}}) {
    SCOPED_TRACE(r.name);
    // Every row gets a fresh runtime, so the end raised by the first cannot influence the second.
    Start(0.1f);
    Play(test::kStopwatch);
    rt->StepSeconds(1.5f);
    // Raises the end event directly, which spares the test from playing the stage to a defeat or a
    // victory.
    r.end->Raise();
    rt->StepSeconds(0.5f);
    test::ClickOn(eng::FindByName("BtnMenu"));
    rt->StepSeconds(0.5f);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(MenuState(), "closed");
    // The position is checked besides the state, as a panel could report closed and still stand on
    // the screen.
    EXPECT_EQ(eng::ui::RectOf(*eng::FindByName("MenuUI")).anchoredPosition(), MenuUI::kClosedPosition);
  }
}

TEST_F(StagePanels, SwitchedOffTouchButtonsTakeNoTouchWhereTheyWent) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  ASSERT_TRUE(HasControl());
  auto& ui = rt->GetService<eng::ui::UISystem>();
  ControlManager* c = ControlManager::Instance();
  int checked = 0;
  for (const auto& ref : c->controlButtons) {
    eng::ui::RectTransform* b = ref.get();
    if (!b || !b->object().IsActiveInScene()) continue;
    const eng::Rect r = test::ScreenRect(b->object());
    const eng::Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    eng::Object* hit = ui.Raycast(centre);
    // The topmost hit may be the button itself or a child lying on it, such as its picture; both
    // count as the button.
    EXPECT_TRUE(hit == &b->object() || (hit && hit->parent() == &b->object())) << b->object().name();
    ++checked;
  }
  // Without this, a stage with no active buttons would pass without testing one.
  ASSERT_GT(checked, 0);
  c->ControlOff();
  for (const auto& ref : c->controlButtons) {
    eng::ui::RectTransform* b = ref.get();
    if (!b || !b->object().IsActiveInScene()) continue;
    const eng::Rect r = test::ScreenRect(b->object());
    // The centre is worked out again after ControlOff, so the ray goes to where the button is now,
    // not to where it was.
    const eng::Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    eng::Object* hit = ui.Raycast(centre);
    EXPECT_FALSE(hit == &b->object() || (hit && hit->parent() == &b->object()))
        << b->object().name() << " still takes touches at " << centre.x << ", " << centre.y;
  }
}

}  // namespace
