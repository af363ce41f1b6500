#include "app/autoplay_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "shell/scenes/autoplay.h"

bool WantsAutoplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--autoplay") == 0) return true;
  return false;
}

int AutoplayMain(int argc, char** argv) {
  AutoplayOptions o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--stage") == 0 && more)
      o.stage = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--seed") == 0 && more)
      o.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::strcmp(argv[i], "--frames") == 0 && more)
      o.frames = std::max(1, std::atoi(argv[++i]));
  }
  // A run must not depend on, nor touch, this machine's saved progress and settings.
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) /
      ("spirit-brawl-autoplay-" + std::to_string(o.stage) + "-" + std::to_string(o.seed) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  int rc = 0;
  {
    eng::RuntimeConfig cfg;
    cfg.headless = true;
    cfg.frameTime = kAutoplayFrameTime;
    cfg.prefsPath = dir / "prefs.json";
    eng::Runtime runtime(cfg);
    AutoplayResult r = RunAutoplay(runtime, o);
    std::printf("%s\n", FormatAutoplay(o, r).c_str());
    std::fflush(stdout);
  }
  std::filesystem::remove_all(dir, ec);
  return rc;
}
