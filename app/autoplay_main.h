#pragma once
// `spirit-brawl --autoplay [--stage ID] [--seed N] [--frames N]`: one unattended stage run, one
// line of result on stdout. With --story: the whole story mode from a fresh save, one line per
// run and a last line for the road.
#include <string>

#include "app/command_line.h"

// The road stopped at a stage that is not made yet: not a failure, but not the whole story either.
inline constexpr int kStoryRoadNotBuiltExit = 3;

// Exit code: 0 after a run, 2 when the stage is not in the stage table or the character's kit is
// not built (nothing is run; the reason is in error). With --story: 0 when the last story stage
// was won, kStoryRoadNotBuiltExit at a stage not made yet, 1 when a stage was lost on every try,
// the character is still locked there, or the screens broke the road.
int AutoplayMain(const CommandLine& options, std::string& error);
