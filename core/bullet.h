#pragma once
// Projectiles: a lifetime, a reaction to the player's time stop, and four ways to move (physics
// velocity, homing, a sine wave, a force field). They live in pools and go back by deactivating.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

class Damager;

class Bullet : public eng::Component {
 public:
  float dur = -1.f;  // seconds; -1 never expires
  float durTimer = 10.f;
  eng::Ref<eng::Animator> animator;
  bool theWorld = false;
  eng::AudioClip bulletAudio;
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  eng::Ref<eng::Body> body2d;

  void OnCreate() override;
  // Counts the lifetime down and ends the projectile when it runs out.
  void Update() override;
  // Projectiles move before the hitboxes scan, so one frame's scans see one settled world.
  int UpdateOrder() const override { return -1; }
  // The player's time stop holds the projectile; its exit lets it go on.
  virtual void TheWorld();
  virtual void TheWorldExit();

  void ResetDur();
};

// Pushes what it touches through the area effector on its object; the push stops in a time stop.
class BulletForce : public Bullet {
 public:
  eng::Ref<eng::AreaEffector> areaEffector;
  float initForce = 0.f;

  void OnStart() override { FindEffector(); }
  void TheWorld() override;
  void TheWorldExit() override;

 private:
  eng::AreaEffector* FindEffector();
};

// Flies at constant speed toward a transform.
class BulletLinearTowards : public Bullet {
 public:
  eng::Ref<Damager> damager;
  int moveSpeed = 0;
  eng::Ref<eng::Object> player;

  void OnCreate() override;
  void Update() override;
  void Init(int _moveSpeed, eng::Object* _player, int dmg);
};

// Launched by its body's velocity at an angle; optionally turned along its flight, optionally
// falling by a fixed amount per physics step.
class BulletVelocity : public Bullet {
 public:
  float Speed = 0.f;
  bool rotation = false;
  float ay = 0.f;
  eng::Vec2 initVelocity{0.f};

  void FixedUpdate() override;
  void TheWorld() override;
  void TheWorldExit() override;

  void SetVelocity(int angle, bool isFacingRight);
  static float IntToCos(int shootAngle);
};

// Travels toward +x along a sine wave around the height it was launched at.
class BulletWave : public Bullet {
 public:
  float amplitude = 1.f;
  float frequency = 1.f;
  float speed = 1.f;
  float xOffset = 0.f;
  float intY = 0.f;

  void Update() override;
  void Init(eng::Vec2 v2);
};

// A reused projectile must not draw a streak from where it last was.
class TrailClear : public eng::Component {
 public:
  eng::Ref<eng::TrailRenderer> trailRenderer;

  void OnCreate() override {
    if (!trailRenderer) trailRenderer = object().Get<eng::TrailRenderer>();
  }
  void OnDisable() override {
    if (eng::TrailRenderer* t = trailRenderer.get()) t->Clear();
  }
};
