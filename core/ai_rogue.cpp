/*
 * Keeps action points one unit inside rooms whose cells are 25 units wide.
 */
#include "core/ai_rogue.h"

void AIRogue::LimitActionPointX() {
  float left = rogueRoomV2.x;
  // With left at 0 and two cells across, the range is 1 to 49.
  setActionPointX =
      eng::Clamp(setActionPointX, left + 1.f, left + static_cast<float>(rogueRoomSize11.x) * 25.f - 1.f);
}

void AIRogue::Deathrattle() {
  RaiseEnemyDeath();
}

void AIRogue::RaiseEnemyDeath() {
  if (!OnEnemyDeath.Empty()) OnEnemyDeath.Raise();
}
