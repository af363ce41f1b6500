/*
 * Splits the effect between a manager, which times and places the bursts, and a component on each
 * piece, which picks its look and velocity. The static event starts it, so whoever raises it needs
 * no reference to a manager.
 */
#pragma once
// Victory confetti of a countdown stage: bursts of pooled pieces from both sides of the view.
#include <array>
#include <vector>

#include "core/object_pooler.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

class BulletVelocity;

class ConfettiManager : public eng::Component {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::AudioClip se;
  // Camera centre, left and right launch points, in that order; OnVictory refills them.
  std::array<eng::Vec2, 3> cameraV2{};
  eng::Ref<eng::Object> go;
  eng::Wait waitForDelayFill{1.f};
  eng::Wait waitForDelayFill1{2.f};
  static inline eng::Event<> onVictory;

  static constexpr int kPiecesPerBurst = 15;
  static constexpr float kDuration = 10.f;
  // Beyond the stage camera's half width of about 12.5 units, so pieces start out of view.
  static constexpr float kSideOffset = 20.f;

  void OnEnable() override;
  void OnDisable() override;
  void OnVictory();
  void Burst(eng::Vec2 at, bool left);
  int bursts() const { return bursts_; }

 private:
  eng::Routine Bursts();
  eng::Event<>::Token token_ = 0;
  int bursts_ = 0;
};

class Confetti : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  std::vector<eng::SpritePtr> sprites;
  eng::Ref<BulletVelocity> bulletVelocity;

  void OnCreate() override;
  void RandomConfetti(bool left);
};
