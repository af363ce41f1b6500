/*
 * Sets up damage and burning for a punch with two alternative hit areas and for a thrown shot:
 * BurningEnable hands the executor straight to the punch damagers, while a shot receives it only
 * when SetBullet runs.
 */
#include "characters/avdol/stand_m_red.h"

#include "core/burning_effect.h"
#include "core/damage_table.h"
#include "core/damager.h"

void FireAnkh::Init(bool _buff, BurningExecutor* e) {
  buffBurning = e;
  buff = _buff;
}

void FireAnkh::SetBullet(int sa, bool isFacingRight) {
  // The damager found on go gets the executor before the base call; with buff off its field is
  // left as it was.
  if (buff)
    if (eng::Object* o = go.get())
      if (Damager* d = o->Get<Damager>()) d->buffExecutor = buffBurning.get();
  GunnerVelocityDmg::SetBullet(sa, isFacingRight);
}

StandMRed::StandMRed() {
  BindMethod("AnimSpellShoot", &StandMRed::AnimSpellShoot);
}

namespace {
constexpr DamageRow<StandMRed> kDamages[] = {
    {DamageOfItem<&StandMRed::damager, 0>, 2.f},
    {DamageOfItem<&StandMRed::damager, 1>, 2.f},
    {DamageOf<&StandMRed::gunnerSpell>, 5.f},
};
}  // namespace

void StandMRed::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
}

void StandMRed::AttackBuffEnable() {
  // Both entries must exist before either is switched, so a short list keeps its first area active
  // instead of losing it.
  if (damager.size() < 2) return;
  if (Damager* d = damager[0].get()) d->object().SetActive(false);
  if (Damager* d = damager[1].get()) d->object().SetActive(true);
}

void StandMRed::BurningEnable(BurningExecutor* e) {
  buffBurning = e;
  for (const eng::Ref<Damager>& r : damager)
    if (Damager* d = r.get()) d->buffExecutor = e;
  if (FireAnkh* g = gunnerSpell.get()) {
    g->buffBurning = e;
    g->buff = true;
  }
}

void StandMRed::AnimSpellShoot() {
  if (FireAnkh* g = gunnerSpell.get()) g->Fire(IsFacingRight, nullptr);
}
