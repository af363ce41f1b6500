// Spirit Brawl: starts the game in a window, or headless for a number of frames.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_main.h"
#include "app/command_line.h"
#include "app/demo_scene.h"
#include "app/stage_check.h"
#include "engine/backend/game_window.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/render/render_system.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/combat_demo_scene.h"
#include "shell/scenes/title_scene.h"

namespace {
std::filesystem::path PrefsFile() {
  char* dir = SDL_GetPrefPath("SpiritBrawl", "SpiritBrawl");
  if (!dir) {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec) / "prefs.json";
    eng::Log::Warning("The platform gives no preferences folder (" + std::string(SDL_GetError()) +
                      "); preferences are kept in " + here.string());
    return ec ? std::filesystem::path("prefs.json") : here;
  }
  std::filesystem::path p = std::filesystem::path(dir) / "prefs.json";
  SDL_free(dir);
  return p;
}

constexpr int kShotWidth = 1280, kShotHeight = 720;

int RunHeadless(eng::Runtime& runtime, const CommandLine& opt) {
  int frames = opt.frames < 0 ? 600 : opt.frames;
  if (opt.screenshot.empty()) {
    runtime.StepFrames(frames);
  } else {
    // Only the last frame is drawn, by the software renderer.
    runtime.StepFrames(frames > 0 ? frames - 1 : 0);
    auto& rs = runtime.GetService<eng::RenderSystem>();
    rs.UseSoftwareRenderer(kShotWidth, kShotHeight);
    if (frames > 0)
      runtime.StepFrames(1);
    else
      rs.RenderNow();
    if (!eng::Render::Screenshot(opt.screenshot)) return 1;
    eng::Log::Info("Saved " + opt.screenshot);
  }
  eng::Log::Info("Ran " + std::to_string(frames) + " frames headless");
  return 0;
}

// Folds the bout's state after every frame into one hash, so a difference that later evens out
// (a round restarting) still shows.
int RunHash(eng::Runtime& runtime, int frames) {
  eng::StateHash run;
  for (int f = 0; f < frames; ++f) {
    runtime.StepFrames(1);
    const CombatDemoDirector* director = eng::FindFirst<CombatDemoDirector>();
    if (!director) {
      std::fprintf(stderr, "spirit-brawl: --hash-frames needs the %s scene\n", CombatDemoScene::kName);
      return 1;
    }
    run.Add(director->StateHash());
  }
  std::printf("%016llx\n", static_cast<unsigned long long>(run.value()));
  return 0;
}

int RunWindowed(eng::Runtime& runtime, const CommandLine& opt) {
  eng::GameWindow window(runtime);
  std::string error;
  if (!window.Open(eng::WindowOptions{}, error)) {
    std::fprintf(stderr, "spirit-brawl: %s\n", error.c_str());
    return 1;
  }
  window.Run(opt.frames);
  if (!opt.screenshot.empty() && !eng::Render::Screenshot(opt.screenshot)) return 1;
  return 0;
}

int BadCommandLine(const std::string& error) {
  std::fprintf(stderr, "spirit-brawl: %s\n%s\n", error.c_str(), UsageLine().c_str());
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  RegisterDemoScene();  // the app's own scene; game content registers itself where it is defined
  const std::vector<std::string> scenes = eng::Scenes::Names();
  CommandLine opt;
  std::string error;
  if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), scenes, opt, error))
    return BadCommandLine(error);
  if (opt.help) {
    std::printf("%s", UsageText(scenes).c_str());
    return 0;
  }
  if (opt.autoplay) {
    const int rc = AutoplayMain(opt, error);
    return rc == 2 ? BadCommandLine(error) : rc;
  }
  // Before anything loads, so that the reason is the first thing said.
  if (!opt.headless && !eng::GameWindow::DisplayAvailable(error)) {
    std::fprintf(stderr, "spirit-brawl: %s\n", error.c_str());
    return 1;
  }
  eng::RuntimeConfig cfg;
  cfg.headless = opt.headless;
  // A hash run must not depend on this machine's saved settings.
  if (opt.hashFrames < 0) cfg.prefsPath = PrefsFile();
  eng::Runtime runtime(cfg);
  // A choice made on the command line is for this run: the player's saved choices stay.
  if (opt.stage >= 0) {
    if (!StageInTable(opt.stage, error)) return BadCommandLine(error);
    TempData::InitLevelForThisRun(0, opt.stage);
  }
  if (opt.character >= 0) TempData::SetCharacterForThisRun(opt.character);
  runtime.LoadSceneNow(!opt.scene.empty()    ? opt.scene
                       : opt.hashFrames >= 0 ? std::string(CombatDemoScene::kName)
                                             : std::string(TitleScene::kName));
  if (opt.hashFrames >= 0) return RunHash(runtime, opt.hashFrames);
  return opt.headless ? RunHeadless(runtime, opt) : RunWindowed(runtime, opt);
}
