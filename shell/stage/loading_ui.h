#pragma once
// The loading overlay: on onLoading it plays its sound and sets its animator's trigger "exit",
// which covers the screen while the next scene loads.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class LoadingUI : public eng::Component {
 public:
  static inline eng::Event<> onLoading;

  eng::Ref<eng::Animator> anim;
  eng::AudioClip se;

  void OnEnable() override;
  void OnDisable() override;
  void OnLoading();

 private:
  eng::Event<>::Token token_ = 0;
};
