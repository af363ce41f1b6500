#pragma once
// Character 7's dodge: the first hit of every 20 s misses, and for three seconds he runs at top
// speed, trailing dust, while every hit misses.
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class PlayerCD;
class Unit;

class Runaway : public eng::Component {
 public:
  static constexpr int kIconID = 4;
  static constexpr float kCooldown = 20.f;

  eng::Wait wfs{3.f};
  eng::Ref<PlayerCD> playerCD;
  bool runawaying = false;
  eng::AudioClip se;
  eng::Wait wfsEffect{0.3f};
  bool runawayEffect = true;

  // The slot is taken once the character is set up, so bought reductions never reach it.
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether the hit may land; a refused hit may start the dodge.
  bool Damageable(Unit* unit);
  void CooldownChange(int cd);

 private:
  eng::Routine Run(eng::Ref<Unit> unit);
  eng::Routine Trail(eng::Ref<Unit> unit);
  void ShowMiss();
  eng::Event<int>::Token cooldownToken_ = 0;
  eng::Ref<Unit> running_;
};
