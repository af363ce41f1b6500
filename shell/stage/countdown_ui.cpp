/*
 * Counts down as a chain of routines, each showing sec, lowering it and, a second later, starting
 * the next until it reaches 0.
 */
#include "shell/stage/countdown_ui.h"

#include "shell/audio/sound_manager.h"

void CountdownUI::PlayCountdown(int _sec) {
  sec = _sec;
  StartRoutine(Play());
}

eng::Routine CountdownUI::Play() {
  if (sec <= 0) co_return;  // nothing to count; counting down from 0 would never stop
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, {});
  // A number beyond the table keeps the previous picture.
  if (sec < static_cast<int>(Style.size()))
    if (eng::ui::Image* m = miao.get()) m->SetSprite(Style[sec]);
  if (!anim) anim = object().Get<eng::Animator>();
  if (eng::Animator* a = anim.get()) a->SetTrigger("Countdown");
  sec -= 1;
  co_await wfs1;
  if (sec != 0) StartRoutine(Play());
}
