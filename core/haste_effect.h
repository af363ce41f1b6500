#pragma once
// The two effects meant for the player's fighter: haste (top speed, a higher jump, afterimages)
// and the skill lock with its countdown ring. On another fighter haste only changes the speed
// and the lock only shows its ring.
#include "core/buff_effect.h"
#include "engine/render/sprite_renderer.h"

class Unit;
class WhitesnakeBuff;

class HasteEffect : public BuffEffect {
 public:
  float jumpVelocity = 25.f;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Wait wfs{0.05f};
  float dur = 15.f;

  void Launch(Unit* target);
  void OverLaunch() { ReCoroutine(dur); }
  void RemoveBuff() override;

 private:
  eng::Routine Afterimages();
};

class HasteExecutor : public BuffExecutor {
 public:
  void AddBuff(Unit* target) override;
};

class WhitesnakeEffect : public BuffEffect {
 public:
  eng::Ref<eng::Object> buffgo;
  eng::Ref<WhitesnakeBuff> whitesnakeBuff;
  float dur = 2.f;

  void Launch(Unit* target, const eng::Template& whitesnakeBuffTemplate);
  void OverLaunch();
  void RemoveBuff() override;
  // The lock refused an input: the ring shakes with its sound.
  void Shake();
};

class WhitesnakeExecutor : public BuffExecutor {
 public:
  eng::Template whitesnakeBuff;
  void AddBuff(Unit* target) override;
};
