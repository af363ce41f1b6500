#pragma once
// Sudden death for a long round: a warning banner after a few seconds, then a spiked hazard that
// sinks slowly over the arena; when the round is decided it climbs back.
#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"

class CarDuelSuddenDeath : public Singleton<CarDuelSuddenDeath> {
 public:
  static constexpr float kSpeed = 1.f;  // world units per second, both ways

  eng::AudioClip se;
  eng::Ref<eng::Animator> uiAnim;
  float time = 0.f;
  int tipTime6 = 6;
  int tipTime10 = 10;
  bool tip6 = false;
  bool tip10 = false;
  eng::Ref<eng::Object> thorn;
  bool moveDown = false;
  bool moveUP = false;
  eng::Vec2 v20{0.f, 15.f};
  eng::Vec2 v21{0.f, 0.f};

  void Update() override;
  void Init();
  void End();

 private:
  void Banner(const char* state);
};
