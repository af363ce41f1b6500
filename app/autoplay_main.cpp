/*
 * Plays one stage, or the whole story road, in a headless runtime and turns the outcome into an
 * exit code. AutoplayMain lays the flags that were given over the option defaults, then builds the
 * runtime on a temporary preferences folder. The runtime lives in an inner block so that it is
 * gone before the folder is deleted. Result lines go to stdout, while reasons go to error or
 * stderr.
 */
#include "app/autoplay_main.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/stage_check.h"
#include "characters/player_kits.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/autoplay_story.h"

namespace {
constexpr int kAutoplayShotWidth = 1280, kAutoplayShotHeight = 720;

// The flush lets a reader on a pipe see each line as its run ends, not at exit.
void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int StoryRoadMain(const CommandLine& opt, const std::filesystem::path& prefs) {
  StoryRoadOptions o;
  o.prefsPath = prefs;
  if (opt.character >= 0) o.character = opt.character;
  // Handed on as an optional, so "no seed given" stays distinct from seed 0.
  o.seed = opt.seed;
  if (opt.frames >= 0) o.frames = opt.frames;
  const StoryRoadResult r = RunStoryRoad(o, PrintLine);
  PrintLine(FormatStoryRoad(o.character, r));
  std::fprintf(stderr, "spirit-brawl: %s\n", r.message.c_str());
  switch (r.end) {
    case StoryRoadEnd::finished:
      return 0;
    case StoryRoadEnd::notBuilt:
      return kStoryRoadNotBuiltExit;
    default:
      return 1;
  }
}
}  // namespace

int AutoplayMain(const CommandLine& opt, std::string& error) {
  AutoplayOptions o;
  if (opt.stage >= 0) o.stage = opt.stage;
  if (opt.character >= 0) o.character = opt.character;
  if (opt.seed) o.seed = *opt.seed;
  if (opt.frames >= 0) o.frames = opt.frames;
  o.riskCard = opt.riskCard;
  // A run must not depend on, nor touch, this machine's saved progress and settings.
  std::error_code ec;
  // The clock ticks keep two runs with the same stage and seed apart: stage 5 with seed 1 gives
  // "spirit-brawl-autoplay-5-1-" and the ticks.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) /
      ("spirit-brawl-autoplay-" + (opt.story ? std::string("story") : std::to_string(o.stage)) + "-" +
       std::to_string(o.seed) + "-" +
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
    // The table can only be read once the runtime exists, and --story has no stage of its own to
    // check.
    if (!opt.story && !StageInTable(o.stage, error)) {
      rc = 2;
    } else if (!PlayerKits::IsBuilt(o.character)) {
      // A silent stand-in would make the line lie about who played.
      error =
          "--autoplay cannot play character " + std::to_string(o.character) + " yet: its kit is not built";
      rc = 2;
    } else if (opt.story) {
      rc = StoryRoadMain(opt, dir / "story-road.json");  // a save of its own, fresh
    } else {
      AutoplayResult r = RunAutoplay(runtime, o);
      PrintLine(FormatAutoplay(o, r));
      // Drawn after the run, so the picture never changes the line above.
      if (!opt.screenshot.empty()) {
        auto& rs = runtime.GetService<eng::RenderSystem>();
        rs.UseSoftwareRenderer(kAutoplayShotWidth, kAutoplayShotHeight);
        rs.RenderNow();
        if (!eng::Render::Screenshot(opt.screenshot)) rc = 1;
      }
    }
  }
  std::filesystem::remove_all(dir, ec);
  return rc;
}
