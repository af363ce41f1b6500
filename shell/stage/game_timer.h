#pragma once
// The stage clock. So far the running switch and the stopwatch seconds; the countdown, the
// display and the clear-time records come with the stage work.
#include "core/singleton.h"

class GameTimer : public Singleton<GameTimer> {
 public:
  bool timing = false;
  float clearTime = 0.f;

  void Update() override;
  void Timing(bool b) { timing = b; }
};
