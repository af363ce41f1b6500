/*
 * Advances the stage clock each frame, up as a stopwatch or down as a countdown, and turns the
 * seconds into digit pictures. A TimerInit overload chooses the mode and the starting value but
 * does not start the clock; time moves only while timing is set and the stage has not ended. A
 * countdown that reaches zero latches the ended flag and then raises the victory event.
 */
#include "shell/stage/game_timer.h"

#include <algorithm>
#include <cmath>

#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/stage/countdown_ui.h"
#include "shell/stage/level_manager.h"

void GameTimer::Update() {
  if (!timing || ended_) return;
  float dt = eng::Time::deltaTime();
  if (timerType == 0) {
    clearTime += dt;
    if (uiOn) FloatToTimeStopwatch(clearTime);
    return;
  }
  // The count stops at zero: below it the digits would have no picture.
  timeStart = std::max(0.f, timeStart - dt);
  FloatToTimeCountdown(timeStart);
  if (timeStart <= 0.f) {
    // Once only, even with no director listening to stop the clock.
    ended_ = true;
    timing = false;
    if (!LevelManager::onVictory.Empty()) LevelManager::onVictory.Raise();
    return;
  }
  if (timeStart <= static_cast<float>(last5s) && !countdowned) {
    countdowned = true;
    PlayCountdown(5);
  }
}

void GameTimer::TimerInit(bool on) {
  timerType = 0;
  if (eng::Animator* a = timerUIAnim.get()) a->SetFloat("Timer", 0.f);
  clearTime = TempData::GetTempClearTime();
  uiOn = on;
  if (!on)
    if (eng::Animator* a = timerUIAnim.get()) a->SetTrigger("Off");
}

void GameTimer::TimerInit(int countdownSeconds) {
  timerType = 1;
  if (eng::Animator* a = timerUIAnim.get()) a->SetFloat("Timer", 1.f);
  timeStart = static_cast<float>(countdownSeconds);
  FloatToTimeCountdown(timeStart);
}

void GameTimer::CheckPoint() {
  TempData::SetTempClearTime(clearTime);
}

int GameTimer::GetBeatTime(int stageID) const {
  return StageResultSL::GetBeatTime(stageID, clearTime);
}

void GameTimer::PlayCountdown(int sec) {
  if (countdown.IsEmpty()) {
    eng::Log::WarningOnce("GameTimer.countdown", "GameTimer: no countdown template", &object());
    return;
  }
  eng::Object* o = eng::Instantiate(countdown, transform().position());
  if (CountdownUI* c = o ? o->Get<CountdownUI>() : nullptr) c->PlayCountdown(sec);
}

void GameTimer::FloatToTimeStopwatch(float num) {
  // Fractions are cut off and the display stops at 60:00. For 754.9 s, s is 754 and m is 12, so
  // the digits are 1, 2, 3, 4.
  int s = static_cast<int>(std::min(num, 3600.f));
  int m = s / 60;
  Show(0, m / 10);
  Show(1, m % 10);
  Show(2, (s % 60) / 10);
  Show(3, s % 10);
}

void GameTimer::FloatToTimeCountdown(float num) {
  // Rounding up keeps a 1 on show until the time has really run out: 0.2 shows 001 and 95.3 shows
  // 096.
  int c = static_cast<int>(std::ceil(std::max(0.f, num)));
  Show(1, (c / 100) % 10);
  Show(2, (c % 100) / 10);
  Show(3, c % 10);
}

void GameTimer::Show(int place, int digit) {
  eng::ui::Image* img = images[place].get();
  if (!img || digit < 0 || digit > 9) return;
  if (img->sprite() != Style[digit]) img->SetSprite(Style[digit]);
}
