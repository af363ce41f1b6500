// Spirit Brawl: starts the game in a window, or headless for a number of frames.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/demo_scene.h"
#include "engine/backend/game_window.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace {
struct Options {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::string screenshot;
  std::string scene;  // empty: the demo scene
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
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: spirit-brawl [--headless] [--frames N] [--screenshot PATH] [--scene NAME]\n"
          "  --headless         run without a window (600 frames unless --frames says otherwise)\n"
          "  --frames N         stop after N frames\n"
          "  --screenshot PATH  save the last frame as a PNG\n"
          "  --scene NAME       start in a registered scene (\"Options\") instead of the demo\n");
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
  cfg.prefsPath = PrefsFile();
  eng::Runtime runtime(cfg);
  RegisterDemoScene();  // the app's own scene; game content registers itself where it is defined
  std::string first = opt.scene.empty() ? std::string(kDemoScene) : opt.scene;
  if (!eng::Scenes::Has(first)) {
    std::fprintf(stderr, "spirit-brawl: no scene named '%s'\n", first.c_str());
    return 2;
  }
  runtime.LoadSceneNow(first);
  return opt.headless ? RunHeadless(runtime, opt) : RunWindowed(runtime, opt);
}
