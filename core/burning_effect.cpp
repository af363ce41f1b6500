/*
 * Puts a damage-over-time effect on a unit, or renews the one it already has. An executor goes
 * through AddTicking, which skips a missing or immune target; the effect then runs its damage loop
 * and its exit timer side by side, and RemoveBuff undoes the visual and the tint.
 */
#include "core/burning_effect.h"

namespace {

template <class Effect>
void AddTicking(Unit* target, const eng::Template& fx, int damage) {
  if (!target || target->debuffImmunity) return;
  if (Effect* e = target->object().Get<Effect>())
    e->OverLaunch();  // the damage loop keeps the rhythm of the first application
  else
    target->object().Add<Effect>()->Launch(target, fx, damage);
}

}  // namespace

void TickingEffect::Launch(Unit* target, const eng::Template& fx, int _damage) {
  TargetAddBuff(target);
  damage = _damage;
  if (fx) fxgo = eng::Instantiate(fx, target->transform().position(), 0.f, &target->object());
  target->SetSpriteColorDur(tint_, -1.f);
  StartRoutine(DamageLoop());
  SetCoroutine(dur);
}

eng::Routine TickingEffect::DamageLoop() {
  for (;;) {
    // The wait comes first, so nothing hits at launch: with dur at 5.5, an effect that is not
    // renewed ticks at about 1, 2, 3, 4 and 5 s.
    co_await wfs;
    Unit* u = buffTarget.get();
    if (u && u->IsFireable()) u->GetDamage(eng::Vec2(0.f), damage, kind_, Unit::DamageSfxType::None, false);
  }
}

void TickingEffect::RemoveBuff() {
  if (!TargetRemoveBuff()) return;
  if (eng::Object* fx = fxgo.get()) eng::Destroy(fx);
  if (Unit* u = buffTarget.get()) u->ReColor();
  eng::Destroy(this);
}

void BurningExecutor::AddBuff(Unit* target) {
  AddTicking<BurningEffect>(target, fx, damage);
}

void HazeExecutor::AddBuff(Unit* target) {
  AddTicking<HazeEffect>(target, fx, damage);
}

HazeFXAnim::HazeFXAnim() {
  BindMethod("AnimFire", &HazeFXAnim::AnimFire);
}

void HazeFXAnim::AnimFire(int i) {
  // An index from the animation event outside the list is ignored.
  if (i < 0 || static_cast<size_t>(i) >= animator.size()) return;
  eng::Animator* a = animator[static_cast<size_t>(i)].get();
  if (!a) return;
  float x = eng::Random::Range(-0.5f, 0.5f);
  float y = eng::Random::Range(-0.8f, 0.8f);
  a->transform().SetLocalPosition(eng::Vec3(x, y, 0.f));
  a->Play("poison");
}
