#include "core/ai_action_controller.h"

#include "core/ai.h"

void AIActionController::CtrlFalse(float dur) {
  if (dur == -1.f)
    controlFalseTimer = -1.f;
  else if (dur > controlFalseTimer)
    controlFalseTimer = dur;
  if (AI* ai = object().Get<AI>()) ai->CtrlFalseThen();
}

void AIActionController::ControlTimer() {
  if (controlFalseTimer == -1.f) return;
  if (controlFalseTimer > 0.f) {
    controlFalseTimer -= eng::Time::deltaTime();
    return;
  }
  controlFalseTimer = -1.f;
  if (AI* ai = object().Get<AI>()) ai->CtrlTrue();
}
