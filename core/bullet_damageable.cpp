/*
 * A projectile shot down plays its sound at its own position, then the virtual Explosion picks the
 * effect and deactivates it.
 */
#include "core/bullet_damageable.h"

#include "core/common_effect_gunner.h"
#include "shell/audio/sound_manager.h"

void BulletDamageable::GetDamage() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeDamageEnemy(Position2D());
  Explosion();
}

void BulletDamageableIceBroken::Explosion() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->IceBroken(Position2D());
  End();
}
