// The unattended duel: the bot drives the player's car to the end of the match, and one seed
// always plays the same match.
#include <gtest/gtest.h>

#include <memory>

#include "shell/scenes/autoplay.h"
#include "tests/support/headless.h"

namespace test {
namespace {

AutoplayResult Duel(uint32_t seed) {
  eng::Log::SetQuiet(true);
  eng::RuntimeConfig cfg;
  cfg.frameTime = kAutoplayFrameTime;
  const TempFolder prefs = TempDir("prefs");
  cfg.prefsPath = prefs / "prefs.json";
  auto rt = std::make_unique<eng::Runtime>(cfg);
  AutoplayOptions o;
  o.stage = 8;
  o.seed = seed;
  return RunAutoplay(*rt, o);
}

TEST(DuelAutoplay, TheBotWinsSeedNineAndTheSameSeedPlaysTheSameMatch) {
  AutoplayResult a = Duel(9);
  AutoplayResult b = Duel(9);
  EXPECT_EQ(a.outcome, "victory");
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.frames, b.frames);
  // Five rounds at the least, each followed by its three-second pause.
  EXPECT_GT(a.frames, 5 * 150);
}

}  // namespace
}  // namespace test
