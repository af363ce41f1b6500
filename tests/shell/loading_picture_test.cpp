// The picture while the stage loads: from the character panel's confirm to the stage's first
// frames, no frame shows the new scene's panels before their animators have set them up (their
// avatar cells would be bare white squares).
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/shell/front_end_fixture.h"

namespace {

class LoadingPicture : public test::FrontEnd {
 protected:
  static constexpr int kW = 320, kH = 180;
  // Share of the screen in plain white.
  double WhiteShare() {
    auto& rs = rt->GetService<eng::RenderSystem>();
    int white = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        eng::Color32 c = rs.ReadPixel(x, y);
        white += c.r > 240 && c.g > 240 && c.b > 240;
      }
    return static_cast<double>(white) / (kW * kH);
  }
};

TEST_F(LoadingPicture, NoFrameFromTheConfirmToTheStageShowsBarePanels) {
  rt->GetService<eng::RenderSystem>().UseSoftwareRenderer(kW, kH);
  Open("Vantor");
  Click("BtnOK");
  rt->StepSeconds(0.4f);
  test::ClickOn(test::Find("CharacterUI", "Panel/Window/BtnOK"));
  int stageFrames = 0;
  for (int f = 0; f < 180 && stageFrames < 5; ++f) {
    rt->StepFrames(1);
    stageFrames += eng::ActiveSceneName() == "Level";
    EXPECT_LT(WhiteShare(), 0.01) << "frame " << f << " in " << eng::ActiveSceneName();
  }
  EXPECT_EQ(stageFrames, 5) << "the stage came in";
}

}  // namespace
