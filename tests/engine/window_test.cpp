// The window's frame loop keeps to the target frame rate by sleeping between frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/backend/game_window.h"
#include "tests/support/headless.h"

namespace {

// SDL's dummy video driver for the window: the offscreen one loads GL drivers that keep memory
// to the end of the process, which the leak checker would report.
class WindowTest : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    if (const char* d = SDL_getenv("SDL_VIDEODRIVER")) driver = d;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    Headless::TearDown();
    SDL_setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  }
  std::string driver;
};

TEST_F(WindowTest, RunPacesFramesBySleeping) {
  eng::GameWindow window(*rt);
  std::string error;
  eng::WindowOptions options;
  options.width = 160;
  options.height = 90;
  if (!window.Open(options, error)) GTEST_SKIP() << error;
  eng::SetTargetFrameRate(50);
  constexpr int kFrames = 25;  // half a second

  const std::clock_t cpu0 = std::clock();
  const auto wall0 = std::chrono::steady_clock::now();
  EXPECT_EQ(window.Run(kFrames), kFrames);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;

  // Never ahead of the schedule (the last frame's wait ends the run)...
  EXPECT_GE(wall, (kFrames - 1) / 50.0);
  // ...and the waiting is asleep: a spinning wait would burn the whole half second.
  EXPECT_LT(cpu, 0.5 * wall) << "cpu " << cpu << " s over " << wall << " s";
}

}  // namespace
