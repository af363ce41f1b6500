#pragma once
// The countdown ring of the skill lock: follows its fighter, shows the time left and shakes with
// a sound when the lock refuses an input.
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class WhitesnakeBuff : public eng::Component {
 public:
  // The bar whose width is the time left (the engine has no world-space UI image to fill).
  eng::Ref<eng::Object> fill;
  eng::Ref<eng::Object> target;
  float duration = 0.f;
  eng::RoutineHandle currentCoroutine;
  eng::AudioClip se;
  eng::Ref<eng::Animator> anim;

  void LateUpdate() override;  // follows after everything has moved
  void Launch(eng::Object* _target, float dur);
  void OverLaunch() { Launch(target.get(), duration); }
  void Shake();
  float FillAmount() const { return fillAmount_; }

 private:
  eng::Routine Countdown();
  void SetFill(float amount);
  float fillAmount_ = 1.f;
};
