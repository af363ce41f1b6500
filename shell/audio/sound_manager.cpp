#include "shell/audio/sound_manager.h"

void SoundManager::SetSfxVolume(float f) {
  SfxVolume = f;
  if (eng::AudioSource* s = AudioSourceSE.get()) s->SetVolume(f);
}

void SoundManager::PlaySE(const eng::AudioClip& ac, eng::Vec2) {
  if (!ac) return;
  if (eng::AudioSource* s = AudioSourceSE.get()) s->PlayOneShot(ac);
}

void SoundManager::PlaySeShield(eng::Vec2 v2) {
  if (!shieldSfx) shieldSfx = eng::AudioClip::Load("Audio/shield");
  PlaySE(shieldSfx, v2);
}

void SoundManager::PlaySeDamageEnemy(eng::Vec2 v2) {
  if (!damageEnemySfx) damageEnemySfx = eng::AudioClip::Load("Audio/damageEnemy");
  PlaySE(damageEnemySfx, v2);
}
