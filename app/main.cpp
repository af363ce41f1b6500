// Spirit Brawl: starts the game in a window, or headless for a number of frames.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/demo_scene.h"
#include "engine/backend/game_window.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/render/render_system.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/combat_demo_scene.h"
#include "shell/scenes/effects_demo_scene.h"
#include "shell/scenes/options_scene.h"
#include "shell/scenes/player_arena_scene.h"
#include "shell/scenes/title_scene.h"

namespace {
struct Options {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::string screenshot;
  std::string scene;    // empty: the title
  int hashFrames = -1;  // >= 0: print the state hash of a scripted bout after that many frames
  int stage = -1;       // >= 0: play this stage id (with --scene Level)
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      o.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      o.frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
      o.scene = argv[++i];
    } else if (std::strcmp(argv[i], "--hash-frames") == 0 && i + 1 < argc) {
      o.hashFrames = std::max(0, std::atoi(argv[++i]));
      o.headless = true;
    } else if (std::strcmp(argv[i], "--stage") == 0 && i + 1 < argc) {
      o.stage = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: spirit-brawl [--headless] [--frames N] [--screenshot PATH] [--scene NAME]\n"
          "       spirit-brawl --hash-frames N\n"
          "  --headless         run without a window (600 frames unless --frames says otherwise)\n"
          "  --frames N         stop after N frames\n"
          "  --screenshot PATH  save the last frame as a PNG\n"
          "  --scene NAME       start in a registered scene (\"EngineDemo\", \"Options\") instead of the "
          "title\n"
          "  --hash-frames N    run the combat demo bout headless for N frames and print a hash of\n"
          "                     its state over every frame (equal on every machine)\n"
          "  --stage N          with --scene Level: play stage N as a new play\n");
      std::exit(0);
    }
  }
  return o;
}

std::filesystem::path PrefsFile() {
  char* dir = SDL_GetPrefPath("SpiritBrawl", "SpiritBrawl");
  std::filesystem::path p =
      dir ? std::filesystem::path(dir) / "prefs.json" : std::filesystem::path("prefs.json");
  SDL_free(dir);
  return p;
}

constexpr int kShotWidth = 1280, kShotHeight = 720;

int RunHeadless(eng::Runtime& runtime, const Options& opt) {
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

int RunWindowed(eng::Runtime& runtime, const Options& opt) {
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
}  // namespace

int main(int argc, char** argv) {
  Options opt = Parse(argc, argv);
  eng::RuntimeConfig cfg;
  cfg.headless = opt.headless;
  // A hash run must not depend on this machine's saved settings.
  if (opt.hashFrames < 0) cfg.prefsPath = PrefsFile();
  eng::Runtime runtime(cfg);
  RegisterDemoScene();
  OptionsScene::Register();
  CombatDemoScene::Register();
  PlayerArenaScene::Register();
  std::string first = !opt.scene.empty()    ? opt.scene
                      : opt.hashFrames >= 0 ? std::string(CombatDemoScene::kName)
                                            : std::string(TitleScene::kName);
  if (!eng::Scenes::Has(first)) {
    std::fprintf(stderr, "spirit-brawl: no scene named '%s'\n", first.c_str());
    return 2;
  }
  if (opt.stage >= 0) TempData::InitLevel(0, opt.stage);  // what a mode screen records
  runtime.LoadSceneNow(first);
  if (opt.hashFrames >= 0) return RunHash(runtime, opt.hashFrames);
  return opt.headless ? RunHeadless(runtime, opt) : RunWindowed(runtime, opt);
}
