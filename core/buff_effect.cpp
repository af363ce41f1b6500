/*
 * Registers an effect with its fighter and runs its expiry timer, with one flag guarding removal.
 */
#include "core/buff_effect.h"

#include "core/unit.h"

void BuffEffect::TargetAddBuff(Unit* target) {
  buffTarget = target;
  removed_ = false;
  if (target) target->AddBuff(this);
}

bool BuffEffect::TargetRemoveBuff() {
  if (removed_) return false;
  // Set before the fighter is told, so a nested removal gets false.
  removed_ = true;
  if (Unit* u = buffTarget.get()) u->RemoveBuff(this);
  return true;
}

void BuffEffect::SetCoroutine(float dur) {
  // Stopping the old timer keeps it from ending a renewed effect early.
  if (coroutine) StopRoutine(coroutine);
  coroutine = StartRoutine(BuffExit(dur));
}

void BuffEffect::ReCoroutine(float dur) {
  SetCoroutine(dur);
}

eng::Routine BuffEffect::BuffExit(float dur) {
  co_await eng::Wait{dur};
  coroutine = {};
  if (!removed_) RemoveBuff();
}
