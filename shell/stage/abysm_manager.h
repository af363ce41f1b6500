#pragma once
// The stage's limited pit rescues: how many are left, which look they have, and the rescue
// vehicle that rides along with the player while it is carried back. The banner and the sounds
// of a rescue come with the stage-props work.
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

  void OnStart() override;
  int GetAbysmType() const { return type; }
  int GetAbysmTimes() const { return times; }
  void IggyStart(PlayerControl* pc);
  void IggyEnd();
};
