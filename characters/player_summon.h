#pragma once
// Common base for allies the player calls in. They reuse the enemy fighter and live in a pool:
// each spawn brings one back to life with no target, and after ten seconds it is returned.
#include "core/ai.h"

class PlayerSummon : public AI {
 public:
  static constexpr float kLifetime = 10.f;

  eng::Wait wfs{kLifetime};
  // Cleared on each enabling; allies that strike only once per life use it.
  bool alreadyTriggered = false;

  void OnEnable() override;
  eng::Routine Destruction();
};
