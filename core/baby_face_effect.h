#pragma once
// A darkness overlay around a fighter whose lit hole grows with the fighter's health; it ends
// when the health is full again.
#include "core/buff_effect.h"
#include "engine/render/sprite_renderer.h"

class Unit;
class BabyFaceEffect;

// Builds the overlay's sprite at run time: a clear hole fading into opaque black.
class GradientCircle : public eng::Component {
 public:
  float gradientHardness = 2.f;
  float squareSizeMultiplier = 6.f;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  void OnCreate() override;
  eng::SpritePtr CreateGradientCircleWithSquareSprite(int width, int height);
};

class BabyFaceBuff : public eng::Component {
 public:
  eng::Ref<eng::Object> gradientCircle;
  float targetScale = 0.f;
  float scaleSpeed = 1.f;
  eng::Ref<eng::Object> target;
  eng::Ref<Unit> player;
  eng::Ref<BabyFaceEffect> babyFaceEffect;

  void Launch(eng::Object* _target, BabyFaceEffect* _babyFaceEffect);
  void LateUpdate() override;  // follows after everything has moved
};

class BabyFaceEffect : public BuffEffect {
 public:
  eng::Ref<eng::Object> buffgo;
  eng::Ref<BabyFaceBuff> babyFaceBuff;

  void Launch(Unit* target, const eng::Template& babyFaceBuffTemplate);
  void RemoveBuff() override;
};

class BabyFaceExecutor : public BuffExecutor {
 public:
  eng::Template babyFaceBuff;
  void AddBuff(Unit* target) override;
};
