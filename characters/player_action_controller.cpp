/*
 * Takes and releases the locks that stop the player from acting. Timed locks raise a flag and
 * schedule their own end by name, while knockback, forced moves and skills last until their end
 * method is called. Ending a stun, damage or a forced move also tries to return the character to
 * idle.
 */
#include "characters/player_action_controller.h"

#include "characters/player_control.h"

PlayerActionController::PlayerActionController() {
  // Reschedule finds the end methods by these strings, so both spellings must match.
  BindMethod("EndInCutscene", &PlayerActionController::EndInCutscene);
  BindMethod("EndTheWorld", &PlayerActionController::EndTheWorld);
  BindMethod("EndStun", &PlayerActionController::EndStun);
  BindMethod("EndDamage", &PlayerActionController::EndDamage);
  BindMethod("EndHurt", &PlayerActionController::EndHurt);
}

void PlayerActionController::Reschedule(const char* endMethod, float duration) {
  // The newest duration wins even if shorter: a 2 second stun renewed after 1 second with 0.5 ends
  // at 1.5.
  CancelInvoke(endMethod);
  Invoke(endMethod, duration);
}

void PlayerActionController::InCutscene(float duration) {
  IsInCutscene = true;  // taken even after victory
  Reschedule("EndInCutscene", duration);
}

void PlayerActionController::TheWorld(float duration) {
  if (duration <= 0.f || Sealed()) return;
  IsTheWorld = true;
  Reschedule("EndTheWorld", duration);
}

void PlayerActionController::Stun(float duration) {
  if (duration <= 0.f || Sealed()) return;
  IsStunned = true;
  Reschedule("EndStun", duration);
}

void PlayerActionController::EndStun() {
  // The flag must drop first, since SetTriggerIdle gives up while any lock is held.
  IsStunned = false;
  SetTriggerIdle();
}

void PlayerActionController::Knockback() {
  if (!Sealed()) IsKnockback = true;
}

void PlayerActionController::Damage(float duration) {
  if (Sealed()) return;
  IsDamage = true;
  Reschedule("EndDamage", duration);
}

void PlayerActionController::EndDamage() {
  IsDamage = false;
  SetTriggerIdle();
}

void PlayerActionController::Hurt(float duration) {
  if (Sealed()) return;
  IsHurt = true;
  Reschedule("EndHurt", duration);
}

void PlayerActionController::BeingMoved() {
  if (!Sealed()) IsBeingMoved = true;
}

void PlayerActionController::EndBeingMoved() {
  IsBeingMoved = false;
  SetTriggerIdle();
}

void PlayerActionController::CastingSkill() {
  if (!Sealed()) IsCastingSkill = true;
}

void PlayerActionController::SetTriggerIdle() {
  // If a stun ends while IsDamage is still set, idle is held back and EndDamage tries again.
  if (!CanAct()) return;
  if (PlayerControl* pc = object().Get<PlayerControl>()) pc->SetTriggerIdle();
}
