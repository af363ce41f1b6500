#pragma once
// The title screen: sets the frame rate, plays the title music, and on start leaves for the main
// menu, holding the switch for one second so the leaving animation shows.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

class StartScene : public eng::Component {
 public:
  static constexpr float kHoldSeconds = 1.f;

  eng::Ref<eng::Animator> animator;
  eng::AudioClip bgm;

  void OnStart() override;
  void BtnGameStart();
  bool IsLoading() const { return loading_ != nullptr; }

 private:
  eng::Routine Loading();
  std::shared_ptr<eng::AsyncLoad> loading_;  // latched: a second tap starts no second load
};
