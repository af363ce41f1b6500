#pragma once
// Shows achievement toasts one after another, first in first out; the queue outlives scene loads.
#include <deque>
#include <string>

#include "core/singleton.h"
#include "shell/data/achievement_toast.h"

class AchievementManager : public PersistentSingleton<AchievementManager> {
 public:
  // Text, animator and sound of the toast; when unset, the first toast under this object is used.
  eng::Ref<AchievementToast> toast;
  float showDuration = 5.f;
  float fadeOutDuration = 0.3f;

  void EnqueueAchievement(std::string content);
  // Drops the toasts still waiting; the one on screen finishes as usual.
  void ClearQueue() { _achievementQueue.clear(); }

  bool IsPlaying() const { return _isPlaying; }
  size_t QueuedCount() const { return _achievementQueue.size(); }

 protected:
  void TryPlayNext();
  void ShowAchievement(std::string content);
  eng::Routine ToastRoutine();
  AchievementToast* Toast();

  eng::RoutineHandle toastRoutine;
  std::deque<std::string> _achievementQueue;
  bool _isPlaying = false;
};
