#pragma once
// The achievement toast on screen: its text, its "on"/"off" animation and its sound.
// For now it only keeps what it was told; the UI side puts the text component, the animator
// and the effects-source clip behind these three calls.
#include <string>

#include "engine/core/engine.h"

class AchievementToast : public eng::Component {
 public:
  virtual void PlaySe();
  virtual void SetText(const std::string& text);
  virtual void SetTrigger(const std::string& trigger);  // "on" shows, "off" fades out

  const std::string& text() const { return text_; }
  const std::string& lastTrigger() const { return lastTrigger_; }
  bool IsShown() const { return lastTrigger_ == "on"; }
  int sePlayCount() const { return sePlays_; }

 private:
  std::string text_;
  std::string lastTrigger_;
  int sePlays_ = 0;
};
