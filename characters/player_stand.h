/*
 * Passes a character's moves on to the spirit's animator. Each public trigger method goes through
 * Trigger, which stores the facing before it sets the named trigger, so clip events can read the
 * side the move began on.
 */
#pragma once
// Base of the characters' fighting spirits: driven by animator triggers, remembering which way
// the player faced when the move began.
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

class PlayerStand : public eng::Component {
 public:
  bool IsFacingRight = true;
  eng::Ref<eng::Animator> animator;
  bool spell0CD = true;
  // Zero by default; a spirit with a real cooldown has to set its own wait.
  eng::Wait spell0CDWait{0.f};

  void OnCreate() override { animator = object().Get<eng::Animator>(); }

  void SetTriggerAttack(bool isFacingRight) { Trigger(isFacingRight, "Attack"); }
  void SetTriggerMoveAttack(bool isFacingRight) { Trigger(isFacingRight, "MoveAttack"); }
  void SetTriggerJumpAttack(bool isFacingRight) { Trigger(isFacingRight, "JumpAttack"); }
  void SetTriggerJumpJump(bool isFacingRight) { Trigger(isFacingRight, "JumpJump"); }
  void SetTriggerSpell(bool isFacingRight) { Trigger(isFacingRight, "Spell"); }
  void SetTriggerSpell1(bool isFacingRight) { Trigger(isFacingRight, "Spell1"); }
  eng::Routine Spell0CD();

 private:
  void Trigger(bool isFacingRight, const char* name) {
    IsFacingRight = isFacingRight;
    // The facing is stored even when there is no animator.
    if (eng::Animator* a = animator.get()) a->SetTrigger(name);
  }
};
