#pragma once
// Fires one projectile or an even fan of them from a pool, at a fixed angle or aimed at a target.
#include "core/object_pooler.h"
#include "engine/core/engine.h"

class GunnerVelocity : public eng::Component {
 public:
  enum class ShootAngleType { ShootAngle = 0, Target = 1 };

  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> shootPoint;  // own object when not set
  ShootAngleType shootAngleType = ShootAngleType::ShootAngle;
  int shootAngle = 0;
  int raycastAccurate = 1;
  int angleDistance = 0;
  int initSA = 0;
  eng::Ref<eng::Object> go;

  void Fire(bool isFacingRight, eng::Transform* Target);
  int GetShootAngle(int angle, ShootAngleType type, bool isFacingRight, eng::Transform* Target) const;
  void SetShootAngleType(int type);
  void SetObjectPooler(SimpleObjectPooler* pool) { objectPooler = pool; }
  void SetRaycastAccurate(int i) { raycastAccurate = i; }
  // Launches the projectile held in go at angle sa. The base activates it; the velocity launch
  // belongs to the projectile's own movement component.
  virtual void SetBullet(int sa, bool isFacingRight);
};
