/*
 * Runs a pickup from touch to removal, and moves a thrown item by editing its body's velocity once
 * per physics step. PickableItem remembers the collider, tests its tag, then sounds, applies Pick
 * and deactivates itself. BulletItems starts in Init, and FixedUpdate then switches between
 * falling and rising by short ray probes.
 */
#include "shell/stage/pickable_item.h"

#include <cmath>

#include "shell/audio/sound_manager.h"
#include "shell/stage/stage_triggers.h"

void PickableItem::OnTriggerEnter(eng::Collider& other) {
  _collider = &other;
  if (!CheckIfPickable()) return;
  Effects();
  Pick();
  object().SetActive(false);
}

bool PickableItem::CheckIfPickable() {
  eng::Collider* c = _collider.get();
  return c && c->object().CompareTag("Player");
}

void PickableItem::Effects() {
  eng::Vec3 p = transform().position();
  if (SoundManager* sm = SoundManager::Instance(); sm && PickSfx) sm->PlaySE(PickSfx, {p.x, p.y});
}

void BulletItems::Init(int _angle) {
  state = 0;
  theWorld = false;
  // An angle of -1 marks an item that stays put, so it gets no sound and no velocity, and
  // FixedUpdate skips it.
  if (_angle == -1) {
    staticItem = true;
    return;
  }
  staticItem = false;
  eng::Vec3 p = transform().position();
  if (SoundManager* sm = SoundManager::Instance(); sm && bulletAudio) sm->PlaySE(bulletAudio, {p.x, p.y});
  speed = static_cast<float>(eng::Random::Range(10, 15));
  float a = static_cast<float>(_angle) / 180.f * eng::kPi;
  if (eng::Body* b = body2d.get()) b->SetVelocity(eng::Vec2(eng::Cos(a), eng::Sin(a)) * speed);
}

eng::RaycastHit BulletItems::Cast(eng::Vec2 dir) {
  eng::Vec3 p = transform().position();
  raycastHit2D = eng::Physics::Raycast({p.x, p.y}, dir, kProbe, eng::Physics::GetMask({"Platforms"}));
  return raycastHit2D;
}

void BulletItems::FixedUpdate() {
  eng::Body* b = body2d.get();
  if (staticItem || theWorld || !b) return;
  eng::Vec2 v = b->velocity();
  // A bounce sets 10 and each step takes 0.5, so with nothing in the way the 20th step reaches 0
  // and the item falls again.
  vy = v.y - kGravityStep;
  v.y = vy;
  if (state == 1) {
    bool hit = static_cast<bool>(Cast({0.f, 1.f}));
    if (vy <= 0.f) {
      state = 0;
    } else if (hit) {
      v.y = 0.f;
      state = 0;
    }
  } else if (Cast({0.f, -1.f})) {
    v.y = kBounce;
    state = 1;
  }
  // Only the wall it moves toward turns it, so it leaves the wall instead of flipping every step.
  if (v.x != 0.f && Cast({v.x > 0.f ? 1.f : -1.f, 0.f})) v.x = -v.x;
  b->SetVelocity(v);
}

void BulletItems::TheWorld() {
  Bullet::TheWorld();
  eng::Body* b = body2d.get();
  if (!b) return;
  eng::Vec2 v = b->velocity();
  // A near-zero velocity is not stored, so a second stop while already held keeps the velocity to
  // restore.
  if (v.x * v.x + v.y * v.y >= 1e-10f) initVelocity = v;
  b->SetVelocity({0.f, 0.f});
}

void BulletItems::TheWorldExit() {
  Bullet::TheWorldExit();
  if (eng::Body* b = body2d.get()) b->SetVelocity(initVelocity);
}
