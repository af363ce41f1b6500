#pragma once
// The freeze timer of an enemy: stuns and time stops close its control gate through it, and it
// reopens the gate when the countdown runs out. -1 means no countdown.
#include "engine/core/engine.h"

class AIActionController : public eng::Component {
 public:
  float controlFalseTimer = -1.f;
  // The enemy whose gate this is, reached through its bound "CtrlFalseThen" and "CtrlTrue" so
  // that the timer needs nothing of the enemy's class.
  eng::Ref<eng::Component> gate;

  void CtrlFalse(float dur);
  void ControlTimer();
  void BeTheWorld(float duration) { CtrlFalse(duration); }
  void BeStun(float duration) { CtrlFalse(duration); }
  bool LongerThenControlFalseTimer(float dur) const { return controlFalseTimer < dur; }

  void Update() override { ControlTimer(); }
};
