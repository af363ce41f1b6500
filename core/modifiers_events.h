#pragma once
// The message bus between damagers and attack modifiers: every single hit is offered on
// OnHitSingle, and a scan that hit ends with one OnHitComplete.
#include <functional>

#include "engine/core/engine.h"

class Unit;

struct ModifiersData {
  eng::Object* Attacker = nullptr;
  Unit* TargetUnit = nullptr;
  int Damage = 0;
  bool IsHandled = false;

  ModifiersData() = default;
  ModifiersData(eng::Object* attacker, Unit* targetUnit, int damage)
      : Attacker(attacker), TargetUnit(targetUnit), Damage(damage) {}
};

class ModifiersEvents {
 public:
  // Listeners get the record by reference so that they can set IsHandled.
  using AttackHitHandler = eng::Event<ModifiersData&>;
  using AttackCompleteHandler = eng::Event<eng::Object*>;

  static inline AttackHitHandler OnHitSingle;
  static inline AttackCompleteHandler OnHitComplete;

  static void SendHitSingle(ModifiersData& hitData) {
    if (!OnHitSingle.Empty()) OnHitSingle.Raise(hitData);
  }
  static void SendHitComplete(eng::Object* attacker) {
    if (!OnHitComplete.Empty()) OnHitComplete.Raise(attacker);
  }
};
