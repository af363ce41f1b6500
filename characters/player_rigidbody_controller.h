#pragma once
// Why the player's body must not move by itself: four holds. The body is kinematic while any
// hold is set and dynamic again once the last one ends.
#include "engine/core/engine.h"
#include "engine/physics/body.h"

class PlayerRigidbodyController : public eng::Component {
 public:
  eng::Ref<eng::Body> body2D;
  bool IsTheWorld = false;
  bool IsStunned = false;
  bool IsBeingMoved = false;
  bool IsCastingSkill = false;

  PlayerRigidbodyController();
  void OnCreate() override;

  bool CanAct() const { return !(IsTheWorld || IsStunned || IsBeingMoved || IsCastingSkill); }

  void TheWorld(float duration);
  void EndTheWorld();
  void Stun(float duration);
  void EndStun();
  void BeingMoved();
  void EndBeingMoved();
  void CastingSkill();
  void EndCastingSkill();
  void TryDynamic();
  // Force a body type without touching the holds.
  void KinematicV0();
  void DynamicV0();
  void SetVelocity(eng::Vec2 v);
  eng::Vec2 GetVelocity() const;

 private:
  void Still();
};
