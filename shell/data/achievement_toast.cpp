#include "shell/data/achievement_toast.h"

void AchievementToast::PlaySe() {
  ++sePlays_;
}
void AchievementToast::SetText(const std::string& text) {
  text_ = text;
}
void AchievementToast::SetTrigger(const std::string& trigger) {
  lastTrigger_ = trigger;
}
