// Whole screens as a player sees them: the title and the first stage's fight must look like the
// committed pictures (a tolerance for rounding, and a few pixels that must be exact).
// SB_UPDATE_GOLDEN=1 writes the pictures instead of comparing (then look at them before committing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/title_scene.h"
#include "tests/support/golden.h"
#include "tests/support/headless.h"

namespace {

using eng::Color32;

constexpr int kWidth = 480, kHeight = 270;

struct ExactPixel {
  const char* what;
  int x, y;  // from the top-left corner
  Color32 colour;
};

class ScreenGolden : public test::Headless {
 protected:
  eng::RenderSystem& rs() { return rt->GetService<eng::RenderSystem>(); }

  // Compares the last frame with the golden file; at most one pixel in 500 may differ by more than 8.
  void ExpectLooksLike(const char* file, const std::vector<ExactPixel>& exact) {
    for (const ExactPixel& p : exact) {
      Color32 c = rs().ReadPixel(p.x, kHeight - 1 - p.y);
      EXPECT_EQ(c, p.colour) << p.what << " at " << p.x << ", " << p.y;
    }
    // SDL's software blitter takes other rounding paths on arm64 at scaled sprite edges; the game
    // state itself is pinned equal across machines by the autoplay hashes, so allow it more there.
#if defined(__aarch64__)
    const size_t oneIn = 25;
#else
    const size_t oneIn = 500;
#endif
    test::ExpectFrameLooksLike(rs(), {file, kWidth, kHeight, oneIn});
  }
};

TEST_F(ScreenGolden, TitleMatchesTheCommittedPicture) {
  rs().UseSoftwareRenderer(kWidth, kHeight);
  rt->LoadSceneNow(TitleScene::kName);
  rt->StepFrames(90);
  ExpectLooksLike("title.png",
                  {{"the start button's face, tinted gold", 195, 180, Color32(225, 172, 52, 255)},
                   {"the lettering's ink edge", 140, 62, Color32(42, 12, 24, 255)}});
}

// The scripted player walks up to the first boss and trades blows: sparks, numbers and bars show.
TEST_F(ScreenGolden, FirstStageFightMatchesTheCommittedPicture) {
  Start(kAutoplayFrameTime);
  rs().UseSoftwareRenderer(kWidth, kHeight);
  AutoplayOptions run;
  run.frames = 620;  // a spark and damage numbers on screen
  RunAutoplay(*rt, run);
  ExpectLooksLike("first_stage_fight.png",
                  {{"the health bar's ink edge", 10, 9, Color32(12, 10, 20, 255)},
                   {"the health bar's red fill", 12, 12, Color32(219, 41, 51, 255)}});
}

}  // namespace
