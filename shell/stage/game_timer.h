#pragma once
// The stage clock: a stopwatch that yields the clear time, or a countdown the player must survive,
// each shown with digit sprites; the countdown wins the stage at zero.
#include <array>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

class GameTimer : public Singleton<GameTimer> {
 public:
  int timerType = 0;  // 0 stopwatch, 1 countdown
  eng::Ref<eng::Animator> timerUIAnim;
  bool uiOn = false;
  bool timing = false;
  float clearTime = 0.f;
  float timeStart = 0.f;
  eng::Template countdown;
  int last5s = 5;
  bool countdowned = false;
  // Stopwatch: tens of minutes, minutes, tens of seconds, seconds. Countdown: places 1-3.
  std::array<eng::Ref<eng::ui::Image>, 4> images{};
  std::array<eng::SpritePtr, 10> Style{};

  void Update() override;

  void TimerInit(bool on);
  void TimerInit(int countdownSeconds);
  void Timing(bool b) { timing = b; }
  void CheckPoint();
  int GetBeatTime(int stageID) const;
  void PlayCountdown(int sec);
  void FloatToTimeStopwatch(float num);
  void FloatToTimeCountdown(float num);

  // Set when the stage has ended: from then on the clock stays stopped whoever sets timing.
  void StageEnded() {
    ended_ = true;
    timing = false;
  }
  bool stageEnded() const { return ended_; }

  // The stage scene's timer display, with its digit places and the countdown template.
  static constexpr const char* kTemplatePath = "UI/GameTimer";

 private:
  void Show(int place, int digit);
  bool ended_ = false;
};
