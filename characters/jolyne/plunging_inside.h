#pragma once
// Character 6's dodge: the first hit of every half minute is turned aside, a decoy stands in
// beside her for three seconds, and every hit in those seconds is turned aside too.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class PlayerCD;

class PlungingInside : public eng::Component {
 public:
  static constexpr int kIconID = 12;
  static constexpr float kCooldown = 30.f;
  static constexpr float kDecoyBehind = 2.f;
  static constexpr float kDecoyReach = 10.f;  // from the picture's centre
  static constexpr float kGroundRay = 15.f;
  static constexpr int kDecoyColours = 5;

  float dur = 3.f;
  eng::Ref<PlayerCD> playerCD;
  bool ansIng = false;
  eng::Template ansGO;
  eng::Ref<eng::Object> ans;
  eng::Vec2 ansV2{0.f};
  std::vector<eng::AudioClip> se;  // a further hit turned aside, the dodge itself
  eng::Ref<eng::Animator> animator;
  bool on = false;

  // Takes the HUD slot and arms the dodge.
  void Init();
  // Whether the hit may land; a refused hit may start the dodge.
  bool Damageable();
  void CooldownChange(int cd);

  void OnEnable() override;
  void OnDisable() override;

  eng::Routine Ans(float ansDur);
  eng::Routine Icon(float iconDur);

 private:
  void PlaySE(size_t i);
  void ShowBlock();
  eng::Event<int>::Token cooldownToken_ = 0;
};
