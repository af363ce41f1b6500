#pragma once
// The five-to-one countdown: one number a second with a sound, made from a template each time.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class CountdownUI : public eng::Component {
 public:
  eng::AudioClip se;
  eng::Ref<eng::ui::Image> miao;
  std::vector<eng::SpritePtr> Style;  // indexed by the number shown
  int sec = 0;
  eng::Ref<eng::Animator> anim;
  eng::Wait wfs1;

  void OnCreate() override { wfs1 = eng::Wait{1.f}; }
  void PlayCountdown(int _sec);

  static constexpr const char* kTemplatePath = "UI/Countdown";

 private:
  eng::Routine Play();
};
