/*
 * A hit goes through Damageable, which refuses it if a run is under way or the slot taken in
 * OnStart is ready; the second case also starts Run. Run keeps both flags true while it waits on
 * wfs and starts Trail, which loops on the second flag. OnDisable undoes the same state when a run
 * is cut short.
 */
#include "characters/joestar/runaway.h"

#include "characters/player_control.h"
#include "core/common_effect_gunner.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/float_img.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"

void Runaway::OnStart() {
  if (SliderPlayer* sp = SliderPlayer::Instance()) playerCD = sp->GetPlayercdSetIcon(kIconID, kCooldown);
}

void Runaway::OnEnable() {
  cooldownToken_ = PlayerControl::onCooldownChange.Join(this, [this](int cd) { CooldownChange(cd); });
}

void Runaway::OnDisable() {
  PlayerControl::onCooldownChange.Leave(cooldownToken_);
  // The routines die with it: without this every later hit would miss and he would keep his speed.
  if (runawaying)
    if (Unit* u = running_.get()) u->ReMoveSpeed();
  runawaying = false;
  runawayEffect = false;
}

void Runaway::CooldownChange(int cd) {
  if (PlayerCD* p = playerCD.get()) p->ReductionCD(cd);
}

void Runaway::ShowMiss() {
  if (FloatImg* f = FloatImg::Instance())
    f->FloatNumber(transform().position(), static_cast<int>(Unit::FloatNumberType::Miss), 0);
}

bool Runaway::Damageable(Unit* unit) {
  // Tested before the slot, so a hit during the run cannot start a second Run on top of the first.
  if (runawaying) {
    ShowMiss();
    return false;
  }
  PlayerCD* cd = playerCD.get();
  if (!cd || !cd->GetSpellEnable()) return true;
  ShowMiss();
  if (se)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(se);
  StartRoutine(Run(unit));
  return false;
}

eng::Routine Runaway::Run(eng::Ref<Unit> unit) {
  running_ = unit;
  if (Unit* u = unit.get()) u->SetMoveSpeedMax();
  runawaying = true;
  runawayEffect = true;
  // Trail loops on runawayEffect, so the flag must be true before this starts. At one puff per 0.3
  // s, the 3 s run leaves about ten.
  StartRoutine(Trail(unit));
  co_await wfs;
  if (Unit* u = unit.get()) u->ReMoveSpeed();
  runawaying = false;
  runawayEffect = false;
}

eng::Routine Runaway::Trail(eng::Ref<Unit> unit) {
  while (runawayEffect) {
    const eng::Vec3 p = transform().position();
    const Unit* u = unit.get();
    if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Dash({p.x, p.y}, !u || u->isFacingRight);
    co_await wfsEffect;
  }
}
