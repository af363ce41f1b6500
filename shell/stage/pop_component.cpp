/*
 * Fires whenever the countdown has run out, flipping type first, so from type 0 the next wait is
 * attackSpeed[1]; the time-stop subscription lasts only while enabled.
 */
#include "shell/stage/pop_component.h"

#include "core/gunner_velocity.h"
#include "shell/stage/time_scale.h"

void PopComponent::OnEnable() {
  token_ = TimeScale::unitTheWorld.Join(this, [this](bool b) { OnTheWorld(b); });
}

void PopComponent::OnDisable() {
  TimeScale::unitTheWorld.Leave(token_);
}

void PopComponent::Update() {
  if (playerTheWorld) return;
  if (attackTimer > 0.f) {
    attackTimer -= eng::Time::deltaTime();
    return;
  }
  type = 1 - type;
  attackTimer = attackSpeed[static_cast<size_t>(type)];
  if (GunnerVelocity* g = gunnerVelocity.get()) g->Fire(true, nullptr);
}
