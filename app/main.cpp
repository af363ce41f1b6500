// Spirit Brawl: starts the game. For now it runs the engine headless for a number of frames.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"

namespace {
struct Options {
  bool headless = false;
  int frames = -1;  // -1: until quit
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      o.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      o.frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: spirit-brawl [--headless] [--frames N]\n");
      std::exit(0);
    }
  }
  return o;
}

std::filesystem::path PrefsFile() {
  char* dir = SDL_GetPrefPath("SpiritBrawl", "SpiritBrawl");
  std::filesystem::path p = dir ? std::filesystem::path(dir) / "prefs.json" : std::filesystem::path("prefs.json");
  SDL_free(dir);
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  Options opt = Parse(argc, argv);
  eng::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.prefsPath = PrefsFile();
  eng::Runtime runtime(cfg);
  int frames = opt.frames < 0 ? 600 : opt.frames;
  runtime.StepFrames(frames);
  eng::Log::Info("Ran " + std::to_string(frames) + " frames headless");
  return 0;
}
