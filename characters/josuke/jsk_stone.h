#pragma once
// The stone ward character 12 raises: it stands where it rose and soaks up six hits, one point
// each, whatever their strength.
#include "core/ai.h"

class JskStone : public AI {
 public:
  static constexpr int kHits = 6;

  void Upgrade() override;
  // Back to full and standing again.
  void Init();
  void Unsummon();
};
