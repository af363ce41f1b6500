#include "core/bullet_damageable.h"

#include "shell/audio/sound_manager.h"

void BulletDamageable::GetDamage() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeDamageEnemy(Position2D());
  Explosion();
}
