#pragma once
// The returning clacker: flies out to a turning point, comes back to whoever threw it and is
// caught within a unit of him. A player's clacker is back in his hand then; a rogue-mode
// skeleton is told it came back. It is gone for good once its thrower is dead.
#include "core/bullet.h"

class Damager;
class Unit;

class ClackerVolley : public Bullet {
 public:
  static constexpr float kCatchDistance = 1.f;

  eng::Ref<Damager> damager;
  float moveSpeed[2] = {20.f, 20.f};  // outward, back
  eng::Ref<Unit> attacker;
  eng::Vec2 targetV2{0.f};
  int step = -1;  // -1 idle, 0 outward, 1 returning
  bool step1clear = false;

  void StartMove(Unit* _attacker, eng::Vec2 v2, int dmg, bool _step1clear);
  void Update() override;
};
