#pragma once
// Character 10: no spirit, two steel balls. An attack throws a free ball straight ahead, a double
// jump throws one a short way to hover and dive at whatever comes near; with both out, a throw
// calls the older one back. His skill gives the balls a golden spin for a while.
#include <vector>

#include "characters/player_control.h"
#include "engine/render/sprite.h"

class GyroZeppeliSteelBalls;
class GunnerVelocity;
class PlayerCD;

class GyroZeppeli : public PlayerControl {
 public:
  static constexpr int kCharacterID = 10;
  static constexpr int kBallIcon = 18;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr float kThrowReach = 12.f;
  static constexpr float kHoverReach = 6.f;
  // Slot pictures by what the ball is doing.
  static constexpr size_t kIconInHand = 0, kIconThrown = 1, kIconGolden = 2;

  float dur = 10.f;
  eng::Template SteelBallGO;
  eng::Ref<eng::Object> attackTransform;
  int clackerVolleyDmg = 0;
  bool goldenSpin = false;
  eng::Ref<GyroZeppeliSteelBalls> SteelBall0;
  eng::Ref<GyroZeppeliSteelBalls> SteelBall1;
  std::vector<eng::SpritePtr> playerCdIcon;
  eng::Ref<PlayerCD> playercdBalls0;
  eng::Ref<PlayerCD> playercdBalls1;
  eng::Ref<GunnerVelocity> gunnerVictory;

  GyroZeppeli();

  void Upgrade() override;
  void Attack() override;
  void CharSkill() override;
  void SetAtkRelational(float atk) override;

  void InitSteelBalls();
  void InitSteelBallsUI();
  void HandleAttackInput(int type);
  GyroZeppeliSteelBalls* GetFirstIdleBall();
  GyroZeppeliSteelBalls* GetFirstThrownBall();
  void UpdateBallUI();
  eng::Routine SetSpell();

  // Animation events.
  void AnimFire();
  void AnimJumpJump();
  void AnimSpell();
  void AnimVictory();

  static void RegisterTemplate();

 private:
  void ShowBall(PlayerCD* slot, const GyroZeppeliSteelBalls* ball);
};
