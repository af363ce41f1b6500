#pragma once
// Bleeding and oil: stacking effects whose stack count is shown by a sprite that follows the
// fighter. Bleeding ticks and bursts at its fifth stack; oil bursts into flame at a fire source.
#include <vector>

#include "core/buff_effect.h"
#include "core/object_pooler.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_renderer.h"

class Unit;

// The stack sprite of bleeding and oil: follows its target, one sprite per stack count.
class StackBuff : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  std::vector<eng::SpritePtr> buffSprites;  // index = stack count; 0 is never shown
  eng::Ref<eng::Object> target;

  // Follows after everything has moved this frame.
  void LateUpdate() override;
  void Launch(eng::Object* _target);
  void OverLaunch(int currentStack);
};

class BleedingBuff : public StackBuff {};
class OilBuff : public StackBuff {};

// A burst executor: its sound and a pooled effect at a point.
class BurstExecutor : public BuffExecutor {
 public:
  eng::AudioClip se;
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> go;

  void Fire(eng::Vec2 v2);
};

class BleedingExecutor : public BurstExecutor {
 public:
  eng::Template bleedingBuff;
  int explodeDamage = 0;
  int dot = 0;

  void SetDmg(int dmg, int _dot) {
    explodeDamage = dmg;
    dot = _dot;
  }
  void AddBuff(Unit* target) override;
};

class OilExecutor : public BurstExecutor {
 public:
  eng::Template oilBuff;
  int explodeDamage = 0;

  void SetDmg(int dmg) { explodeDamage = dmg; }
  void AddBuff(Unit* target) override;
};

class BleedingEffect : public BuffEffect {
 public:
  int explodeDamage = 0;
  int dot = 0;
  eng::Ref<eng::Object> buffgo;
  eng::Ref<BleedingBuff> bleedingBuff;
  eng::Ref<BleedingExecutor> bleedingExecutor;
  eng::Wait wfs{1.f};
  float dur = 5.5f;
  int maxStack = 5;
  int currentStack = 0;

  void Launch(Unit* target, const eng::Template& buffTemplate, BleedingExecutor* executor, int _explodeDamage,
              int _dot);
  void OverLaunch();
  void RemoveBuff() override;

 private:
  eng::Routine DamageLoop();
};

class OilEffect : public BuffEffect {
 public:
  int explodeDamage = 0;
  eng::Ref<eng::Object> buffgo;
  eng::Ref<OilBuff> oilBuff;
  eng::Ref<OilExecutor> oilExecutor;
  float dur = 5.5f;
  int maxStack = 5;
  int currentStack = 0;
  bool isIgnited = false;

  void Launch(Unit* target, const eng::Template& buffTemplate, OilExecutor* executor, int _explodeDamage);
  void OverLaunch();
  bool GetStackMax() const { return currentStack == maxStack; }
  void OnTriggerEnter(eng::Collider& c) override;
  void RemoveBuff() override;
};
