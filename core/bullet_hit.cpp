/*
 * Each Explosion takes the projectile's current position, spawns its effect there and then calls
 * End. Without a CommonEffectGunner instance the effect is skipped, but the projectile still
 * deactivates, so it still goes back to its pool.
 */
#include "core/bullet_hit.h"

#include "core/common_effect_gunner.h"

eng::Vec2 BulletHit::Position2D() const {
  eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

void BulletHit::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death(Position2D());
  End();
}

void BulletHitDeath2::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death2(Position2D());
  End();
}

void BulletHitIceBroken::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->IceBroken(Position2D());
  End();
}

void BulletHitEffect::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance())
    g->SpawnCustomEffect(hitEffect, Position2D(), audioClip);
  End();
}
