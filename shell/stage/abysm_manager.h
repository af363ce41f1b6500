#pragma once
// The stage's limited pit rescues: how many are left, which look they have, the banner and sound
// of each, and the rescue vehicle that rides along with the player while it is carried back.
#include <vector>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"

class PlayerControl;

class AbysmManager : public Singleton<AbysmManager> {
 public:
  int type = 0;
  int times = 3;
  eng::Ref<eng::Object> vehicles;
  eng::Ref<eng::Animator> vehiclesAnim;
  std::vector<eng::AudioClip> dieSE;
  eng::Ref<PlayerControl> playerControl;

  static constexpr float kCountDelay = 0.8f;

  void OnStart() override;
  int GetAbysmType() const { return type; }
  int GetAbysmTimes() const { return times; }
  void IggyStart(PlayerControl* pc);
  void IggyEnd();

 private:
  void PlayDieSE(int index);
  eng::Routine ShowCountLater(int count);
};
