#pragma once
// Why the player may not act right now: ten independent lock flags. Timed locks end by timed
// calls named after their end methods, so taking one again restarts its clock.
#include "engine/core/engine.h"

class PlayerActionController : public eng::Component {
 public:
  bool IsSystem = false;
  bool IsVictory = false;
  bool IsInCutscene = false;
  bool IsTheWorld = false;
  bool IsStunned = false;
  bool IsKnockback = false;
  bool IsDamage = false;
  bool IsHurt = false;
  bool IsBeingMoved = false;
  bool IsCastingSkill = false;

  PlayerActionController();

  bool CanAct() const {
    return !(IsSystem || IsVictory || IsInCutscene || IsTheWorld || IsStunned || IsKnockback || IsDamage ||
             IsHurt || IsBeingMoved || IsCastingSkill);
  }
  // Victory and cutscenes keep most later locks from being taken.
  bool Sealed() const { return IsVictory || IsInCutscene; }

  void System() { IsSystem = true; }
  void EndSystem() { IsSystem = false; }
  void Victory() { IsVictory = true; }
  void InCutscene(float duration);
  void EndInCutscene() { IsInCutscene = false; }
  void TheWorld(float duration);
  void EndTheWorld() { IsTheWorld = false; }
  void Stun(float duration);
  void EndStun();
  void Knockback();
  void EndKnockback() { IsKnockback = false; }
  void Damage(float duration);
  void EndDamage();
  void Hurt(float duration);
  void EndHurt() { IsHurt = false; }
  void BeingMoved();
  void EndBeingMoved();
  void CastingSkill();
  void EndCastingSkill() { IsCastingSkill = false; }
  // "Idle" on the character, only when nothing else holds it.
  void SetTriggerIdle();

 private:
  void Reschedule(const char* endMethod, float duration);
};
