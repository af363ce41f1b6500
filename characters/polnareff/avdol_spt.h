#pragma once
// Character 2's assist: a fire-wielding helper standing by on his template who, when called,
// speaks his lines and throws fire in two fans, one backward and one forward.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class GunnerVelocity;

class AvdolSpt : public eng::Component {
 public:
  std::vector<eng::AudioClip> se;  // three
  eng::Ref<GunnerVelocity> gunnerFire;
  eng::Ref<GunnerVelocity> gunnerFire1;
  bool isFacingRight = true;

  AvdolSpt();

  void AvdolSummon(bool _isFacingRight);
  void AvdolSpell(bool _isFacingRight);

  // Animation events.
  void AnimAudio(int i);
  void AnimFire();
  void AnimFire1();

 private:
  void Play(const char* state, bool facing);
};
