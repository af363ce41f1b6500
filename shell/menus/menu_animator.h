#pragma once
// Trigger-driven show and hide of menu panels: each trigger plays the clips registered under it,
// sliding a panel's anchored position and switching it on before or off after the slide. Runs in
// real time so menus animate while the game is paused.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

class MenuAnimator : public eng::Component {
 public:
  struct Clip {
    std::string trigger;
    eng::Ref<eng::Object> target;
    bool show = true;  // true: switched on, then slides; false: slides, then switched off
    eng::Vec2 from{0, 0};
    eng::Vec2 to{0, 0};
    float duration = 0.25f;
  };

  void AddClip(Clip clip);
  // A trigger no clip listens to is logged once and ignored.
  void SetTrigger(std::string_view trigger);
  const std::string& lastTrigger() const { return lastTrigger_; }
  bool IsPlaying() const { return !running_.empty(); }
  // Ends every running slide at its last frame.
  void Finish();

  void Update() override;

 private:
  struct Running {
    Clip clip;
    float elapsed = 0.f;
  };
  static void Apply(const Running& r, float t);
  static void End(const Running& r);

  std::vector<Clip> clips_;
  std::vector<Running> running_;
  std::string lastTrigger_;
};
