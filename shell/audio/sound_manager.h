#pragma once
// The game's one sound hub: music by key (with start offsets and intro-then-loop pairs), one-shot
// effects, system sounds and the player and boss voices behind their gates. Created once the title
// scene opens and kept until exit; reach it through Instance().
#include <array>
#include <string>

#include "core/singleton.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  float BgmVolume = 0.f;
  float SfxVolume = 0.f;
  eng::Ref<eng::AudioSource> AudioSourceBGM;
  eng::Ref<eng::AudioSource> AudioSourceSE;
  eng::Ref<eng::AudioSource> AudioSourcePlayer;
  eng::Ref<eng::AudioSource> AudioSourceBoss;

  void OnCreate() override;
  void OnStart() override;

  void SetBgmVolume(float f);
  void SetSfxVolume(float f);

  void PlayBGM(std::string bgm);
  void PlayBgm(eng::AudioClip ac);
  void PauseBGM();
  void PlayGameOverBgm(eng::AudioClip ac);

  void PlaySE(eng::AudioClip ac, eng::Vec2 v2);
  void PlayPlayerAudio(eng::AudioClip se);
  void PlayPlayerAudioCD(eng::AudioClip se);
  void PlayBossSE(eng::AudioClip se);
  void PlayBossSEwfs(eng::AudioClip se, float dur);

  void PlaySystemSE(int id);
  void PlaySystemBack();
  void PlaySystemSE(eng::AudioClip ac);

  void PlaySeGround(eng::Vec2 v2);
  void PlaySeShield(eng::Vec2 v2);
  void PlaySeGuard(eng::Vec2 v2);
  void PlaySeDamageEnemy(eng::Vec2 v2);

  // The title scene places this: the manager with its four sources on child objects.
  static constexpr const char* kTemplatePath = "Managers/SoundManager";
  static void RegisterTemplate();

  eng::RoutineHandle bgmCoroutine;
  eng::AudioClip nextBgm;
  bool playerAudioEnable = true;
  eng::Wait playerWFS;
  eng::RoutineHandle playerCoroutine;
  bool bossAudioEnable = true;
  eng::Wait bossWFS;
  eng::RoutineHandle bossCoroutine;
  std::array<eng::AudioClip, 3> mm6{};
  eng::AudioClip mm6se;
  eng::AudioClip groundSfx;
  eng::AudioClip shieldSfx;
  std::array<eng::AudioClip, 2> guardSfx{};
  int guardNum = 0;
  eng::AudioClip damageEnemySfx;

 private:
  eng::Routine PlayPart2(std::string name, float time);
  eng::Routine PlayerGate();
  eng::Routine BossGate();
  void ClosePlayerGate();
  void CancelLoopSwitch();
  // A fixed clip, loaded the first time it is needed.
  static const eng::AudioClip& Cached(eng::AudioClip& slot, const char* path);
};
