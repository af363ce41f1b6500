#pragma once
// A projectile that a damager's scan can shoot down.
#include "core/bullet_hit.h"

class BulletDamageable : public BulletHit {
 public:
  // Shot down: the enemy-hit sound, then the projectile's end.
  virtual void GetDamage();
};

// Shatters like ice both when shot down and when it ends by itself, without the hit sound.
class BulletDamageableIceBroken : public BulletDamageable {
 public:
  void Explosion() override;
  void GetDamage() override { Explosion(); }
};
