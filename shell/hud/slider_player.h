#pragma once
// The player HUD: shield, health, mana and experience bars and a row of cooldown slots handed out
// in order, one per asking skill or weapon, for the whole stage.
#include <vector>

#include "core/singleton.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/ui_slider.h"

class SliderPlayer : public Singleton<SliderPlayer> {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<UISlider> shieldSlider;
  eng::Ref<UISlider> hpSlider;
  eng::Ref<UISlider> mpSlider;
  eng::Ref<UISlider> expSlider;
  std::vector<eng::Ref<PlayerCD>> playerCd;  // sized to the most slots any stage gives out
  std::vector<eng::SpritePtr> playerCdIcon;  // by icon id
  int curplayerCd = 0;                       // next free slot
  eng::Ref<PlayerCD> curPlayerCd;            // handed out last

  UISlider* GetHpSlider();
  UISlider* GetMpSlider();
  UISlider* GetShieldSlider();
  void MpSliderActiveFalse();
  UISlider* GetExpSliderActiveTrue();
  // The next free slot with the icon and cooldown (-1 keeps the slot's own); null, with a warning,
  // when every slot is taken.
  PlayerCD* GetPlayercdSetIcon(int _iconID, float _cd);
};
