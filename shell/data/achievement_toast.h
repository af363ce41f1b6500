#pragma once
// The achievement toast on screen: a panel with its text that slides in on "on" and out on "off",
// and its sound on the effects source.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class MenuAnimator;
namespace eng::ui {
class Text;
}

class AchievementToast : public eng::Component {
 public:
  // Set by the builder (or the scene); each may be missing, the toast then does without it.
  eng::Ref<eng::ui::Text> achievementText;
  eng::Ref<MenuAnimator> animator;
  eng::Ref<eng::Object> panel;  // shown by "on", hidden once "off" has played
  eng::AudioClip se;

  virtual void PlaySe();
  virtual void SetText(const std::string& text);
  virtual void SetTrigger(const std::string& trigger);  // "on" shows, "off" slides out

  const std::string& text() const { return text_; }
  const std::string& lastTrigger() const { return lastTrigger_; }
  bool IsShown() const { return lastTrigger_ == "on"; }
  int sePlayCount() const { return sePlays_; }

  // Where the panel sits while shown and where it slides to when hidden (top-anchored).
  static constexpr float kShownY = -30.f;
  static constexpr float kHiddenY = 220.f;
  static constexpr float kSlideSeconds = 0.3f;

  // Builds a toast on its own canvas, drawn above every screen, under parent.
  static AchievementToast* Create(eng::Object& parent);
  // A persistent AchievementManager with its toast, for the title scene to place.
  static constexpr const char* kManagerTemplatePath = "Managers/AchievementManager";
  static void RegisterTemplate();

 private:
  std::string text_;
  std::string lastTrigger_;
  int sePlays_ = 0;
};
