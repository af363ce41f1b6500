#pragma once
// A projectile that a damager's scan can shoot down.
#include "core/bullet_hit.h"

class BulletDamageable : public BulletHit {
 public:
  virtual void GetDamage();
};
