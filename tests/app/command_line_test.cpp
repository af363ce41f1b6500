// The command line: the parser's rules as a unit, then the real executable from outside.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/jotaro/jotaro.h"
#include "characters/player_kits.h"
#include "engine/prefs/prefs.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/combat_demo_scene.h"
#include "shell/scenes/level_scene.h"
#include "shell/scenes/options_scene.h"
#include "shell/stage/level_manager.h"
#include "tests/support/headless.h"

namespace {

// The parser is handed the scene names, so the unit tests need no registered scenes. The
// unknown-scene case expects them listed in this order.
const std::vector<std::string> kScenes = {"CombatDemo", "EngineDemo", "Options"};

// Each row is one argument list. A null error means the parser must accept it, and frames is then
// compared too, where -1 stands for no --frames given; otherwise the message must contain the
// quoted part.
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
      {"autoplay",
       {"--headless", "--autoplay", "--stage", "0", "--seed", "7", "--frames", "50"},
       nullptr,
       50},
      {"highest seed", {"--autoplay", "--seed", "4294967295"}, nullptr},
      {"seed past the highest", {"--autoplay", "--seed", "4294967296"}, "--seed needs a whole number"},
      {"seed negative", {"--autoplay", "--seed", "-1"}, "--seed needs a whole number"},
      {"seed not a number", {"--autoplay", "--seed", "x1"}, "--seed needs a whole number"},
      {"seed without autoplay", {"--seed", "1"}, "it needs --autoplay"},
      {"autoplay in a scene", {"--autoplay", "--scene", "Options"}, "takes no --scene"},
      {"autoplay with a character", {"--autoplay", "--character", "4"}, nullptr},
      {"autoplay with a screenshot", {"--autoplay", "--screenshot", "a.png"}, nullptr},
      {"autoplay with a hash run", {"--autoplay", "--hash-frames", "5"}, "two different runs"},
      {"autoplay of a stage past the last", {"--autoplay", "--stage", "70"}, "--stage needs a stage id"},
      {"autoplay with a weapon card", {"--autoplay", "--risk-card", "66"}, nullptr},
      {"risk card that gives no weapon", {"--autoplay", "--risk-card", "60"}, "(59, 64, 65 or 66), not '60'"},
      {"risk card not a number", {"--autoplay", "--risk-card", "x"}, "--risk-card needs a card"},
      {"risk card without autoplay", {"--risk-card", "59"}, "it needs --autoplay"},
      {"story road",
       {"--autoplay", "--story", "--character", "5", "--seed", "9", "--frames", "300"},
       nullptr,
       300},
      {"story road, flags first", {"--story", "--seed", "2", "--autoplay"}, nullptr},
      {"story without autoplay", {"--story"}, "--story plays the story road unattended: it needs --autoplay"},
      {"story of one stage", {"--autoplay", "--story", "--stage", "3"}, "it takes no --stage"},
      {"story with a weapon card", {"--autoplay", "--story", "--risk-card", "59"}, "it takes no --risk-card"},
      {"story with a screenshot",
       {"--autoplay", "--story", "--screenshot", "a.png"},
       "it takes no --screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLine cl;
    std::string error;
    bool ok = ParseCommandLine(c.args, kScenes, cl, error);
    EXPECT_EQ(ok, c.error == nullptr) << error;
    // After a refusal only the message is checked; what the parser left in cl is not relied on.
    if (c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(cl.frames, c.frames);
  }
}

// No --headless is passed here, so the flag found set below comes from --autoplay alone. The seed
// is the highest 32-bit unsigned value, which a signed 32-bit field could not hold.
TEST(CommandLineParse, AutoplayKeepsItsStageSeedAndFramesAndRunsHeadless) {
  CommandLine cl;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--autoplay", "--seed", "4294967295", "--stage", "51"}, kScenes, cl, error))
      << error;
  EXPECT_TRUE(cl.autoplay);
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.seed, 4294967295u);
  EXPECT_EQ(cl.stage, 51);
  EXPECT_EQ(cl.frames, -1);  // the autoplay's own bound then applies
}

