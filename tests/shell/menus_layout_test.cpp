// Menu screens keep their parts apart: nothing sits under another part of the same panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/front_end_fixture.h"

namespace {

bool Intersect(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MenusLayout : public test::FrontEnd {};

TEST_F(MenusLayout, TheScoresPanelsTotalsStayClearOfItsBackButton) {
  OptionsSL::SaveOptions1(true);  // developer mode shows the scores button
  Open("Main");
  Click("BtnScore");
  rt->StepSeconds(0.5f);
  const std::vector<std::string> parts = {"Heading", "Completeness", "AllClearTime", "BtnBack"};
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      eng::Object* a = test::Find("MainScoreUI", "Window/" + parts[i]);
      eng::Object* b = test::Find("MainScoreUI", "Window/" + parts[j]);
      ASSERT_TRUE(a && b && a->IsActiveInScene() && b->IsActiveInScene()) << parts[i] << ", " << parts[j];
      EXPECT_FALSE(Intersect(test::ScreenRect(*a), test::ScreenRect(*b))) << parts[i] << " and " << parts[j];
    }
}

}  // namespace
