#pragma once
// Pickups: the character touches one, it sounds, does its effect and is gone. BulletItems is the
// motion of a dropped item: thrown at an angle, falling by its own gravity and bouncing on
// platforms, held in the player's time stop.
#include "core/bullet.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

class PickableItem : public eng::Component {
 public:
  eng::AudioClip PickSfx;

  void OnTriggerEnter(eng::Collider& other) override;
  virtual bool CheckIfPickable();
  virtual void Effects();
  virtual void Pick() {}

 protected:
  eng::Ref<eng::Collider> _collider;
};

class BulletItems : public Bullet {
 public:
  bool staticItem = true;
  int state = 0;  // 0 falling, 1 rising
  float vy = 0.f;
  eng::RaycastHit raycastHit2D;
  eng::Vec2 initVelocity{0.f};
  float speed = 0.f;

  static constexpr float kGravityStep = 0.5f;
  static constexpr float kBounce = 10.f;
  static constexpr float kProbe = 0.5f;

  void Init(int _angle);
  void Update() override {}
  void FixedUpdate() override;
  void TheWorld() override;
  void TheWorldExit() override;

 private:
  eng::RaycastHit Cast(eng::Vec2 dir);
};
