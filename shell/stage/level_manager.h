#pragma once
// The stage director. So far only the three stage-end events and the latch that lets the first
// of them count; the stage's build, timer set-up and end screens come with the stage work.
#include "core/singleton.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  static inline eng::Event<> onVictory;
  static inline eng::Event<> onVictorySec5;
  static inline eng::Event<> onLose;

  bool stageCleared = false;

  // True when the stage had already ended; otherwise ends it now (and stops the clock).
  bool GameOver();
  // The stage is still being played: no stage-end event has been accepted.
  static bool StageRunning();
};
