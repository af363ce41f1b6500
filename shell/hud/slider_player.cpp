#include "shell/hud/slider_player.h"

#include <string>

#include "engine/anim/animator.h"

UISlider* SliderPlayer::GetHpSlider() {
  if (eng::Animator* a = anim.get()) a->Play("on");
  return hpSlider.get();
}

UISlider* SliderPlayer::GetMpSlider() {
  return mpSlider.get();
}

UISlider* SliderPlayer::GetShieldSlider() {
  return shieldSlider.get();
}

void SliderPlayer::MpSliderActiveFalse() {
  if (UISlider* s = mpSlider.get()) s->object().SetActive(false);
}

UISlider* SliderPlayer::GetExpSliderActiveTrue() {
  UISlider* s = expSlider.get();
  if (s) s->object().SetActive(true);
  return s;
}

PlayerCD* SliderPlayer::GetPlayercdSetIcon(int _iconID, float _cd) {
  const int slots = static_cast<int>(playerCd.size());
  PlayerCD* slot = curplayerCd < slots ? playerCd[static_cast<size_t>(curplayerCd)].get() : nullptr;
  if (!slot) {
    eng::Log::Warning("No free cooldown slot for icon " + std::to_string(_iconID) + ": the HUD holds " +
                          std::to_string(slots) + " and slot " + std::to_string(curplayerCd) +
                          " was asked for",
                      &object());
    return nullptr;
  }
  eng::SpritePtr iconSprite;
  if (_iconID >= 0 && _iconID < static_cast<int>(playerCdIcon.size()))
    iconSprite = playerCdIcon[static_cast<size_t>(_iconID)];
  else
    eng::Log::Warning("Cooldown icon " + std::to_string(_iconID) + " is not in the HUD's icon list",
                      &object());
  curPlayerCd = slot;
  slot->Init(_cd, iconSprite);
  slot->object().SetActive(true);
  ++curplayerCd;
  return slot;
}
