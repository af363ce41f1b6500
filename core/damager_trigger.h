#pragma once
// Hits through the physics engine's trigger contacts: a fighter whose collider enters is handled
// once per activation. The base has no effect of its own; its children grab, knock back and hit
// volleys once per fighter. DamagerTriggerDot hits again at a fixed interval while a fighter stays.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class Unit;

// Fighters already handled, shared by several hitters (one volley, one flame group).
class IgnoredUnitsList : public eng::Component {
 public:
  std::vector<eng::Ref<Unit>> ignoredUnits;

  // True when the unit is listed; otherwise lists it and answers false.
  bool Contains(Unit* unit);
  void ClearList() { ignoredUnits.clear(); }
};

class DamagerTrigger : public eng::Component {
 public:
  DamagerTrigger() { _ignoredGameObjects.reserve(16); }  // sized at build, not on a first touch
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

 private:
  size_t listCursor_ = 0;  // where the next search of the list starts
};

// Grabs a fighter and holds it for dur, optionally with a marker on it.
class DamagerTriggerCatch : public DamagerTrigger {
 public:
  eng::Ref<Unit> attacker;
  eng::Template buffEffect;
  float dur = 0.f;
  eng::Ref<Unit> lastUnit;

  void OnEnable() override;
  void Effect(Unit* _unit) override;
  void InitCatch(Unit* _attacker, int _damage, float _dur);
  Unit* GetLastUnit() const { return lastUnit.get(); }
};

// A blow with one of the player's knockback kinds.
class DamagerTriggerKnockback : public DamagerTrigger {
 public:
  int type = 0;
  eng::Ref<Unit> attacker;

  void Effect(Unit* _unit) override;
  void InitKnockback0(Unit* _attacker, int _damage) { Init(_attacker, _damage, 0); }
  void InitKnockback1(Unit* _attacker, int _damage) { Init(_attacker, _damage, 1); }
  void InitKnockback2(Unit* _attacker, int _damage) { Init(_attacker, _damage, 2); }
  void InitKnockback3(Unit* _attacker, int _damage) { Init(_attacker, _damage, 3); }
  void InitKnockback5(Unit* _attacker, int _damage) { Init(_attacker, _damage, 5); }
  void InitKnockback6(Unit* _attacker, int _damage) { Init(_attacker, _damage, 6); }
  void InitKnockback7(Unit* _attacker, int _damage) { Init(_attacker, _damage, 7); }

 private:
  void Init(Unit* _attacker, int _damage, int _type);
};

// One projectile of a volley: the shared list lets the volley hit each fighter once.
class DamagerTriggerList : public DamagerTrigger {
 public:
  eng::Ref<IgnoredUnitsList> ignoredUnitsList;

  void Effect(Unit* _unit) override;
  void Init(IgnoredUnitsList* _ignoredUnitsList, int _damage);
};

// A damage area: hits a fighter inside once, then again after each emptying of its list.
class DamagerTriggerDot : public eng::Component {
 public:
  DamagerTriggerDot() { _ignoredGameObjects.reserve(16); }
  int damage = 0;
  std::vector<eng::Ref<eng::Collider>> _ignoredGameObjects;
  eng::Ref<Unit> unit;
  int layer = 9;
  bool working = true;
  float clearCD = 0.f;  // 0 never empties the list
  eng::Wait wfsCD{0.f};

  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& c) override { Touch(c); }
  void OnTriggerStay(eng::Collider& c) override { Touch(c); }
  virtual void Effect(Unit* _unit);

  void WorkingFalse() { working = false; }
  void WorkingTrue() { working = true; }
  void ClearIgnoredList() { _ignoredGameObjects.clear(); }

 private:
  size_t listCursor_ = 0;  // where the next search of the list starts
  void Touch(eng::Collider& c);
  eng::Routine ClearLoop();
};
