#pragma once
// Burning and poison haze: a visual on the fighter, a tint, and a tick of damage every second
// for 5.5 s; a renewal only restarts the exit timer.
#include <vector>

#include "core/buff_effect.h"
#include "core/unit.h"
#include "engine/anim/animator.h"

// The shared shape of the two ticking families; each fixes its tint and number kind.
class TickingEffect : public BuffEffect {
 public:
  int damage = 0;
  eng::Ref<eng::Object> fxgo;
  eng::Wait wfs{1.f};
  float dur = 5.5f;

  void Launch(Unit* target, const eng::Template& fx, int _damage);
  void OverLaunch() { ReCoroutine(dur); }
  void RemoveBuff() override;

 protected:
  TickingEffect(int tint, Unit::FloatNumberType kind) : tint_(tint), kind_(kind) {}

 private:
  eng::Routine DamageLoop();
  int tint_;
  Unit::FloatNumberType kind_;
};

class BurningEffect : public TickingEffect {
 public:
  BurningEffect() : TickingEffect(2, Unit::FloatNumberType::Burn) {}
};

class HazeEffect : public TickingEffect {
 public:
  HazeEffect() : TickingEffect(3, Unit::FloatNumberType::Poison) {}
};

class BurningExecutor : public BuffExecutor {
 public:
  eng::Template fx;
  int damage = 0;

  void SetDmg(int dmg) { damage = dmg; }
  void AddBuff(Unit* target) override;
};

class HazeExecutor : public BuffExecutor {
 public:
  eng::Template fx;
  int damage = 0;

  void SetDmg(int dmg) { damage = dmg; }
  void AddBuff(Unit* target) override;
};

// The puffs of the haze visual, placed at random by its own animation events.
class HazeFXAnim : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Animator>> animator;

  HazeFXAnim();
  void AnimFire(int i);
};
