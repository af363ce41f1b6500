/*
 * Applies and undoes two timed effects, each as a component on the fighter it affects. An
 * executor's AddBuff either adds the component and launches it or, if one is already there,
 * restarts its time. Launch registers the target through TargetAddBuff and starts the countdown,
 * and RemoveBuff reverses the changes and destroys the component.
 */
#include "core/haste_effect.h"

#include "characters/player_control.h"
#include "core/common_effect_gunner.h"
#include "core/unit.h"
#include "core/whitesnake_buff.h"

namespace {

PlayerControl* AsPlayer(Unit* u) {
  return u ? dynamic_cast<PlayerControl*>(u) : nullptr;
}

}  // namespace

// ---- haste ----

void HasteExecutor::AddBuff(Unit* target) {
  if (!target) return;  // haste is no debuff: immunity does not refuse it
  // One component per fighter: a second haste renews the 15 seconds instead of stacking.
  if (HasteEffect* e = target->object().Get<HasteEffect>())
    e->OverLaunch();
  else
    target->object().Add<HasteEffect>()->Launch(target);
}

void HasteEffect::Launch(Unit* target) {
  TargetAddBuff(target);
  spriteRenderer = target->GetSpriteRenderer();
  StartRoutine(Afterimages());
  target->SetMoveSpeedMax();
  if (PlayerControl* p = AsPlayer(target)) p->jumpVelocity = jumpVelocity;
  SetCoroutine(dur);
}

eng::Routine HasteEffect::Afterimages() {
  // The loop has no exit of its own and relies on the component being destroyed in RemoveBuff. A
  // pass without a target or a ghost is just skipped.
  for (;;) {
    Unit* u = buffTarget.get();
    CommonEffectGunner* g = CommonEffectGunner::Instance();
    eng::Object* ghost = g ? g->GetGhost() : nullptr;
    if (u && ghost) {
      if (auto* sr = ghost->Get<eng::SpriteRenderer>()) {
        eng::SpriteRenderer* own = spriteRenderer.get();
        sr->SetSprite(own ? own->sprite() : nullptr);
        if (own) sr->SetFlipX(own->flipX());
      }
      ghost->transform().SetPosition(u->transform().position());
      ghost->transform().SetEulerAngles(u->transform().eulerAngles());
      ghost->SetActive(true);
    }
    co_await wfs;
  }
}

void HasteEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  Unit* u = buffTarget.get();
  if (u) u->ReMoveSpeed();
  if (PlayerControl* p = AsPlayer(u)) {
    // Restored from the fighter's initial values, not from what Launch found.
    p->jumpVelocity = p->initJumpVelocity;
    p->airJumpVelocity = p->initAirJumpVelocity;
  }
  eng::Destroy(this);
}

// ---- skill lock ----

void WhitesnakeExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  if (WhitesnakeEffect* e = target->object().Get<WhitesnakeEffect>())
    e->OverLaunch();
  else
    target->object().Add<WhitesnakeEffect>()->Launch(target, whitesnakeBuff);
}

void WhitesnakeEffect::Launch(Unit* target, const eng::Template& whitesnakeBuffTemplate) {
  TargetAddBuff(target);
  // Without a template the lock still applies, only without its ring.
  if (whitesnakeBuffTemplate) {
    eng::Object* o = eng::Instantiate(whitesnakeBuffTemplate, target->transform().position());
    buffgo = o;
    if (WhitesnakeBuff* b = o ? o->Get<WhitesnakeBuff>() : nullptr) {
      whitesnakeBuff = b;
      b->Launch(&target->object(), dur);
    }
  }
  if (PlayerControl* p = AsPlayer(target)) p->beWhitesnake = true;
  SetCoroutine(dur);
}

void WhitesnakeEffect::OverLaunch() {
  ReCoroutine(dur);
  // The ring got its duration separately in Launch, so it has to hear of the renewal too.
  if (WhitesnakeBuff* b = whitesnakeBuff.get()) b->OverLaunch();
}

void WhitesnakeEffect::Shake() {
  if (WhitesnakeBuff* b = whitesnakeBuff.get()) b->Shake();
}

void WhitesnakeEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  // The ring is an object of its own, so destroying this component would not remove it.
  if (eng::Object* o = buffgo.get()) eng::Destroy(o);
  if (PlayerControl* p = AsPlayer(buffTarget.get())) p->beWhitesnake = false;
  eng::Destroy(this);
}
