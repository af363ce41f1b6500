#include "characters/player_control.h"

#include <limits>

void PlayerControl::PlayerSpell(bool enter) {
  if (enter) {
    invuSpell = true;
    Invulnerable = true;
    return;
  }
  if (!invuGameOver) {
    invuSpell = false;
    Invulnerable = invuIggy || invuBuff;
  }
}

void PlayerControl::PlayerSpellAir(bool enter) {
  PlayerSpell(enter);
}

void PlayerControl::BeTheWorld(float dur) {
  if (eng::Animator* a = animator.get()) a->SetSpeed(0.f);
  if (theWorldRoutine_) StopRoutine(theWorldRoutine_);
  theWorldRoutine_ = StartRoutine(TheWorldEnd(dur));
}

eng::Routine PlayerControl::TheWorldEnd(float dur) {
  co_await eng::Wait{dur};
  theWorldRoutine_ = {};
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
}

void PlayerControl::PullCharacterSans(eng::Vec2 targetPosition, float customSpeed) {
  if (isBeingPulled || Invulnerable) return;
  PlayDamage();
  isBeingPulled = true;
  pullRoutine_ = StartRoutine(PullToTarget(targetPosition, customSpeed));
}

eng::Routine PlayerControl::PullToTarget(eng::Vec2 target, float speed) {
  for (;;) {
    if (!isBeingPulled) co_return;
    eng::Vec2 p = Position2D();
    if (glm::length(target - p) <= std::numeric_limits<float>::min()) break;
    transform().SetPosition(eng::Vec3(eng::MoveTowards(p, target, speed * eng::Time::deltaTime()), 0.f));
    co_await eng::NextFrame{};
  }
  isBeingPulled = false;
  pullRoutine_ = {};
  CameraShake(0.2f, 0.05f);
}
