#pragma once
// The loading overlay: when the character panel confirms, just before the stage loads, it plays its
// sound and sets its animator's trigger "exit", which covers the screen.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class LoadingUI : public eng::Component {
 public:
  static inline eng::Event<> onLoading;
  eng::AudioClip loading;
  eng::Ref<eng::Animator> anim;  // the object's own when not set

  void OnEnable() override;
  void OnDisable() override;
  void Loading();

 private:
  eng::Event<>::Token token_ = 0;
};
