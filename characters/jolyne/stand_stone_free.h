#pragma once
// Character 6's spirit: short blows from three hit areas and a string whose tip is the fourth,
// stretched out to its full width and wound back by its clips.
#include <vector>

#include "characters/player_stand.h"
#include "engine/render/sprite_renderer.h"

class Damager;
class CriticalStrike;

class StandStoneFree : public PlayerStand {
 public:
  static constexpr int kDamagers = 4;
  static constexpr int kTip = 1;  // the hit area that rides on the string's end
  static constexpr float kMinWidth = 1.f;
  static constexpr float kMaxWidth = 20.f;
  static constexpr float kCritChance = 0.35f;
  static constexpr float kCritMult = 1.5f;

  std::vector<eng::Ref<Damager>> damager;
  eng::Ref<eng::SpriteRenderer> moveAttackSprite;
  float moveAttackWidth = 4.f;
  float cdTime1 = 0.1f;  // stretching out
  float cdTime = 0.25f;  // winding back
  eng::Ref<CriticalStrike> criticalStrike;

  StandStoneFree();

  void SetDmg(float atk);
  void SetMoveAttackWidth(int width) { moveAttackWidth = static_cast<float>(width); }

  void AnimMoveAttackFire();
  void AnimMoveAttackBack();
  void AnimClearIgnoreList();

  eng::Routine MoveAttackFire();
  eng::Routine MoveAttackBack();

 private:
  void SetStringWidth(float width);
  void SetTipAt(float width);
  eng::RoutineHandle stringRoutine_;
};
