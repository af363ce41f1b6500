#include "core/bullet_hit.h"

#include "core/common_effect_gunner.h"

eng::Vec2 BulletHit::Position2D() const {
  eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

void BulletHit::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death(Position2D());
  object().SetActive(false);
}
