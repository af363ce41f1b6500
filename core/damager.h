#pragma once
// The hitbox: every frame while active it scans a box and hands each fighter found there one hit
// per activation, offering the hit to the attack modifiers first.
#include <vector>

#include "core/hurt_dur.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

class Unit;
class BulletHit;
class BuffExecutor;
class DamagerHitEffect;

class Damager : public eng::Component {
 public:
  // Colliders one scan takes without allocating; the hit list has the same room.
  static constexpr int kScanRoom = 64;

  eng::Vec2 size{1, 1};
  uint32_t Layers = 0;
  // Where hits come from; the damager's own object when not set.
  eng::Ref<eng::Object> attacker;
  std::vector<eng::Ref<eng::Object>> _ignoredGameObjects;
  std::vector<eng::Ref<eng::Collider>> colliders;
  eng::Ref<eng::Object> collidedObject;
  int damage = 1;
  HurtDur PlayerGetDamageCtrlFalseDur = HurtDur::normal;
  eng::Ref<BulletHit> bulletHit;
  eng::Ref<DamagerHitEffect> damagerHitEffect;
  eng::Ref<BuffExecutor> buffExecutor;
  eng::Ref<Unit> unit;

  Damager();
  void OnCreate() override;
  void OnEnable() override { ClearIgnoreList(); }
  void Update() override;

  virtual void AddList();
  void ClearIgnoreList() { _ignoredGameObjects.clear(); }
  void SetDmg(int i) { damage = i; }
  void SetDmgLight(int i);
  void SetDmgNone(int i);
  void SetDmgHard(int i);

 protected:
  bool IsIgnored(const eng::Object* o);
};

// A damager whose hit list forgets each object clearCD seconds after listing it.
class DamagerListAutoClear : public Damager {
 public:
  float clearCD = 1.f;
  eng::Wait wfs{1.f};

  void OnStart() override { wfs = eng::Wait{clearCD}; }
  void AddList() override;
  void InitTrap();

 private:
  eng::Routine Forget(eng::Ref<eng::Object> obj);
};

class DamagerSetDmg : public eng::Component {
 public:
  eng::Ref<Damager> damager;
  void SetDmg(int i);
};

class DamagerSetTrapDmg : public eng::Component {
 public:
  void OnStart() override;
};

// What a damager shows at each target that survives a hit.
class DamagerHitEffect : public eng::Component {
 public:
  virtual void Fire(eng::Vec2 point) { (void)point; }
};

class DamagerHitEffectGO : public DamagerHitEffect {
 public:
  eng::Template hitEffect;
  std::vector<eng::Ref<eng::Object>> _pool;
  eng::Ref<eng::Object> _poolParent;

  void Fire(eng::Vec2 point) override;
  eng::Object* GetFromPool();
};

class DamagerHitEffectHit : public DamagerHitEffect {
 public:
  void Fire(eng::Vec2 point) override;
};

class DamagerHitEffectArtistic : public DamagerHitEffect {
 public:
  eng::SpritePtr artistic;
  void Fire(eng::Vec2 point) override;
};
