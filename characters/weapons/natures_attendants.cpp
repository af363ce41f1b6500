/*
 * Heals a weakened player on its own whenever its HUD cooldown slot allows. Init supplies the
 * player and the slot and starts the endless Healing loop, while cooldown changes arrive through a
 * static event.
 */
#include "characters/weapons/natures_attendants.h"

#include "characters/player_control.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

void NaturesAttendants::OnEnable() {
  cdToken_ = PlayerControl::onCooldownChange.Join(this, [this](int cd) { CooldownChange(cd); });
}

void NaturesAttendants::OnDisable() {
  // The handler captures this component, so it must not stay joined after a disable.
  PlayerControl::onCooldownChange.Leave(cdToken_);
}

void NaturesAttendants::Init(Unit* _player) {
  if (SliderPlayer* hud = SliderPlayer::Instance()) playerCD = hud->GetPlayercdSetIcon(kIcon, kCooldown);
  // Both refs are set before the loop that reads them starts.
  player = _player;
  StartRoutine(Healing());
}

void NaturesAttendants::CooldownChange(int cd) {
  if (PlayerCD* slot = playerCD.get()) slot->ReductionCD(cd);
}

eng::Routine NaturesAttendants::Healing() {
  for (;;) {
    co_await wfs01f;
    // Fetched anew after each wait, since the player or the slot may have gone meanwhile.
    Unit* p = player.get();
    PlayerCD* slot = playerCD.get();
    // Low but alive; the slot is asked last, since asking starts its cooldown.
    if (!p || !p->HpLessThan(kLowHealth) || !p->HpMoreThan(0.f) || !slot || !slot->GetSpellEnable()) continue;
    const eng::Vec3 at = transform().position();
    if (SoundManager* sm = SoundManager::Instance(); sm && ac) sm->PlaySE(ac, eng::Vec2(at.x, at.y));
    if (eng::Animator* a = anim.get()) a->Play("on");
    p->HealPercent(kHeal);
  }
}
