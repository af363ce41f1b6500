#pragma once
// Holds an enemy still. Stuns and time stops shut the enemy's control gate via this timer, which
// opens it again once its count reaches zero. A count of -1 never expires.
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
