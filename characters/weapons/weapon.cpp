/*
 * Makes the character's extra weapons fire by themselves. A subclass's Init calls Begin, which
 * claims a HUD slot, sets the damage and starts Firing; that loop stores a living target in
 * _raycast, asks the slot, and calls the subclass's Act, which hands the target to its spawner.
 * The reaper weapon splits this: Act only plays an animation, AnimGunner fixes the throwing point
 * and AnimFire throws from it. gunnerVelocity has to be set before Init, or the first damage value
 * is lost.
 */
#include "characters/weapons/weapon.h"

#include <array>

#include "characters/player_control.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/unit.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

// ---- the shared cycle ----

void Weapon::OnEnable() {
  atkToken_ = PlayerControl::onAtkChange.Join(this, [this](float f) { AtkChange(f); });
  cdToken_ = PlayerControl::onCooldownChange.Join(this, [this](int cd) { CooldownChange(cd); });
  deathToken_ = PlayerControl::onPlayerDeath.Join(this, [this] { PlayerDeath(); });
}

void Weapon::OnDisable() {
  PlayerControl::onAtkChange.Leave(atkToken_);
  PlayerControl::onCooldownChange.Leave(cdToken_);
  PlayerControl::onPlayerDeath.Leave(deathToken_);
}

void Weapon::CooldownChange(int cd) {
  if (PlayerCD* slot = playerCD.get()) slot->ReductionCD(cd);
}

void Weapon::PlayerDeath() {
  // Clearing the handle keeps a second death from stopping a routine that is already gone. Nothing
  // here restarts the cycle; only Begin does.
  if (firingCoroutine) StopRoutine(firingCoroutine);
  firingCoroutine = {};
}

eng::Vec2 Weapon::Position2D() const {
  const eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

eng::Collider* Weapon::FindTarget(eng::Vec2 at) const {
  // Only a living fighter counts: the enemies' shots share their layer, and a body still lying
  // there would only waste the cooldown.
  std::array<eng::Collider*, 10> found{};
  const int n = eng::Physics::OverlapCircle(at, kReach, found, TargetLayerMask);
  // The first living unit in the order returned wins, which need not be the nearest.
  for (int i = 0; i < n; ++i) {
    eng::Collider* c = found[static_cast<size_t>(i)];
    const Unit* u = c ? c->object().Get<Unit>() : nullptr;
    if (u && u->IsAlive()) return c;
  }
  return nullptr;
}

void Weapon::Begin(int iconID, float cooldown, float atk) {
  // With no HUD the slot stays unset, and Firing then finds targets but never acts.
  if (SliderPlayer* hud = SliderPlayer::Instance()) playerCD = hud->GetPlayercdSetIcon(iconID, cooldown);
  SetDmg(atk);
  firingCoroutine = StartRoutine(Firing());
}

eng::Routine Weapon::Firing() {
  for (;;) {
    _raycast = FindTarget(Position2D());
    // The slot is asked only with a target in reach: asking starts its cooldown.
    if (_raycast)
      if (PlayerCD* slot = playerCD.get(); slot && slot->GetSpellEnable()) Act();
    co_await wfs01f;
  }
}

// ---- card 59 ----

WeaponDeath13::WeaponDeath13() {
  BindMethod("AnimGunner", &WeaponDeath13::AnimGunner);
  BindMethod("AnimFire", &WeaponDeath13::AnimFire);
}

void WeaponDeath13::Init(float upgradeAtk) {
  anim = object().Get<eng::Animator>();
  Begin(kIcon, kCooldown, upgradeAtk);
}

void WeaponDeath13::SetDmg(float atk) {
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(eng::RoundToInt(atk));
}

void WeaponDeath13::Act() {
  if (eng::Animator* a = anim.get()) a->Play("Attack");
}

void WeaponDeath13::AnimGunner() {
  SimpleObjectPooler* pool = gunnerPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  go = o;
  // Kept apart from the live position, so that AnimFire throws from where the reaper appeared even
  // if the character has moved on.
  gunnerPoint = Position2D();
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(gunnerPoint, 0.f));
  o->SetActive(true);
}

void WeaponDeath13::AnimFire() {
  // Searches again from the reaper's point, since the target that started the animation may be
  // dead or out of reach by now; with none found, no blade flies.
  _raycast = FindTarget(gunnerPoint);
  eng::Collider* target = _raycast.get();
  if (!target) return;
  AlertTarget = &target->object();
  GunnerVelocityDmg* g = gunnerVelocity.get();
  if (!g) return;
  g->transform().SetPosition(eng::Vec3(gunnerPoint, 0.f));
  g->Fire(true, &target->object().transform());
}

// ---- card 65 ----

void Shockwave::Init(Unit* _player, float upgradeAtk) {
  player = _player;
  Begin(kIcon, kCooldown, upgradeAtk);
}

void Shockwave::SetDmg(float atk) {
  // Doubles before rounding: 12.4 gives 24.8 and so 25, where rounding first would give 24.
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(eng::RoundToInt(atk * kDamageFactor));
}

void Shockwave::Act() {
  GunnerVelocityDmg* g = gunnerVelocity.get();
  eng::Collider* target = _raycast.get();
  if (!g || !target) return;
  const Unit* p = player.get();
  g->Fire(p ? p->isFacingRight : true, &target->object().transform());
}

// ---- card 66 ----

void SplinterBlast::Init(float upgradeAtk) {
  Begin(kIcon, kCooldown, upgradeAtk);
}

void SplinterBlast::SetDmg(float atk) {
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(eng::RoundToInt(atk));
}

void SplinterBlast::Act() {
  GunnerVelocityDmg* g = gunnerVelocity.get();
  eng::Collider* target = _raycast.get();
  if (g && target) g->Fire(true, &target->object().transform());
}

// ---- the reaper's picture ----

void WeaponApparition::OnEnable() {
  StartRoutine(Fade());
}

eng::Routine WeaponApparition::Fade() {
  co_await eng::Wait{lifetime};
  // Deactivated, not destroyed, so that the pool can hand the same object out again and OnEnable
  // restarts the fade.
  object().SetActive(false);
}
