#pragma once
// Character 7's assist soldier: one figure, made on first call and replayed after, standing
// behind him and firing ahead in bursts.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class GunnerVelocityDmg;

class Stroheim : public eng::Component {
 public:
  static constexpr float kBehind = 1.5f;
  static constexpr int kFatalPart = 2;
  static constexpr int kLineFatal = 481;
  static constexpr int kLineFirst = 482;

  std::vector<eng::AudioClip> stroheimSE;  // 3
  eng::Template shm;
  eng::Ref<eng::Object> shmGO;
  int damage = 0;

  void Fire(eng::Vec2 playerV2, bool isFacingRight, bool firstTime, bool fatalStrike);
  void SetDamage(int dmg) { damage = dmg; }

 private:
  void Shout(size_t clip, int line);
};

class StroheimShm : public eng::Component {
 public:
  eng::Ref<GunnerVelocityDmg> gunnerVelocity;
  bool facingRight = true;

  StroheimShm();

  void Fire(int _dmg, bool isFacingRight, bool firstTime);
  void AnimFire();
};
