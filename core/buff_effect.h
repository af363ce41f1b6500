#pragma once
// Status effects: an executor on the attacker side applies an effect component to the target.
#include "engine/core/engine.h"

class Unit;

class BuffEffect : public eng::Component {
 public:
  eng::Ref<Unit> buffTarget;
  eng::RoutineHandle coroutine;

  // Ends the effect. Families override it and begin with TargetRemoveBuff(), returning when it
  // says false, so an effect asked to end twice (its timer and the fighter's death in one frame)
  // undoes its change only once.
  virtual void RemoveBuff() {}

  void TargetAddBuff(Unit* target);
  // Takes the effect off its fighter's list; false when it was already taken off.
  bool TargetRemoveBuff();
  void SetCoroutine(float dur);
  void ReCoroutine(float dur);
  eng::Routine BuffExit(float dur);
  bool IsRemoved() const { return removed_; }

 private:
  bool removed_ = false;
};

class BuffExecutor : public eng::Component {
 public:
  virtual void AddBuff(Unit* target) { (void)target; }
};
