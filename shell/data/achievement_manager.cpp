/*
 * Shows queued achievement texts one at a time. Enqueuing starts playback only when idle; from
 * then on ToastRoutine shows, hides and calls TryPlayNext until the queue is empty. With the
 * default durations each toast takes 5.3 seconds.
 */
#include "shell/data/achievement_manager.h"

#include <utility>

void AchievementManager::EnqueueAchievement(std::string content) {
  _achievementQueue.push_back(std::move(content));
  if (!_isPlaying) TryPlayNext();
}

void AchievementManager::TryPlayNext() {
  if (_achievementQueue.empty()) {
    _isPlaying = false;
    return;
  }
  // Set before ShowAchievement, which resets it to false when the routine cannot start.
  _isPlaying = true;
  std::string next = std::move(_achievementQueue.front());
  _achievementQueue.pop_front();
  ShowAchievement(std::move(next));
}

AchievementToast* AchievementManager::Toast() {
  // Searched only while the reference is empty; the result is kept for later calls.
  if (!toast) toast = object().GetInChildren<AchievementToast>(true);
  if (!toast)
    eng::Log::WarningOnce("AchievementManager.toast",
                          "AchievementManager has no toast to show achievements on.", &object());
  return toast.get();
}

void AchievementManager::ShowAchievement(std::string content) {
  if (toastRoutine) StopRoutine(toastRoutine);
  if (AchievementToast* t = Toast()) {
    t->PlaySe();
    t->SetText(content);
    t->SetTrigger("on");
  }
  toastRoutine = StartRoutine(ToastRoutine());
  if (!toastRoutine) _isPlaying = false;  // inactive manager: the next toast tries again
}

eng::Routine AchievementManager::ToastRoutine() {
  co_await eng::Wait{showDuration};
  if (AchievementToast* t = toast.get()) t->SetTrigger("off");
  co_await eng::Wait{fadeOutDuration};
  TryPlayNext();
}
