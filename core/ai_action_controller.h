#pragma once
// The freeze timer of an enemy: stuns and time stops close its control gate through it, and it
// reopens the gate when the countdown runs out. -1 means no countdown. The gate is the enemy's
// own component, reached through its bound methods "CtrlFalseThen" and "CtrlTrue", so that the
// timer knows nothing of the enemy.
#include "engine/core/engine.h"

class AIActionController : public eng::Component {
 public:
  float controlFalseTimer = -1.f;
  eng::Ref<eng::Component> gate;

  void CtrlFalse(float dur);
  void ControlTimer();
  void BeTheWorld(float duration) { CtrlFalse(duration); }
  void BeStun(float duration) { CtrlFalse(duration); }
  bool LongerThenControlFalseTimer(float dur) const { return controlFalseTimer < dur; }

  void Update() override { ControlTimer(); }
};
