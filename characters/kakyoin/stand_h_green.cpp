/*
 * Fires the stand's bullets, with HgFire as the one gate for swings and for the skill's burst. A
 * swing picks a muzzle, while the burst places the gunner once and then varies only its angle.
 * Once BulletMEnable has run, any of these shots becomes the big bullet when its slot is ready.
 */
#include "characters/kakyoin/stand_h_green.h"

#include "characters/kakyoin/kakyoin.h"
#include "core/damage_table.h"
#include "core/gunner_velocity.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

StandHGreen::StandHGreen() {
  BindMethod("AnimAttack", &StandHGreen::AnimAttack);
  BindMethod("AnimSpell1", &StandHGreen::AnimSpell1);
}

void StandHGreen::BulletMEnable() {
  if (SliderPlayer* sp = SliderPlayer::Instance())
    playerCD = sp->GetPlayercdSetIcon(kBigBulletIcon, kBigBulletCooldown);
  bulletM = true;
}

namespace {
constexpr DamageRow<StandHGreen> kDamages[] = {
    {DamageOf<&StandHGreen::gunnerBullet>, 0.5f},
    {DamageOf<&StandHGreen::gunnerBulletM>, 1.5f},
};
}  // namespace

void StandHGreen::SetDmg(float atk) {
  ApplyDamages(*this, atk, kDamages);
}

void StandHGreen::BulletMCooldownReduction(int cd) {
  if (PlayerCD* p = playerCD.get()) p->ReductionCD(cd);
}

bool StandHGreen::FacingRight() const {
  const Kakyoin* k = kakyoin.get();
  return k ? k->isFacingRight : IsFacingRight;
}

void StandHGreen::MoveGunnerTo(int muzzle) {
  GunnerVelocityDmg* g = gunnerBullet.get();
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (!g || muzzle < 0 || static_cast<size_t>(muzzle) >= AttackTransform.size()) return;
  if (eng::Object* m = AttackTransform[static_cast<size_t>(muzzle)].get())
    g->transform().SetPosition(m->transform().position());
}

// Types 0 and 1 fire from that muzzle; type 2 fires from where the gunner already is, at a random
// tilt. Other types fire no small bullet.
void StandHGreen::HgFire(int type) {
  // A slotless big bullet (no HUD) never fires: the small one stands in.
  if (bulletM)
    if (PlayerCD* p = playerCD.get(); p && p->GetSpellEnable()) {
      if (GunnerVelocityDmg* m = gunnerBulletM.get()) m->Fire(FacingRight(), nullptr);
      return;
    }
  GunnerVelocityDmg* g = gunnerBullet.get();
  if (!g) return;
  if (type == 0 || type == 1)
    MoveGunnerTo(type);
  else if (type == 2)
    g->shootAngle = eng::Random::Range(-5, 5);
  else
    return;
  g->Fire(FacingRight(), nullptr);
}

// Time is checked once per pair of shots: 1.5 seconds at 0.05 a wait is about 15 passes, or 30
// shots.
eng::Routine StandHGreen::FlickerSpriteRenderer(float dur) {
  const float end = eng::Time::time() + dur;
  while (eng::Time::time() < end) {
    HgFire(2);
    co_await wfs;
    HgFire(2);
    co_await wfs;
  }
  // Swings never set the angle, so without this the next one would keep the last random tilt.
  if (GunnerVelocityDmg* g = gunnerBullet.get()) g->shootAngle = 0;
}

void StandHGreen::AnimAttack(int i) {
  if (i == 0 || i == 1) HgFire(i);
}

void StandHGreen::AnimSpell1() {
  MoveGunnerTo(0);
  StartRoutine(FlickerSpriteRenderer(kBurstDuration));
}
