#pragma once
// Base of every projectile. So far only the freeze of the player's time stop; lifetime, launch
// and the flying families come with the projectile work.
#include "engine/core/engine.h"

class Bullet : public eng::Component {
 public:
  bool theWorld = false;

  virtual void TheWorld();
  virtual void TheWorldExit();
};
