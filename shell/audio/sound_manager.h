#pragma once
// The game's sound hub, alive from the title scene on. So far the effects source with its volume
// and the fixed effect sounds that fighters and projectiles play; music and voices come with the
// sound work.
#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  float BgmVolume = 0.f;
  float SfxVolume = 0.f;
  eng::Ref<eng::AudioSource> AudioSourceSE;
  eng::AudioClip shieldSfx;
  eng::AudioClip damageEnemySfx;

  void SetSfxVolume(float f);
  // Plays the clip once on the effects source, on top of whatever plays; the point is not used.
  void PlaySE(const eng::AudioClip& ac, eng::Vec2 v2);
  void PlaySeShield(eng::Vec2 v2);
  void PlaySeDamageEnemy(eng::Vec2 v2);
};
