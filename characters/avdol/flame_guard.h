#pragma once
// A shield of four fire balls: each ball goes out as the shield points fall past its quarter.
// Character 3 carries it in his kit; another character's kit raises it.
#include <vector>

#include "core/unit_shield.h"
#include "engine/audio/audio_clip.h"

class FlameGuard : public UnitShield {
 public:
  std::vector<eng::Ref<eng::Object>> fireBalls;
  eng::AudioClip se;

  void Active(int maxVal) override;
  void OnShieldValueChanged(float oldPercent, float newPercent) override;
  void OnBroken() override;
  void CheckThreshold(float from, float to, float threshold, int ballIndex);
};
