/*
 * Applies two stacking effects, each with a sprite that follows the fighter and a timer that a new
 * application restarts. An executor's AddBuff either launches an effect on the target or adds a
 * stack to the one already there. Bleeding runs a damage loop beside its timer and bursts by
 * itself when the stacks reach the maximum. Oil deals nothing until its fighter touches a fire
 * source, and then its damage grows with the stacks. Both end through RemoveBuff, whose guard lets
 * the cleanup run once.
 */
#include "core/bleeding_effect.h"

#include "core/fire_source.h"
#include "core/unit.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"

namespace {

eng::Vec2 Where(const Unit& u) {
  eng::Vec3 p = u.transform().position();
  return {p.x, p.y};
}

// The stack visual, made at the fighter and following it (not a child, so it keeps upright).
template <class Buff>
Buff* MakeStackVisual(const eng::Template& tpl, Unit* target, eng::Ref<eng::Object>& holder) {
  // Without a template the effect still works but has no sprite, so callers test the reference
  // before using it.
  if (!tpl) return nullptr;
  eng::Object* o = eng::Instantiate(tpl, target->transform().position());
  holder = o;
  Buff* b = o ? o->Get<Buff>() : nullptr;
  if (b) b->Launch(&target->object());
  return b;
}

}  // namespace

// ---- stack sprite ----

void StackBuff::LateUpdate() {
  if (eng::Object* t = target.get()) transform().SetPosition(t->transform().position());
}

void StackBuff::Launch(eng::Object* _target) {
  target = _target;
  if (_target) transform().SetPosition(_target->transform().position());
  OverLaunch(1);
}

void StackBuff::OverLaunch(int currentStack) {
  eng::SpriteRenderer* sr = spriteRenderer.get();
  // A count with no sprite of its own leaves the current sprite showing.
  if (!sr || currentStack < 0 || static_cast<size_t>(currentStack) >= buffSprites.size()) return;
  sr->SetSprite(buffSprites[static_cast<size_t>(currentStack)]);
}

void BurstExecutor::Fire(eng::Vec2 v2) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, v2);
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  go = o;
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(v2, 0.f));
  o->SetActive(true);
}

// ---- bleeding ----

void BleedingExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  if (BleedingEffect* e = target->object().Get<BleedingEffect>())
    e->OverLaunch();  // later applications only add stacks
  else
    target->object().Add<BleedingEffect>()->Launch(target, bleedingBuff, this, explodeDamage, dot);
}

void BleedingEffect::Launch(Unit* target, const eng::Template& buffTemplate, BleedingExecutor* executor,
                            int _explodeDamage, int _dot) {
  TargetAddBuff(target);
  explodeDamage = _explodeDamage;
  dot = _dot;
  bleedingExecutor = executor;
  currentStack = 1;
  bleedingBuff = MakeStackVisual<BleedingBuff>(buffTemplate, target, buffgo);
  // The loop has no end of its own and runs until the effect is destroyed. Its first tick comes
  // after one wait, so a single application lasting 5.5 seconds ticks at about 1, 2, 3, 4 and 5
  // seconds.
  StartRoutine(DamageLoop());
  SetCoroutine(dur);
}

eng::Routine BleedingEffect::DamageLoop() {
  for (;;) {
    co_await wfs;
    Unit* u = buffTarget.get();
    if (u && u->IsFireable())
      u->GetDamage(eng::Vec2(0.f), dot, Unit::FloatNumberType::Bleed, Unit::DamageSfxType::None, false);
  }
}

void BleedingEffect::OverLaunch() {
  if (IsRemoved()) return;
  // Only the expiry timer restarts; the damage loop keeps its rhythm.
  ReCoroutine(dur);
  ++currentStack;
  // Launch sets one stack, so with a maximum of 5 the next three applications show stacks 2 to 4
  // and the fourth bursts.
  if (currentStack < maxStack) {
    if (BleedingBuff* b = bleedingBuff.get()) b->OverLaunch(currentStack);
    return;
  }
  Unit* u = buffTarget.get();
  // A fighter that is not fireable at this moment takes no burst, yet the effect still ends and
  // its stacks are lost.
  if (u && u->IsFireable()) {
    if (BleedingExecutor* ex = bleedingExecutor.get()) ex->Fire(Where(*u));
    // A burst that kills ends this effect through the fighter's death; the call below is then a no-op.
    u->GetDamage(eng::Vec2(0.f), explodeDamage, Unit::FloatNumberType::BleedCrit, Unit::DamageSfxType::None,
                 false);
  }
  RemoveBuff();
}

void BleedingEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (eng::Object* o = buffgo.get()) eng::Destroy(o);
  eng::Destroy(this);
}

// ---- oil ----

void OilExecutor::AddBuff(Unit* target) {
  if (!target || target->debuffImmunity) return;
  if (OilEffect* e = target->object().Get<OilEffect>())
    e->OverLaunch();
  else
    target->object().Add<OilEffect>()->Launch(target, oilBuff, this, explodeDamage);
}

void OilEffect::Launch(Unit* target, const eng::Template& buffTemplate, OilExecutor* executor,
                       int _explodeDamage) {
  TargetAddBuff(target);
  explodeDamage = _explodeDamage;
  oilExecutor = executor;
  currentStack = 1;
  oilBuff = MakeStackVisual<OilBuff>(buffTemplate, target, buffgo);
  SetCoroutine(dur);
}

void OilEffect::OverLaunch() {
  if (IsRemoved()) return;
  ReCoroutine(dur);
  // At the maximum a further application only renews the time, since oil waits for fire and does
  // not burst from stacking.
  if (currentStack == maxStack) return;
  currentStack = eng::Clamp(currentStack + 1, 0, maxStack);
  if (OilBuff* b = oilBuff.get()) b->OverLaunch(currentStack);
}

void OilEffect::OnTriggerEnter(eng::Collider& c) {
  if (isIgnited || IsRemoved() || !c.object().Get<FireSource>()) return;
  Unit* u = buffTarget.get();
  if (u && u->IsFireable()) {
    // Set before the damage, so another trigger raised while it is being dealt cannot ignite the
    // same oil twice.
    isIgnited = true;
    if (OilExecutor* ex = oilExecutor.get()) ex->Fire(Where(*u));
    // Each stack adds a full share: 3 stacks at 20 deal 60.
    u->GetDamage(eng::Vec2(0.f), currentStack * explodeDamage, Unit::FloatNumberType::BurnCrit,
                 Unit::DamageSfxType::None, false);
  }
  RemoveBuff();
}

void OilEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (eng::Object* o = buffgo.get()) eng::Destroy(o);
  eng::Destroy(this);
}
