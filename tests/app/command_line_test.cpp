// The command line: the parser's rules as a unit, then the real executable from outside.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/scenes/combat_demo_scene.h"
#include "shell/scenes/options_scene.h"
#include "tests/support/headless.h"

namespace {

const std::vector<std::string> kScenes = {"CombatDemo", "EngineDemo", "Options"};

TEST(CommandLineParse, AcceptsGoodFlagsAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // part of the message; nullptr: accepted
    int frames = -1;
  } cases[] = {
      {"nothing", {}, nullptr},
      {"headless with frames", {"--headless", "--frames", "30"}, nullptr, 30},
      {"zero frames", {"--frames", "0"}, nullptr, 0},
      {"most frames", {"--frames", std::to_string(kMaxFrames)}, nullptr, kMaxFrames},
      {"screenshot", {"--screenshot", "out/shot.PNG"}, nullptr},
      {"known scene", {"--scene", "Options"}, nullptr},
      {"state hash", {"--hash-frames", "50"}, nullptr},
      {"stage", {"--scene", "Options", "--stage", "23"}, nullptr},
      {"stage past the last", {"--stage", "70"}, "--stage needs a stage id"},
      {"state hash of no number", {"--hash-frames", "x"}, "--hash-frames needs a whole number"},
      {"frames not a number", {"--frames", "abc"}, "--frames needs a whole number"},
      {"frames negative", {"--frames", "-5"}, "--frames needs a whole number"},
      {"frames with a tail", {"--frames", "12x"}, "--frames needs a whole number"},
      {"frames too many", {"--frames", "99999999999"}, "--frames needs a whole number"},
      {"frames just past the limit", {"--frames", std::to_string(kMaxFrames + 1)}, "--frames needs"},
      {"frames without a value", {"--frames"}, "--frames needs a value"},
      {"screenshot of another format", {"--screenshot", "x.jpg"}, "must end in .png"},
      {"unknown scene",
       {"--scene", "Nowhere"},
       "no scene named 'Nowhere'; scenes: CombatDemo, EngineDemo, Options"},
      {"unknown flag", {"--fast"}, "unknown argument '--fast'"},
      {"stray word", {"--headless", "now"}, "unknown argument 'now'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLine cl;
    std::string error;
    bool ok = ParseCommandLine(c.args, kScenes, cl, error);
    EXPECT_EQ(ok, c.error == nullptr) << error;
    if (c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(cl.frames, c.frames);
  }
}

TEST(CommandLineParse, UsageTextListsEveryScene) {
  std::string text = UsageText(kScenes);
  EXPECT_EQ(text.rfind(UsageLine(), 0), 0u);
  for (const auto& s : kScenes) EXPECT_NE(text.find(s), std::string::npos) << s;
}

struct GameRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game with a prefix of environment changes ("env -u X") and arguments.
GameRun RunGame(const std::string& env, const std::string& args, const std::string& folder = "") {
  std::string cmd = (folder.empty() ? "" : "cd '" + folder + "' && ") + env +
                    " " SB_APP_RUNNER " '" SB_APP_PATH "' " + args + " 2>&1";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const char* kHeadlessEnv = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

TEST(CommandLineRun, BadArgumentsExitWithTwoAndTheUsageLine) {
  for (const char* args : {"--frames abc", "--frames -5", "--frames 99999999999", "--screenshot x.jpg",
                           "--fast", "--scene Nowhere"}) {
    SCOPED_TRACE(args);
    GameRun r = RunGame(kHeadlessEnv, std::string("--headless ") + args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(UsageLine()), std::string::npos) << r.output;
  }
  GameRun r = RunGame(kHeadlessEnv, "--scene Nowhere");
  for (const char* s : {"EngineDemo", "Options", "CombatDemo"})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

TEST(CommandLineRun, HelpListsEverySceneAndExitsCleanly) {
  GameRun r = RunGame(kHeadlessEnv, "--help");
  EXPECT_EQ(r.code, 0);
  for (const char* s : {"EngineDemo", OptionsScene::kName, CombatDemoScene::kName})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

TEST(CommandLineRun, NoDisplayIsTheFirstThingSaid) {
  GameRun r =
      RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", "--frames 1");
  if (r.code == 0) GTEST_SKIP() << "a display is available here";
  EXPECT_EQ(r.code, 1);
  size_t at = r.output.find("spirit-brawl: No display available");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Only the video library's own probe may speak first; none of the game's log lines.
  const std::string before = "\n" + r.output.substr(0, at);
  EXPECT_EQ(before.find("\n["), std::string::npos) << r.output;
}

TEST(CommandLineRun, WithoutAPreferencesFolderTheLogSaysWhereTheyGo) {
  const test::TempFolder folder = test::TempDir("cwd");
  const std::filesystem::path& dir = folder.path();
  GameRun r = RunGame(std::string("env -u HOME -u XDG_DATA_HOME ") + (kHeadlessEnv + 4),
                      "--headless --frames 1", dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("gives no preferences folder"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find((dir / "prefs.json").string()), std::string::npos) << r.output;
}

}  // namespace
