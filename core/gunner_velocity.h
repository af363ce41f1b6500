#pragma once
// Spawners pull an object out of a pool, move it to a muzzle and set it going. GunnerVelocity
// launches a single shot or an evenly spread fan, either at a set angle or aimed at a target;
// subclasses add damage, a list shared by one volley, or a slowing hit. GunnerPosition just drops
// objects facing a side, and GunnerSummon calls in summons and can send them all away again.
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
