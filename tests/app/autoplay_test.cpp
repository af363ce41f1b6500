// Unattended stage runs: the same seed gives the same state hash, and the bot's keys reach the
// character through the input layer.
#include "shell/scenes/autoplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/player_control.h"
#include "characters/weapons/weapon.h"
#include "tests/support/headless.h"

namespace test {
namespace {

AutoplayResult PlayUnattended(const AutoplayOptions& o) {
  eng::Log::SetQuiet(true);
  eng::RuntimeConfig cfg;
  cfg.frameTime = kAutoplayFrameTime;
  const TempFolder prefs = TempDir("prefs");
  cfg.prefsPath = prefs / "prefs.json";
  auto rt = std::make_unique<eng::Runtime>(cfg);
  return RunAutoplay(*rt, o);
}

TEST(Autoplay, TwoRunsOfTheFirstStageWithOneSeedGiveOneHash) {
  AutoplayOptions o;
  o.stage = 0;
  o.seed = 1;
  AutoplayResult a = PlayUnattended(o);
  AutoplayResult b = PlayUnattended(o);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_FLOAT_EQ(a.clearTime, b.clearTime);
  EXPECT_NE(a.outcome, "timeout");  // the bot reached the boss and the fight ended
  EXPECT_GT(a.clearTime, 0.f);
  EXPECT_NE(FormatAutoplay(o, a).find(" hash="), std::string::npos);
}

// A risk card given on the command line arms the character from the start, and the line says so.
TEST(Autoplay, ARiskCardPutsItsWeaponOnTheCharacterAndIntoTheLine) {
  eng::Log::SetQuiet(true);
  eng::RuntimeConfig cfg;
  cfg.frameTime = kAutoplayFrameTime;
  const TempFolder prefs = TempDir("prefs");
  cfg.prefsPath = prefs / "prefs.json";
  auto rt = std::make_unique<eng::Runtime>(cfg);
  AutoplayOptions o;
  o.riskCard = 59;
  o.frames = 80;
  AutoplayResult r = RunAutoplay(*rt, o);
  eng::Object* player = eng::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  eng::Object* weapon = player->Get<PlayerControl>()->weaponGO.get();
  ASSERT_NE(weapon, nullptr);
  EXPECT_NE(weapon->Get<WeaponDeath13>(), nullptr);
  EXPECT_NE(FormatAutoplay(o, r).find(" seed=1 card=59 outcome="), std::string::npos) << FormatAutoplay(o, r);
  o.riskCard = -1;
  EXPECT_EQ(FormatAutoplay(o, r).find("card="), std::string::npos);
}

// A stage that cannot start (no row to play) ends as lost a second in, and the run reports the
// defeat rather than running on to its bound.
TEST(Autoplay, AStageThatCannotStartIsADefeat) {
  AutoplayOptions o;
  o.stage = 60;
  o.frames = 400;
  AutoplayResult r = PlayUnattended(o);
  EXPECT_EQ(r.outcome, "defeat");
  EXPECT_EQ(r.frames, 50 + 1 + 50);  // the player is due at frame 50; then a second to settle
}

}  // namespace
}  // namespace test
