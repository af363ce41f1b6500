#pragma once
// The rogue mode's risk-card weapons that fight on their own beside the character: each claims a
// HUD cooldown slot and, ten times a second, fires when the slot is ready and a foe is within
// reach. They follow the character's attack value, cooldown percentage and death.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class PlayerCD;
class GunnerVelocityDmg;
class SimpleObjectPooler;
class Unit;

class Weapon : public eng::Component {
 public:
  static constexpr float kReach = 15.f;
  static constexpr float kCycle = 0.1f;

  eng::RoutineHandle firingCoroutine;
  eng::Wait wfs01f{kCycle};
  eng::Ref<PlayerCD> playerCD;
  std::uint32_t TargetLayerMask = 0;
  eng::Ref<eng::Collider> _raycast;
  eng::Ref<GunnerVelocityDmg> gunnerVelocity;

  void OnEnable() override;
  void OnDisable() override;
  virtual void SetDmg(float atk) { (void)atk; }

  void AtkChange(float f) { SetDmg(f); }
  void CooldownChange(int cd);
  void PlayerDeath();

  // A living fighter of TargetLayerMask within reach of the point, or null. Never inlined:
  // clang 14 inlined it into the firing routine and kept the address of its stack array in the
  // routine's frame, so every later resume on another stack depth read an empty result.
  [[gnu::noinline]] eng::Collider* FindTarget(eng::Vec2 at) const;

 protected:
  // Takes the next HUD slot, sets the damage and starts the firing cycle.
  void Begin(int iconID, float cooldown, float atk);
  // What the weapon does once its slot was ready with a target in _raycast.
  virtual void Act() {}
  eng::Vec2 Position2D() const;

 private:
  eng::Routine Firing();
  eng::Event<float>::Token atkToken_ = 0;
  eng::Event<int>::Token cdToken_ = 0;
  eng::Event<>::Token deathToken_ = 0;
};

// Card 59: a reaper that appears where the character stands and throws one blade at the foe.
class WeaponDeath13 : public Weapon {
 public:
  static constexpr int kIcon = 15;
  static constexpr float kCooldown = 2.f;

  eng::Ref<SimpleObjectPooler> gunnerPooler;
  eng::Ref<eng::Object> go;
  eng::Vec2 gunnerPoint{0.f, 0.f};
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> AlertTarget;

  WeaponDeath13();
  void Init(float upgradeAtk);
  void SetDmg(float atk) override;

  void AnimGunner();
  void AnimFire();

 protected:
  void Act() override;
};

// Card 65: a heavy wave sent along the way the character faces.
class Shockwave : public Weapon {
 public:
  static constexpr int kIcon = 17;
  static constexpr float kCooldown = 5.f;
  static constexpr float kDamageFactor = 2.f;

  eng::Ref<Unit> player;

  void Init(Unit* _player, float upgradeAtk);
  void SetDmg(float atk) override;

 protected:
  void Act() override;
};

// Card 66: a burst of splinters aimed at the foe.
class SplinterBlast : public Weapon {
 public:
  static constexpr int kIcon = 16;
  static constexpr float kCooldown = 3.f;

  void Init(float upgradeAtk);
  void SetDmg(float atk) override;

 protected:
  void Act() override;
};

// The reaper's picture: shows for a moment, then goes back to its pool.
class WeaponApparition : public eng::Component {
 public:
  float lifetime = 0.6f;
  void OnEnable() override;

 private:
  eng::Routine Fade();
};

// The four weapon templates and their shots; safe to call more than once.
void RegisterWeaponTemplates();
