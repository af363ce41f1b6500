/*
 * Drops pooled clones at the owner's position on a cooldown and runs each clone's short life. Init
 * takes a HUD slot and starts the Fire loop, which asks the slot, then places, arms and enables a
 * clone. From there the clone is on its own: it either finds a foe in Update or times out in Life,
 * and AnimEnd switches it off for reuse. The loop ends on the player's death or on disable.
 */
#include "characters/polnareff/wukongs_command.h"

#include <array>

#include "characters/player_control.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

void WukongsCommand::OnEnable() {
  deathToken_ = PlayerControl::onPlayerDeath.Join(this, [this] { PlayerDeath(); });
}

void WukongsCommand::OnDisable() {
  PlayerControl::onPlayerDeath.Leave(deathToken_);
  deathToken_ = 0;
  Stop();
}

void WukongsCommand::Init() {
  if (SliderPlayer* sp = SliderPlayer::Instance()) playerCD = sp->GetPlayercdSetIcon(kIcon, kCooldown);
  // Only Init starts the loop; enabling the component just listens for the death event.
  fireCoroutine = StartRoutine(Fire());
}

void WukongsCommand::SetDmg(float _atk) {
  // An attack of 10 gives 25. The value is handed over at spawning, so clones already out keep
  // their old damage.
  dmg = eng::RoundToInt(_atk * 2.5f);
}

void WukongsCommand::ReductionCD(int _cd) {
  if (PlayerCD* p = playerCD.get()) p->ReductionCD(_cd);
}

void WukongsCommand::PlayerDeath() {
  Stop();
}

void WukongsCommand::Stop() {
  if (fireCoroutine) StopRoutine(fireCoroutine);
  // Clearing the handle makes a second call harmless, as when a disable follows the death.
  fireCoroutine = {};
}

eng::Routine WukongsCommand::Fire() {
  // Started from the character's set-up: the pool of clones is only ready once the frame is over.
  co_await eng::NextFrame{};
  for (;;) {
    PlayerCD* cd = playerCD.get();
    // Polled every 0.1 seconds; without a HUD slot no clone appears. If the pool has none to give,
    // this turn passes.
    if (cd && cd->GetSpellEnable()) {
      const eng::Vec3 p = transform().position();
      if (se)
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, {p.x, p.y});
      SimpleObjectPooler* pool = poller.get();
      eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
      go = o;
      if (o) {
        // Position and damage come before activation, because enabling starts the clone's life at
        // once.
        o->transform().SetPosition(p);
        if (SilverChariotJumpJump* c = o->Get<SilverChariotJumpJump>()) c->SetDmg(dmg);
        o->SetActive(true);
      }
    }
    co_await wfs01f;
  }
}

// ---- the clone ----

SilverChariotJumpJump::SilverChariotJumpJump() {
  BindMethod("AnimEnd", &SilverChariotJumpJump::AnimEnd);
}

void SilverChariotJumpJump::OnCreate() {
  _animator = object().Get<eng::Animator>();
}

void SilverChariotJumpJump::OnEnable() {
  // Clones are reused, so each activation must clear the flag from the last one and start a new
  // timer.
  _hasAttacked = false;
  lifeCoroutine = StartRoutine(Life());
  if (eng::Animator* a = _animator.get()) a->Play("Intro");
}

void SilverChariotJumpJump::Update() {
  if (_hasAttacked) return;
  std::array<eng::Collider*, 10> found{};
  const eng::Vec3 p = transform().position();
  // Only the number found matters, so the ten-place buffer is never read.
  if (eng::Physics::OverlapCircle({p.x, p.y}, kReach, found, targetLayer) > 0) TriggerAttack();
}

void SilverChariotJumpJump::TriggerAttack() {
  _hasAttacked = true;
  // Without this the timer could run out in mid-strike and play the fade over it.
  if (lifeCoroutine) StopRoutine(lifeCoroutine);
  lifeCoroutine = {};
  if (eng::Animator* a = _animator.get()) a->SetTrigger("Attack");
}

void SilverChariotJumpJump::SetDmg(int i) {
  if (Damager* d = damager.get()) d->damage = i;
}

void SilverChariotJumpJump::AnimEnd() {
  object().SetActive(false);
}

eng::Routine SilverChariotJumpJump::Life() {
  co_await lifetime;
  lifeCoroutine = {};
  if (_hasAttacked) co_return;
  // Raising the flag here keeps Update from starting a strike while the clone fades.
  _hasAttacked = true;
  if (eng::Animator* a = _animator.get()) a->Play("Death");
}
