/*
 * Moves projectiles and switches them off when their lifetime ends. The base class holds the
 * lifetime and the time stop: TheWorld halts the countdown and the animator, and TheWorldExit
 * resumes them. Subclasses extend that pair to save and restore what they must halt themselves, a
 * field's force or a body's velocity. The homing and wave kinds move by position and just skip
 * their movement while stopped. Their launch calls go through ResetDur first, so that a reused
 * copy starts with a full lifetime and no leftover stop.
 */
#include "core/bullet.h"

#include <cmath>

#include "core/damager.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/time_scale.h"

// ---- base ----

void Bullet::OnCreate() {
  animator = object().Get<eng::Animator>();
  _spriteRenderer = object().Get<eng::SpriteRenderer>();
  body2d = object().Get<eng::Body>();
  ResetDur();
}

void Bullet::ResetDur() {
  theWorld = false;
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
  durTimer = dur;
}

void Bullet::Update() {
  // A dur of -1 means no expiry; the object then stays active until something else switches it
  // off.
  if (theWorld || dur == -1.f) return;
  if (durTimer > 0.f)
    durTimer -= eng::Time::deltaTime();
  else
    object().SetActive(false);
}

void Bullet::TheWorld() {
  theWorld = true;
  if (eng::Animator* a = animator.get()) a->SetSpeed(0.f);
}

void Bullet::TheWorldExit() {
  theWorld = false;
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
}

// ---- force field ----

eng::AreaEffector* BulletForce::FindEffector() {
  if (!areaEffector) areaEffector = object().Get<eng::AreaEffector>();
  return areaEffector.get();
}

void BulletForce::TheWorld() {
  Bullet::TheWorld();
  if (eng::AreaEffector* e = FindEffector()) {
    // The force is read before it is zeroed, because TheWorldExit has no other source for it.
    initForce = e->forceMagnitude();
    e->SetForceMagnitude(0.f);
  }
}

void BulletForce::TheWorldExit() {
  Bullet::TheWorldExit();
  if (eng::AreaEffector* e = FindEffector()) e->SetForceMagnitude(initForce);
}

// ---- homing ----

void BulletLinearTowards::OnCreate() {
  Bullet::OnCreate();
  if (!damager) damager = object().Get<Damager>();
}

void BulletLinearTowards::Init(int _moveSpeed, eng::Object* _player, int dmg) {
  // The whole reset, lifetime included: a copy taken again from the pool after it expired
  // would otherwise end in its first frame.
  ResetDur();
  player = _player;
  moveSpeed = _moveSpeed;
  if (Damager* d = damager.get()) d->damage = dmg;
}

void BulletLinearTowards::Update() {
  Bullet::Update();
  if (theWorld) return;
  eng::Object* p = player.get();
  if (!p) return;
  eng::Vec3 from = transform().position();
  eng::Vec3 to = p->transform().position();
  // MoveTowards stops at the target, so a fast projectile does not swing back and forth across it.
  eng::Vec2 next = eng::MoveTowards(eng::Vec2(from.x, from.y), eng::Vec2(to.x, to.y),
                                    static_cast<float>(moveSpeed) * eng::Time::deltaTime());
  transform().SetPosition(eng::Vec3(next, 0.f));
}

// ---- velocity ----

float BulletVelocity::IntToCos(int shootAngle) {
  return eng::Cos(static_cast<float>(shootAngle) / 180.f * eng::kPi);
}

void BulletVelocity::SetVelocity(int angle, bool isFacingRight) {
  ResetDur();
  eng::Vec3 p3 = transform().position();
  if (SoundManager* sm = SoundManager::Instance(); sm && bulletAudio)
    sm->PlaySE(bulletAudio, eng::Vec2(p3.x, p3.y));
  float a = static_cast<float>(angle) / 180.f * eng::kPi;
  float c = eng::Cos(a);
  if (rotation) {
    // At 180 degrees the cosine is -1, so the sprite is flipped vertically to make up for being
    // turned over by the rotation.
    if (eng::SpriteRenderer* sr = _spriteRenderer.get()) sr->SetFlipY(c < 0.f);  // never upside down
    transform().SetEulerAngles(eng::Vec3(0.f, 0.f, static_cast<float>(angle)));
  } else if (eng::SpriteRenderer* sr = _spriteRenderer.get()) {
    sr->SetFlipX(!isFacingRight);
  }
  eng::Vec2 v(c * Speed, eng::Sin(a) * Speed);
  if (eng::Body* b = body2d.get()) b->SetVelocity(v);
  // Stored before the time-stop check below, so that a projectile launched into a stop has a
  // velocity to resume with.
  initVelocity = v;
  // Launched during the player's time stop: it waits with the others.
  if (TimeScale* ts = TimeScale::Instance(); ts && ts->theWorldIng && object().CompareTag("Bullet"))
    TheWorld();
}

void BulletVelocity::FixedUpdate() {
  if (ay == 0.f || theWorld) return;
  eng::Body* b = body2d.get();
  if (!b) return;
  eng::Vec2 v = b->velocity();
  // The limit covers rising and falling alike: from rest, an ay of -1 reaches -30 after 30 steps
  // and stays there.
  v.y = eng::Clamp(v.y + ay, -30.f, 30.f);  // per physics step, not scaled by time
  b->SetVelocity(v);
}

void BulletVelocity::TheWorld() {
  Bullet::TheWorld();
  eng::Body* b = body2d.get();
  if (!b) return;
  eng::Vec2 v = b->velocity();
  // A body that is already at rest keeps the velocity stored earlier. Without this test, stopping
  // it a second time would store zero, and it would hang in place after the stop.
  if (v.x * v.x + v.y * v.y >= 1e-10f) initVelocity = v;
  b->SetVelocity(eng::Vec2(0.f));
}

void BulletVelocity::TheWorldExit() {
  Bullet::TheWorldExit();
  if (eng::Body* b = body2d.get()) b->SetVelocity(initVelocity);
}

// ---- wave ----

void BulletWave::Init(eng::Vec2 v2) {
  ResetDur();
  xOffset = 0.f;
  transform().SetPosition(eng::Vec3(v2, 0.f));
  // The launch height is the line the wave swings around.
  intY = v2.y;
  object().SetActive(true);
}

void BulletWave::Update() {
  Bullet::Update();
  if (theWorld) return;
  float dt = eng::Time::deltaTime();
  xOffset += speed * dt;
  eng::Vec3 p = transform().position();
  // The height follows the distance travelled and is computed afresh from intY, so errors do not
  // build up. With amplitude 2 and frequency 1, the crest lies 2 above intY after about 1.57
  // units.
  transform().SetPosition(eng::Vec3(p.x + speed * dt, amplitude * eng::Sin(xOffset * frequency) + intY, 0.f));
}