TEST(CommandLineParse, UsageTextListsEveryFlagAndScene) {
  std::string text = UsageText(kScenes);
  // Searching backwards from position 0 can only match at the very start, so this requires the
  // full text to open with the usage line.
  EXPECT_EQ(text.rfind(UsageLine(), 0), 0u);
  for (const auto& s : kScenes) EXPECT_NE(text.find(s), std::string::npos) << s;
  for (const char* flag : {"--headless", "--frames", "--screenshot", "--scene", "--stage", "--character",
                           "--autoplay", "--story", "--seed", "--risk-card", "--hash-frames", "--help"}) {
    EXPECT_NE(UsageLine().find(flag), std::string::npos) << flag;
    // The newline, the indent and the trailing space pin the flag to the head of its own entry; a
    // mention inside another flag's description does not count.
    EXPECT_NE(text.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
  }
  // The expected number is taken from the default AutoplayOptions, so changing that default
  // without the help text following it fails here.
  EXPECT_NE(text.find("with --autoplay, the most to play (" + std::to_string(AutoplayOptions{}.frames)),
            std::string::npos);
}

// A code of -1 means that the command could not be started or that its shell did not exit
// normally.
struct GameRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game with a prefix of environment changes ("env -u X") and arguments.
GameRun RunGame(const std::string& env, const std::string& args, const std::string& folder = "") {
  // The pieces form one shell line, such as: cd 'folder' && env A=b runner 'game' args 2>&1. The
  // environment and arguments go in unquoted so that the shell splits them into words; the folder
  // and the game's path are quoted, so they may hold spaces but no single quote.
  std::string cmd = (folder.empty() ? "" : "cd '" + folder + "' && ") + env +
                    " " SB_APP_RUNNER " '" SB_APP_PATH "' " + args + " 2>&1";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  // The output has been read to its end by now, so the game cannot be left blocked on a full pipe
  // while pclose waits for it.
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The SDL drivers named here need neither a screen nor a sound device. The string must begin with
// "env " because the preferences folder test cuts off exactly those four characters.
const char* kHeadlessEnv = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

TEST(CommandLineRun, BadArgumentsExitWithTwoAndTheUsageLine) {
  // Stage 51 is the stage table's last row.
  for (const char* args :
       {"--frames abc", "--frames -5", "--frames 99999999999", "--screenshot x.jpg", "--fast",
        "--scene Nowhere", "--autoplay --stage abc", "--autoplay --bogus", "--autoplay --frames -5",
        "--autoplay --frames abc", "--autoplay --stage 99", "--autoplay --stage 52",
        "--scene Level --stage 52", "--seed 1", "--autoplay --story --stage 1"}) {
    SCOPED_TRACE(args);
    // The added --headless keeps a wrongly accepted line from opening a window, and shows that the
    // refusal does not depend on the display.
    GameRun r = RunGame(kHeadlessEnv, std::string("--headless ") + args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(UsageLine()), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("autoplay stage="), std::string::npos) << r.output;  // nothing was run
  }
  // 52 is the first id past the table's last row, and its message differs from the parser's answer
  // to 70, which asks for a stage id.
  EXPECT_NE(RunGame(kHeadlessEnv, "--autoplay --stage 52").output.find("stage 52 is not in the stage table"),
            std::string::npos);
  // A kit not built yet: no stand-in plays under its id (checked while one is left).
  for (int id = 0; id < PlayerKits::kCount; ++id) {
    if (PlayerKits::IsBuilt(id)) continue;
    const std::string args = "--headless --autoplay --character " + std::to_string(id);
    GameRun unbuilt = RunGame(kHeadlessEnv, args);
    EXPECT_EQ(unbuilt.code, 2) << unbuilt.output;
    EXPECT_NE(unbuilt.output.find("its kit is not built"), std::string::npos) << unbuilt.output;
    EXPECT_EQ(unbuilt.output.find("autoplay stage="), std::string::npos) << unbuilt.output;
    // Each check starts a whole process, so the loop ends at the first unbuilt id.
    break;
  }
  // Here the list comes from the real executable, so it shows the scenes the game itself registers
  // rather than kScenes.
  GameRun r = RunGame(kHeadlessEnv, "--scene Nowhere");
  for (const char* s : {"EngineDemo", "Options", "CombatDemo"})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

TEST(CommandLineRun, AutoplayOfTheLastStageRowRunsAndPrintsItsLine) {
  // Two frames are too few to decide a fight, so the outcome is a timeout, and that still exits
  // with 0. The space after "frames=2" in the expected text keeps a count such as 20 from
  // matching.
  GameRun r = RunGame(kHeadlessEnv, "--autoplay --stage 51 --seed 3 --frames 2");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("autoplay stage=51 character=0 seed=3 outcome=timeout frames=2 "),
            std::string::npos)
      << r.output;
}

TEST(CommandLineRun, StageAndCharacterChosenHereLeaveTheSavedChoiceAlone) {
  const test::TempFolder home = test::TempDir("data");
  // The game looks in this place under XDG_DATA_HOME, so the file written here is the saved choice
  // that the run finds, and the user's own preferences are not touched.
  const std::filesystem::path prefs = home / "SpiritBrawl" / "SpiritBrawl" / "prefs.json";
  std::filesystem::create_directories(prefs.parent_path());
  std::ofstream(prefs) << R"({"format": 1, "values": {"levelType": 3, "stageID": 30, "characterID": 5}})";
  GameRun r = RunGame(std::string(kHeadlessEnv) + " XDG_DATA_HOME='" + home.path().string() + "'",
                      "--headless --frames 80 --scene Level --stage 23 --character 0");
  ASSERT_EQ(r.code, 0) << r.output;
  // With exceptions turned off, a missing or broken file gives a discarded value, which has no
  // "values" and so fails the assertion below instead of throwing.
  const nlohmann::json saved = nlohmann::json::parse(std::ifstream(prefs), nullptr, false);
  ASSERT_TRUE(saved.contains("values")) << saved.dump();
  // The fallback of -1 differs from each seeded value, so a key that the run dropped fails as well
  // as one it changed.
  EXPECT_EQ(saved["values"].value("levelType", -1), 3);
  EXPECT_EQ(saved["values"].value("stageID", -1), 30);
  EXPECT_EQ(saved["values"].value("characterID", -1), 5);
  // The seeded file has no such key, so finding it proves that the run did write this file;
  // otherwise the unchanged values above would prove nothing.
  EXPECT_EQ(saved["values"].value("respawnPointX", 0.f), 2.5f);  // the run was a new play of a stage
}

// What main does with --stage and --character, on the real stage scene.
class CommandLineChoice : public test::Headless {
 protected:
  // These choices outlive a single test, so they are put back here. It happens before the base
  // class tears down because InitLevel also writes to the preferences.
  void TearDown() override {
    TempData::SetCharacterForThisRun(std::nullopt);
    TempData::InitLevel(0, 0);
    test::Headless::TearDown();
  }
};

TEST_F(CommandLineChoice, TheStageSceneReadsTheRunOnlyChoiceBeforeTheSavedOne) {
  TempData::InitLevel(3, 30);
  TempData::SetCharacterID(5);
  // The run-only choices must come after the saved ones: a later InitLevel or SetCharacterID would
  // end them, as the next test checks.
  TempData::InitLevelForThisRun(0, 23);
  TempData::SetCharacterForThisRun(Jotaro::kCharacterID);
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(80);  // the character comes a second in
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(LevelManager::Instance()->stageID, 23);
  eng::Object* player = LevelManager::Instance()->GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->Get<Jotaro>(), nullptr);
  // The scene has played stage 23 by now, yet the preferences must still hold the values saved
  // first.
  EXPECT_EQ(eng::Prefs::GetInt("levelType"), 3);
  EXPECT_EQ(eng::Prefs::GetInt("stageID"), 30);
  EXPECT_EQ(eng::Prefs::GetInt("characterID"), 5);
}

// The same four calls in the opposite order: the saved choice comes last and must win for level
// type, stage and character alike.
TEST_F(CommandLineChoice, AChoiceInTheMenusEndsTheRunOnlyOne) {
  TempData::InitLevelForThisRun(0, 23);
  TempData::SetCharacterForThisRun(0);
  TempData::InitLevel(3, 30);
  TempData::SetCharacterID(5);
  EXPECT_EQ(TempData::GetLevelType(), 3);
  EXPECT_EQ(TempData::GetStageID(), 30);
  EXPECT_EQ(TempData::GetCharacterID(), 5);
  EXPECT_EQ(TempData::GetCharacterForThisRun(), std::nullopt);
}

TEST(CommandLineRun, HelpListsEverySceneAndExitsCleanly) {
  GameRun r = RunGame(kHeadlessEnv, "--help");
  EXPECT_EQ(r.code, 0);
  for (const char* s : {"EngineDemo", OptionsScene::kName, CombatDemoScene::kName})
    EXPECT_NE(r.output.find(s), std::string::npos) << s;
}

// Without --headless and with the display variables removed, the game should exit with 1 and name
// the missing display before any log line of its own. If a display is found all the same, the run
// exits with 0 and the test is skipped.
TEST(CommandLineRun, NoDisplayIsTheFirstThingSaid) {
  GameRun r =
      RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", "--frames 1");
  if (r.code == 0) GTEST_SKIP() << "a display is available here";
  EXPECT_EQ(r.code, 1);
  size_t at = r.output.find("spirit-brawl: No display available");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Only the video library's own probe may speak first; none of the game's log lines.
  const std::string before = "\n" + r.output.substr(0, at);
  // The newline put in front lets this search catch a log line, which opens with a bracket, even
  // at the very start of the output.
  EXPECT_EQ(before.find("\n["), std::string::npos) << r.output;
}

TEST(CommandLineRun, WithoutAPreferencesFolderTheLogSaysWhereTheyGo) {
  const test::TempFolder folder = test::TempDir("cwd");
  const std::filesystem::path& dir = folder.path();
  // The offset of 4 drops the leading "env ", so the driver settings join this env command, which
  // also removes both variables that could lead to a preferences folder.
  GameRun r = RunGame(std::string("env -u HOME -u XDG_DATA_HOME ") + (kHeadlessEnv + 4),
                      "--headless --frames 1", dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("gives no preferences folder"), std::string::npos) << r.output;
  // The game is started inside the temporary folder, so the path in its log must be that working
  // directory's prefs.json, written out in full.
  EXPECT_NE(r.output.find((dir / "prefs.json").string()), std::string::npos) << r.output;
}

}  // namespace
