#pragma once
// An unattended run of one stage: the "Level" scene loaded as a new play, a scripted bot pressing
// the bound keys, and a fingerprint of the game state folded in after every frame. The same build
// and seed give the same line, always.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/key_code.h"

class AI;

struct AutoplayOptions {
  int stage = 0;
  int character = 0;
  uint32_t seed = 1;
  int frames = 9000;  // upper bound; the run stops a second after the stage ends
  int riskCard = -1;  // >= 0: the character holds this risk card's weapon from the start
};

struct AutoplayResult {
  std::string outcome = "timeout";  // "victory", "defeat" or "timeout"
  int frames = 0;
  float clearTime = 0.f;
  uint64_t hash = 0;
};

// The scripted player: walks to the nearest living enemy and swings at it, hops now and then and
// casts the mana skill when close; it only presses the default keys of the actions. The seed sets
// its rhythm.
class AutoplayBot {
 public:
  explicit AutoplayBot(uint32_t seed);
  void Step(int frame);
  void ReleaseAll();

 private:
  static const AI* Nearest(eng::Vec2 me);
  // In the car duel: steers the player's car; false on any other stage.
  bool DriveCar();
  static constexpr float kChargeDistance = 6.f;
  static constexpr float kOutOfReach = 7.f;   // height above the bot past which a foe waits its turn
  static constexpr float kOverhead = 1.5f;    // height above the bot of a foe that hovers there
  static constexpr int kHoverFrames = 75;     // how long it must hover before the bot jumps at it
  static constexpr float kLookAhead = 0.35f;  // seconds of spin counted ahead when levelling
  static constexpr float kLevelEnough = 8.f;  // degrees
  void Set(eng::KeyCode k, bool down);
  int hopEvery_;
  int beat_;
  std::vector<char> held_;
  int overhead_ = 0;  // frames the foe has been hovering above
};

// Frame length of an autoplay runtime: one physics step per frame.
inline constexpr float kAutoplayFrameTime = 1.f / 50.f;

// The fingerprint of the game state the run folds in after every frame.
uint64_t AutoplayFrameHash();

// Runs on a headless runtime made with kAutoplayFrameTime.
AutoplayResult RunAutoplay(eng::Runtime& runtime, const AutoplayOptions& options);
// "autoplay stage=0 character=0 seed=1 outcome=victory frames=... clear=... hash=0123456789abcdef",
// with " card=59" after the seed when a risk card was handed out
std::string FormatAutoplay(const AutoplayOptions& options, const AutoplayResult& result);
