/*
 * Applies freezes, bubbles, stuns and slows to a unit, each as a component on the unit's object.
 * An executor turns away a missing or immune target, then adds an effect and launches it. Launch
 * registers the buff, changes the unit and starts the exit timer; RemoveBuff reverses the change
 * and destroys the component, but only if TargetRemoveBuff agrees.
 */
#include "core/control_effects.h"

#include "core/unit.h"

namespace {

constexpr int kTintIce = 1;
constexpr int kTintFaint = 6;

// The freeze and bubble visuals end by themselves; the effect does not keep them.
void SpawnLoose(const eng::Template& tpl, const Unit& target) {
  if (tpl) eng::Instantiate(tpl, target.transform().position());
}

}  // namespace

// ---- freeze and bubble barrier ----

void FreezeEffect::Launch(Unit* target, float _dur, const eng::Template& freezeBuff) {
  TargetAddBuff(target);
  SpawnLoose(freezeBuff, *target);
  dur = _dur;
  // The tint is not tied to dur here; ReColor in RemoveBuff is what takes it off.
  target->SetSpriteColorDur(kTintIce, -1.f);
  target->BeStun(dur);
  SetCoroutine(dur);
}

void FreezeEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (Unit* u = buffTarget.get()) u->ReColor();
  eng::Destroy(this);
}

void BubbleBarrierEffect::Launch(Unit* target, float _dur, const eng::Template& bubbleBarrierBuff) {
  TargetAddBuff(target);
  SpawnLoose(bubbleBarrierBuff, *target);
  dur = _dur;
  target->SetSpriteColorDur(kTintFaint, -1.f);
  target->BeStun(dur);
  SetCoroutine(dur);
}

void BubbleBarrierEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (Unit* u = buffTarget.get()) u->ReColor();
  eng::Destroy(this);
}

void FreezeExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  // Each call adds a new effect without looking for a running one, unlike the stun and slow
  // executors below, which renew theirs.
  target->object().Add<FreezeEffect>()->Launch(target, dur, freezeBuff);
}

void BubbleBarrierExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  target->object().Add<BubbleBarrierEffect>()->Launch(target, dur, bubbleBarrierBuff);
}

// ---- stun ----

void StunEffect::Launch(Unit* target, float _stunDuration, const eng::Template& fx) {
  TargetAddBuff(target);
  // The visual is a child of the target so that it moves along with it, and it is kept in fxgo
  // because RemoveBuff has to destroy it.
  if (fx) fxgo = eng::Instantiate(fx, target->transform().position(), 0.f, &target->object());
  stunDuration = _stunDuration;
  target->BeStun(stunDuration);
  SetCoroutine(stunDuration);
}

void StunEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (eng::Object* o = fxgo.get()) eng::Destroy(o);
  eng::Destroy(this);
}

void StunExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  // A renewal passes no arguments, so the running effect does not receive this executor's duration
  // or visual.
  if (StunEffect* e = target->object().Get<StunEffect>())
    e->OverLaunch();
  else
    target->object().Add<StunEffect>()->Launch(target, stunDuration, fx);
}

// ---- slows ----

void NovaEffect::Launch(Unit* target, float _dur, float moveSpeedMult) {
  TargetAddBuff(target);
  dur = _dur;
  target->SetMoveSpeed(moveSpeedMult);
  target->SetSpriteColorDur(kTintIce, -1.f);
  SetCoroutine(dur);
}

void NovaEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (Unit* u = buffTarget.get()) {
    u->ReMoveSpeed();  // the initial speed, whatever other speed effect still runs
    u->ReColor();
  }
  eng::Destroy(this);
}

// This slow sets no tint, so its RemoveBuff restores the speed and leaves the colour alone.
void UpheavalEffect::Launch(Unit* target, float _dur, float moveSpeedMult) {
  TargetAddBuff(target);
  dur = _dur;
  target->SetMoveSpeed(moveSpeedMult);
  SetCoroutine(dur);
}

void UpheavalEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (Unit* u = buffTarget.get()) u->ReMoveSpeed();
  eng::Destroy(this);
}

void NovaExecutor::AddBuff(Unit* target) {
  // While on is false no slow is added or renewed, but one already running is left to its own
  // timer.
  if (!on || !target || target->debuffImmunity) return;
  if (NovaEffect* e = target->object().Get<NovaEffect>())
    e->OverLaunch();
  else
    target->object().Add<NovaEffect>()->Launch(target, dur, moveSpeedMult);
}

void UpheavalExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  if (UpheavalEffect* e = target->object().Get<UpheavalEffect>())
    e->OverLaunch();
  else
    target->object().Add<UpheavalEffect>()->Launch(target, dur, moveSpeedMult);
}
