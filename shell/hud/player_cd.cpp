/*
 * Runs a slot's cooldown as two routines started together by GetSpellEnable: one holds spellEnable
 * false for the wait, the other drains the overlay.
 */
#include "shell/hud/player_cd.h"

#include <algorithm>

#include "engine/ui/image.h"

void PlayerCD::Init(float _cd, eng::SpritePtr _icon) {
  if (_cd != -1.f) {
    cooldown = _cd;
    wfs = eng::Wait{cooldown};
  }
  SetIcon(std::move(_icon));
}

bool PlayerCD::GetSpellEnable() {
  if (!spellEnable) return false;
  StartRoutine(ReadyTimer());
  StartRoutine(OverlayCountdown());
  return true;
}

eng::Routine PlayerCD::ReadyTimer() {
  spellEnable = false;
  co_await wfs;
  spellEnable = true;
}

eng::Routine PlayerCD::OverlayCountdown() {
  // The copy keeps the fraction steady if ReductionCD changes cooldown midway. At 0 the loop is
  // skipped, so nothing divides by zero.
  MortalStrikeCD = cooldown;
  float remaining = MortalStrikeCD;
  while (remaining > 0.f) {
    if (eng::ui::Image* f = fill.get()) f->SetFillAmount(remaining / MortalStrikeCD);
    remaining = std::max(remaining - eng::Time::deltaTime(), 0.f);
    co_await eng::NextFrame{};
  }
}

void PlayerCD::ReductionCD(int _cd) {
  // 80 turns 10 seconds into 8; a following 50 makes it 4.
  cooldown = cooldown * static_cast<float>(_cd) * 0.01f;
  wfs = eng::Wait{cooldown};
}

void PlayerCD::SetIcon(eng::SpritePtr _icon) {
  if (eng::ui::Image* i = icon.get()) i->SetSprite(std::move(_icon));
}

void PlayerCD::SetFillAmount(float amount) {
  if (eng::ui::Image* f = fill.get()) f->SetFillAmount(1.f - amount);
}
