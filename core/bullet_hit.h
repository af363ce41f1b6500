#pragma once
// Ends a projectile when its damager's scan finds something: an effect at its position, then the
// projectile goes back to its pool by deactivating itself.
#include "engine/core/engine.h"

class BulletHit : public eng::Component {
 public:
  virtual void Explosion();

 protected:
  eng::Vec2 Position2D() const;
};
