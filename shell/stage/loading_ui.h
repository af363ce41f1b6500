#pragma once
// The loading overlay shown when the character panel confirms, just before the stage loads.
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

class LoadingUI : public eng::Component {
 public:
  static inline eng::Event<> onLoading;
  eng::AudioClip loading;

  void OnEnable() override;
  void OnDisable() override;
  void Loading();

  static constexpr const char* kTemplatePath = "UI/Loading";

 private:
  eng::Event<>::Token token_ = 0;
};
