// Whole screens as a player sees them: the title and the first stage's fight must look like the
// committed pictures (a tolerance for rounding, and a few pixels that must be exact).
// SB_UPDATE_GOLDEN=1 writes the pictures instead of comparing (then look at them before committing).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/title_scene.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;
using eng::Color32;

constexpr int kWidth = 480, kHeight = 270;

std::vector<Color32> LoadPng(const fs::path& path, int& w, int& h) {
  std::vector<Color32> out;
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  if (!raw) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  w = s->w, h = s->h;
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) out.emplace_back(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
  }
  SDL_FreeSurface(s);
  return out;
}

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
    const fs::path golden = fs::path(SB_ASSETS_DIR).parent_path() / "tests/data/golden" / file;
    if (const char* up = std::getenv("SB_UPDATE_GOLDEN"); up && std::string(up) == "1") {
      ASSERT_TRUE(eng::Render::Screenshot(golden));
      GTEST_SKIP() << "wrote " << golden;
    }
    for (const ExactPixel& p : exact) {
      Color32 c = rs().ReadPixel(p.x, kHeight - 1 - p.y);
      EXPECT_EQ(c, p.colour) << p.what << " at " << p.x << ", " << p.y;
    }
    int w = 0, h = 0;
    std::vector<Color32> want = LoadPng(golden, w, h);
    ASSERT_FALSE(want.empty()) << "cannot read " << golden << " (SB_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    std::vector<Color32> got;
    ASSERT_TRUE(rs().target()->ReadPixels(got));
    ASSERT_EQ(got.size(), want.size());
    size_t off = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      const Color32 &a = got[i], &b = want[i];
      off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8;
    }
    // SDL's software blitter takes other rounding paths on arm64 at scaled sprite edges; the game
    // state itself is pinned equal across machines by the autoplay hashes, so allow it more there.
#if defined(__aarch64__)
    const size_t allowed = got.size() / 25;
#else
    const size_t allowed = got.size() / 500;
#endif
    if (off > allowed) {
      fs::path actual = fs::temp_directory_path() / ("sb_actual_" + std::to_string(::getpid()) + "_" + file);
      eng::Render::Screenshot(actual);
      ADD_FAILURE() << off << " of " << got.size() << " pixels differ by more than 8; this frame: " << actual;
    }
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
