#pragma once
// Spawners: take an object from a pool, put it at a shoot point and launch it. GunnerVelocity
// fires one projectile or an even fan at a fixed or aimed angle; its children also give the
// projectiles their damage, a shared volley list or a slow. GunnerPosition places objects facing
// left or right; GunnerSummon spawns summons and can dismiss them all.
#include <vector>

#include "core/object_pooler.h"
#include "engine/core/engine.h"

class IgnoredUnitsList;
class NovaExecutor;

class GunnerVelocity : public eng::Component {
 public:
  enum class ShootAngleType { ShootAngle = 0, Target = 1 };

  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> shootPoint;  // own object when not set
  ShootAngleType shootAngleType = ShootAngleType::ShootAngle;
  int shootAngle = 0;  // degrees for a spawner facing right
  int raycastAccurate = 1;
  int angleDistance = 0;
  int initSA = 0;
  eng::Ref<eng::Object> go;

  void Fire(bool isFacingRight, eng::Transform* Target = nullptr);
  int GetShootAngle(int angle, ShootAngleType type, bool isFacingRight, eng::Transform* Target) const;
  void SetShootAngleType(int type);
  void SetObjectPooler(SimpleObjectPooler* pool) { objectPooler = pool; }
  void SetRaycastAccurate(int i) { raycastAccurate = i; }
  // Launches the projectile held in go at angle sa.
  virtual void SetBullet(int sa, bool isFacingRight);

 protected:
  // Activates go and launches its velocity projectile.
  void Launch(int sa, bool isFacingRight);
};

class GunnerVelocityDmg : public GunnerVelocity {
 public:
  int damage = 0;
  void SetDmg(int dmg) { damage = dmg; }
  void SetBullet(int sa, bool isFacingRight) override;
};

class GunnerVelocityList : public GunnerVelocity {
 public:
  eng::Ref<IgnoredUnitsList> ignoredUnitsList;
  int dmg = 0;
  void Init(int _dmg);
  void SetBullet(int sa, bool isFacingRight) override;
};

class GunnerVelocityNova : public GunnerVelocity {
 public:
  int damage = 0;
  eng::Ref<NovaExecutor> novaExecutor;
  void Init(int dmg, NovaExecutor* _novaExecutor);
  void SetBullet(int sa, bool isFacingRight) override;
};

class GunnerPosition : public eng::Component {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> shootPoint;  // own object when not set

  void Fire(bool isFacingRight);
};

class GunnerSummon : public eng::Component {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> go;
  std::vector<eng::Ref<eng::Object>> list;  // every summon taken so far, each once

  void Fire();
  eng::Object* FireGO();
  void ListActiveFalse();

 private:
  eng::Object* TakeAndPlace();
  void SetList();
};
