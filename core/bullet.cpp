#include "core/bullet.h"

#include "engine/anim/animator.h"

void Bullet::TheWorld() {
  theWorld = true;
  if (auto* a = object().Get<eng::Animator>()) a->SetSpeed(0.f);
}

void Bullet::TheWorldExit() {
  theWorld = false;
  if (auto* a = object().Get<eng::Animator>()) a->SetSpeed(1.f);
}
