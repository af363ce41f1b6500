#pragma once
// The game's command line: flags, their values and the usage text. Kept apart from main so that
// every rule about what is accepted sits in one function.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool help = false;
  int frames = -1;  // -1: until quit (600 when headless)
  std::string screenshot;
  std::string scene;             // empty: the default scene
  int hashFrames = -1;           // >= 0: print the state hash of the scripted bout after that many frames
  int stage = -1;                // >= 0: play this stage id (with --scene Level)
  int character = -1;            // >= 0: play this character id (Level and PlayerArena)
  bool autoplay = false;         // play the stage unattended, headless, and print one line of result
  std::optional<uint32_t> seed;  // the autoplay bot's rhythm
  int riskCard = -1;             // >= 0: with --autoplay, the risk card whose weapon the character holds
  bool story = false;            // with --autoplay: every story stage in order from a fresh save
};

// Longest run --frames accepts: about four and a half hours at 60 frames a second.
inline constexpr int kMaxFrames = 1000000;
// Stage ids run from 0 to 69.
inline constexpr int kMaxStage = 69;

// False, with the reason in error, for an unknown flag, a missing or bad value, or an unknown
// scene (checked against the names given).
bool ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& scenes,
                      CommandLine& out, std::string& error);

// The one-line synopsis; UsageText adds the flags and the scene names.
std::string UsageLine();
std::string UsageText(const std::vector<std::string>& scenes);
