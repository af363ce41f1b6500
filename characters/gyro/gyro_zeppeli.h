#pragma once
// Character 10 fights with a pair of steel balls instead of a spirit. Swings hurl a ball far ahead,
// air jumps toss one to hang nearby until a foe strays close; when neither is in hand the older
// one is recalled. The skill makes them spin golden for a time.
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
