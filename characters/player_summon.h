#pragma once
// Base of the player's summoned allies: a pooled enemy-style fighter that is revived each time it
// is taken from its pool, starts with no target and goes back to the pool ten seconds later.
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
