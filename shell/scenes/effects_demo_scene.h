#pragma once
// The "EffectsDemo" scene: a row of training dummies, each carrying one status family again and
// again, and a shooting lane where every projectile kind flies at targets, so the effects and
// projectiles of the combat core can be watched in a window.
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"

class Unit;
class GunnerVelocity;
class GunnerPosition;
class BuffExecutor;

class EffectsDemoScene {
 public:
  static constexpr const char* kName = "EffectsDemo";
  static constexpr int kBuildIndex = -1;  // started by name only

  static void Register();
  static void Build();
};

// Applies each dummy's family on its own rhythm and fires the lane's shots in turn.
class EffectsDemoDirector : public eng::Component {
 public:
  struct Row {
    std::string family;
    eng::Ref<Unit> dummy;
    eng::Ref<BuffExecutor> executor;
    float every = 6.f;  // seconds between applications
    float timer = 0.f;
  };
  std::vector<Row> rows;
  eng::Ref<GunnerVelocity> fan, shard, homing;
  eng::Ref<GunnerPosition> field;
  eng::Ref<eng::Object> waveGun;
  eng::Ref<eng::Object> homingTarget;
  eng::Ref<eng::Object> flame;  // passes over the oiled dummy
  float shotTimer = 0.f;
  int shot = 0;
  // Every family seen on its dummy and every projectile kind fired so far (the scene test reads them).
  std::set<std::string> seen;

  void Update() override;

 private:
  void Apply(Row& r);
  void Shoot();
  float oilTime_ = 0.f;
  float babyTime_ = 0.f;
};
