/*
 * Starts the "on" animation, if an animator is set, before returning the health bar.
 */
#include "shell/hud/slider_player.h"

UISlider* SliderPlayer::GetHpSlider() {
  if (eng::Animator* a = anim.get()) a->Play("on");
  return hpSlider.get();
}
