#pragma once
// `spirit-brawl --autoplay [--stage ID] [--seed N] [--frames N]`: one unattended stage run, one
// line of result on stdout.
#include <string>

#include "app/command_line.h"

// Exit code: 0 after a run, 2 when the stage is not in the stage table (nothing is run; the
// reason is in error).
int AutoplayMain(const CommandLine& options, std::string& error);
