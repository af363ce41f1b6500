#pragma once
// Base of every playable character. So far only what the combat core calls on it: the hurt kinds
// and knockback types, the skill brackets' invulnerability, being caught in an enemy's time stop
// and being pulled by a boss. Input, movement, attacks, locks and the body come with the
// character work.
#include "core/hurt_dur.h"
#include "core/unit.h"

class PlayerControl : public Unit {
 public:
  using HurtDur = ::HurtDur;

  static constexpr int Knockback_CellSphere = 0;
  static constexpr int Knockback_NormalAttack = 1;
  static constexpr int Knockback_Uppercut = 2;
  static constexpr int Knockback_VerticalUppercut = 3;
  static constexpr int Knockback_BackThrow = 5;
  static constexpr int Knockback_CellSphereLight = 6;
  static constexpr int Knockback_ForwardThrow = 7;

  bool Invulnerable = false;
  bool invuSpell = false;
  bool invuIggy = false;
  bool invuBuff = false;
  bool invuGameOver = false;
  bool isBeingPulled = false;

  // Skill brackets on the ground and in the air.
  void PlayerSpell(bool enter);
  void PlayerSpellAir(bool enter);

  // Caught in an enemy's time stop: the animation stands still for dur.
  void BeTheWorld(float dur) override;
  // A boss pulls the character to a point unless it is invulnerable; one pull at a time.
  void PullCharacterSans(eng::Vec2 targetPosition, float customSpeed);

 private:
  eng::Routine TheWorldEnd(float dur);
  eng::Routine PullToTarget(eng::Vec2 target, float speed);
  eng::RoutineHandle theWorldRoutine_;
  eng::RoutineHandle pullRoutine_;
};
