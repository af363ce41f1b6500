#pragma once
// The "Level" scene on the game's own content, with a stage table of its own: each row a stage kind
// the tests need. Frames of 0.1 s unless a test asks for others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "shell/data/temp_data.h"
#include "shell/input/control_manager.h"
#include "shell/scenes/level_scene.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/level_manager.h"
#include "tests/support/headless.h"

namespace test {

// Stage ids of the fixture's table.
enum StageRow {
  kStopwatch = 0,       // Training map, a chosen character, the clock shown
  kNoCharacter = 1,     // Player 1
  kFixedCharacter = 2,  // Player 2
  kCountdown = 3,       // three seconds to survive
  kOwnLoseMusic = 4,    // CustomLoseBgm
  kMissingMap = 5,
  kRows = 6,
};

inline const char* kStageTable = R"({"stageInfos": [
  {"Name": "stopwatch", "Map": "Training", "StageBGM": "戦闘開始", "TimerType": 0, "Player": 0},
  {"Name": "no character", "Map": "Training", "StageBGM": "戦闘開始", "TimerType": 0, "Player": 1},
  {"Name": "fixed character", "Map": "Training", "StageBGM": "戦闘開始", "TimerType": 0, "Player": 2},
  {"Name": "countdown", "Map": "Training", "StageBGM": "戦闘開始", "TimerType": 1, "Countdown": 3},
  {"Name": "own lose music", "Map": "Training", "StageBGM": "急迫", "CustomLoseBgm": true},
  {"Name": "missing map", "Map": "NoSuchMap", "StageBGM": "戦闘開始"}
]})";

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(0.1f); }
  void TearDown() override {
    eng::Time::SetTimeScale(1.f);
    rt.reset();
  }

  void Start(float frameTime) {
    namespace fs = std::filesystem;
    rt.reset();
    eng::Log::SetQuiet(true);
    root = TempDir("assets");
    const fs::path real(SB_ASSETS_DIR);
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "Data") fs::create_directory_symlink(e.path(), root / e.path().filename());
    fs::create_directories(root / "Data");
    for (const auto& e : fs::directory_iterator(real / "Data"))
      if (e.path().filename() != "AllStageInfo.json")
        fs::create_symlink(e.path(), root / "Data" / e.path().filename());
    std::ofstream(root / "Data" / "AllStageInfo.json") << kStageTable;
    eng::RuntimeConfig cfg;
    cfg.frameTime = frameTime;
    cfg.assetsRoot = root;
    prefsFile = TempDir("prefs") / "prefs.json";
    cfg.prefsPath = prefsFile;
    rt = std::make_unique<eng::Runtime>(cfg);
  }

  // What a mode screen and the character panel record, then the stage scene.
  void Play(int stageID, int characterID = 0) {
    TempData::InitLevel(0, stageID);
    TempData::SetCharacterID(characterID);
    rt->LoadSceneNow(LevelScene::kName);
  }

  static LevelManager& Director() { return *LevelManager::Instance(); }
  static GameTimer& Timer() { return *GameTimer::Instance(); }
  static std::string StateOf(eng::Object* o) {
    eng::Animator* a = o ? o->Get<eng::Animator>() : nullptr;
    return a ? a->CurrentStateName() : std::string("<none>");
  }
  static std::string VictoryState() { return StateOf(eng::FindByName("VictoryUI")); }
  static std::string LoseState() { return StateOf(eng::FindByName("LoseUI")); }
  // The touch panel is at (0, 0) with control and (0, 500) without.
  static bool HasControl() {
    ControlManager* c = ControlManager::Instance();
    return c && c->controlPanelRect && c->controlPanelRect->anchoredPosition().y == 0.f;
  }

  std::unique_ptr<eng::Runtime> rt;
  std::filesystem::path root;
  std::filesystem::path prefsFile;
};

}  // namespace test
