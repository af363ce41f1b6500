/*
 * Keeps the longest hold asked for, then opens the gate when it runs out.
 */
#include "core/ai_action_controller.h"

void AIActionController::CtrlFalse(float dur) {
  if (dur == -1.f)
    controlFalseTimer = -1.f;
  else if (dur > controlFalseTimer)
    controlFalseTimer = dur;
  if (eng::Component* g = gate.get()) g->CallMethod("CtrlFalseThen");
}

void AIActionController::ControlTimer() {
  if (controlFalseTimer == -1.f) return;
  if (controlFalseTimer > 0.f) {
    controlFalseTimer -= eng::Time::deltaTime();
    return;
  }
  // Set to -1 before the call, so the gate opens once and not on each later frame.
  controlFalseTimer = -1.f;
  if (eng::Component* g = gate.get()) g->CallMethod("CtrlTrue");
}
