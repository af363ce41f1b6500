/*
 * Freezes and frees the player's body through four independent holds. Setting one makes the body
 * kinematic at zero speed; ending one goes through TryDynamic, which waits for the other three.
 */
#include "characters/player_rigidbody_controller.h"

PlayerRigidbodyController::PlayerRigidbodyController() {
  // Invoke and CancelInvoke find the methods by these strings, so the names must match exactly.
  BindMethod("EndTheWorld", &PlayerRigidbodyController::EndTheWorld);
  BindMethod("EndStun", &PlayerRigidbodyController::EndStun);
}

void PlayerRigidbodyController::OnCreate() {
  body2D = object().Get<eng::Body>();
}

void PlayerRigidbodyController::Still() {
  if (eng::Body* b = body2D.get()) {
    b->SetBodyType(eng::BodyType::Kinematic);
    b->SetVelocity({0.f, 0.f});
  }
}

void PlayerRigidbodyController::TheWorld(float duration) {
  // No timer would be started, so no hold is set either.
  if (duration <= 0.f) return;
  IsTheWorld = true;
  Still();
  // A repeated stop replaces the old timer, so the latest duration counts even when it is shorter.
  CancelInvoke("EndTheWorld");
  Invoke("EndTheWorld", duration);
}

void PlayerRigidbodyController::EndTheWorld() {
  IsTheWorld = false;
  TryDynamic();
}

void PlayerRigidbodyController::Stun(float duration) {
  if (duration <= 0.f) return;
  IsStunned = true;
  Still();
  CancelInvoke("EndStun");
  Invoke("EndStun", duration);
}

void PlayerRigidbodyController::EndStun() {
  IsStunned = false;
  TryDynamic();
}

void PlayerRigidbodyController::BeingMoved() {
  IsBeingMoved = true;
  Still();
}

void PlayerRigidbodyController::EndBeingMoved() {
  IsBeingMoved = false;
  TryDynamic();
}

void PlayerRigidbodyController::CastingSkill() {
  IsCastingSkill = true;
  Still();
}

void PlayerRigidbodyController::EndCastingSkill() {
  IsCastingSkill = false;
  TryDynamic();
}

// If a stun ends during a time stop, IsTheWorld still blocks this and EndTheWorld frees the body
// later.
void PlayerRigidbodyController::TryDynamic() {
  if (!CanAct()) return;
  if (eng::Body* b = body2D.get()) b->SetBodyType(eng::BodyType::Dynamic);
}

void PlayerRigidbodyController::KinematicV0() {
  Still();
}

void PlayerRigidbodyController::DynamicV0() {
  if (eng::Body* b = body2D.get()) {
    b->SetBodyType(eng::BodyType::Dynamic);
    b->SetVelocity({0.f, 0.f});
  }
}

void PlayerRigidbodyController::SetVelocity(eng::Vec2 v) {
  if (eng::Body* b = body2D.get()) b->SetVelocity(v);
}

eng::Vec2 PlayerRigidbodyController::GetVelocity() const {
  eng::Body* b = body2D.get();
  return b ? b->velocity() : eng::Vec2(0.f);
}
