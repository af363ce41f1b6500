#pragma once
// Ends a projectile when its damager's scan finds something: an effect at its position, then the
// projectile goes back to its pool by deactivating itself.
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class BulletHit : public eng::Component {
 public:
  // The common death effect.
  virtual void Explosion();

 protected:
  eng::Vec2 Position2D() const;
  void End() { object().SetActive(false); }
};

// The second common death effect.
class BulletHitDeath2 : public BulletHit {
 public:
  void Explosion() override;
};

// Shatters like ice, with its sound.
class BulletHitIceBroken : public BulletHit {
 public:
  void Explosion() override;
};

// A pooled copy of its own effect, with its clip when set.
class BulletHitEffect : public BulletHit {
 public:
  eng::Template hitEffect;
  eng::AudioClip audioClip;
  void Explosion() override;
};
