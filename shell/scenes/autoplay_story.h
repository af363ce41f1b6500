#pragma once
// The story mode played unattended from a fresh save: before every stage the story screen is
// opened on the road's save and picks the stage the last win opened, then the autoplay bot plays
// it. A lost stage is tried again on the next seeds, a few times at most. The road ends after the
// last story stage, or at the first stage that is not made yet.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "shell/scenes/autoplay.h"

// How often a stage is played before the road gives up on it: the first seed and the next ones.
inline constexpr int kStoryRoadTries = 10;

struct StoryRoadOptions {
  std::filesystem::path prefsPath;  // the road's own save, new and empty; never the player's
  int character = 0;
  std::optional<uint32_t> seed;           // every stage's first seed; unset: the stage's known winning seed
  int frames = AutoplayOptions{}.frames;  // the most a single try plays
  int tries = kStoryRoadTries;
  int stages = 21;  // the road stops once this many stages are won (a short road for tests)
};

enum class StoryRoadEnd {
  finished,  // the last story stage was won, or the asked number of stages
  notBuilt,  // the next stage has no map yet: a clean stop, the road goes on once it is made
  defeat,    // a stage was lost on every try
  locked,    // the character cannot be picked on the road's save before this stage
  fault,     // the screens did not do what the story mode promises (the message says what)
};

struct StoryRoadResult {
  StoryRoadEnd end = StoryRoadEnd::fault;
  int stage = -1;  // where the road stopped; after a finish, the stage the screen opened next (-1: none)
  int won = 0;     // stages won
  int tries = 0;   // stage runs, lost ones included
  int frames = 0;  // over every run
  float clearTime = 0.f;  // the winning runs' clear times added up
  uint64_t hash = 0;      // every run's hash folded in, in order
  std::string message;    // why the road stopped, in words
};

// The first seed the road gives a stage when none is asked for: one known to win it with
// character 0 on the road (1 for a stage without one).
uint32_t StoryRoadSeed(int stage);

// Plays the road, handing each run's autoplay line to onLine as soon as it is known. Makes its own
// headless runtimes, one per screen visit and one per run, all on options.prefsPath: a run starts
// from frame 0 as a single autoplay run does, and differs from it only by what the save holds (the
// skills earlier wins opened change later fights).
StoryRoadResult RunStoryRoad(const StoryRoadOptions& options,
                             const std::function<void(const std::string&)>& onLine);

// "story character=0 outcome=not-built stage=12 won=12 tries=13 frames=... clear=... hash=..."; the
// stage is left out after a finish.
std::string FormatStoryRoad(int character, const StoryRoadResult& result);
