/*
 * Lays mines at the owner's feet from a looping routine that Init starts. Each pass casts a ray
 * down, checks the cooldown slot, then places a pooled object and switches it on. Death or
 * disabling stops the loop, and OnEnable only rejoins the death event, so another Init is needed
 * to lay mines again. MineFuse switches its object off once its wait is over.
 */
#include "characters/kakyoin/mines.h"

#include "characters/player_control.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "engine/physics/physics.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

void Mines::OnEnable() {
  deathToken_ = PlayerControl::onPlayerDeath.Join(this, [this] { PlayerDeath(); });
}

void Mines::OnDisable() {
  PlayerControl::onPlayerDeath.Leave(deathToken_);
  deathToken_ = 0;
  Stop();
}

void Mines::Init() {
  if (SliderPlayer* sp = SliderPlayer::Instance()) playerCD = sp->GetPlayercdSetIcon(kIcon, kCooldown);
  fireCoroutine = StartRoutine(Fire());
}

void Mines::SetDmg(float _atk) {
  dmg = eng::RoundToInt(_atk * 1.5f);
}

void Mines::ReductionCD(int _cd) {
  if (PlayerCD* p = playerCD.get()) p->ReductionCD(_cd);
}

void Mines::PlayerDeath() {
  Stop();
}

void Mines::Stop() {
  if (fireCoroutine) StopRoutine(fireCoroutine);
  // Clearing the handle makes a second Stop harmless, as when death is followed by disabling.
  fireCoroutine = {};
}

eng::Routine Mines::Fire() {
  static const std::uint32_t platforms = eng::Layers::GetMask({"Platforms"});
  // Started from the character's set-up: the pool of mines is only ready once the frame is over.
  co_await eng::NextFrame{};
  for (;;) {
    const eng::Vec3 p = transform().position();
    const eng::RaycastHit hit = eng::Physics::Raycast({p.x, p.y}, {0.f, -1.f}, kProbeLength, platforms);
    // A miss reads as a hit at the origin: only a real platform below takes a mine.
    PlayerCD* cd = playerCD.get();
    // The slot is asked last, once the ground checks have passed. With the owner at 3 and a
    // platform at 1.9, the gap of 1.1 is under 1.5.
    if (hit && p.y - hit.point.y < kMaxHeight && cd && cd->GetSpellEnable()) {
      SimpleObjectPooler* pool = minesPooler.get();
      eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
      go = o;
      if (o) {
        // One unit above the surface, rounded to a whole height: a platform at 2.1 gives 3.
        o->transform().SetPosition(
            eng::Vec3(p.x, static_cast<float>(eng::RoundToInt(hit.point.y + 1.f)), 0.f));
        if (Damager* d = o->Get<Damager>()) d->SetDmg(dmg);
        o->SetActive(true);
      }
    }
    co_await wfs01f;
  }
}

void MineFuse::OnEnable() {
  StartRoutine(Fizzle());
}

eng::Routine MineFuse::Fizzle() {
  co_await wfs;
  object().SetActive(false);
}
