#pragma once
// Hits through the physics engine's trigger contacts: a fighter whose collider enters is handled
// once per activation. The base has no effect of its own; its children (grabs, knockbacks,
// volleys) override Effect.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class Unit;

class DamagerTrigger : public eng::Component {
 public:
  int damage = 0;
  std::vector<eng::Ref<eng::Collider>> _ignoredGameObjects;
  eng::Ref<Unit> unit;
  int layer = 9;  // the player character's layer
  bool working = true;

  void OnEnable() override { ClearIgnoredList(); }
  void OnTriggerEnter(eng::Collider& c) override;
  virtual void Effect(Unit* _unit) { (void)_unit; }

  void WorkingFalse() { working = false; }
  void WorkingTrue() { working = true; }
  void ClearIgnoredList() { _ignoredGameObjects.clear(); }
};
