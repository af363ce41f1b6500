#pragma once
// `spirit-brawl --headless --autoplay --stage ID [--seed N] [--frames N]`: one unattended stage
// run, one line of result on stdout.

// True when the command line asks for an autoplay run.
bool WantsAutoplay(int argc, char** argv);
int AutoplayMain(int argc, char** argv);
