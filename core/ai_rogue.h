#pragma once
// Shared base for every foe of rogue mode, from the plain ones up to the bosses: they cannot leave
// their room, and a death is reported to one-shot listeners.
#include <glm/vec2.hpp>

#include "core/ai.h"

class AIRogue : public AI {
 public:
  using EnemyDeathEventHandler = eng::Event<>;

  eng::Vec2 rogueRoomV2{0, 0};       // the room's left-edge point
  glm::ivec2 rogueRoomSize11{1, 1};  // the room's size in cells
  EnemyDeathEventHandler OnEnemyDeath;

  void LimitActionPointX() override;
  // The mode's rewards are handed out first by the enemies that give them; then the listeners hear.
  void Deathrattle() override;

 protected:
  void RaiseEnemyDeath();
};

// A rogue-mode thrower of the returning clacker.
class AISkeletonHead : public AIRogue {
 public:
  void ClackerVolleyBack() { PlayGround(); }
};
