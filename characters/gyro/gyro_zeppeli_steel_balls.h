#pragma once
// One of character 10's steel balls: thrown out straight or to a hover point, it grinds on the
// first foe it touches for its attack clip, then flies back to his hand.
#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

class Damager;
class GyroZeppeli;

enum class IronBallState {
  Idle = 0,
  FlyingOut = 1,
  Attacking = 2,
  Returning = 3,
  JumpJumpFlyingOut = 4,
  JumpJumpStay = 5,
  JumpJumpToAttack = 6,
};

class GyroZeppeliSteelBalls : public eng::Component {
 public:
  static constexpr float kTouchRadius = 0.5f;
  static constexpr float kSenseRadius = 3.f;  // while hovering
  static constexpr float kCaughtDistance = 1.f;
  static constexpr float kArtShow = 0.5f;

  IronBallState CurrentState = IronBallState::Idle;
  std::vector<eng::Ref<Damager>> damager;  // the throw, the grind
  float flySpeed = 22.f;
  eng::Vec2 flyV2{0.f, 0.f};
  float ThrowTime = 0.f;
  float attackSpeed = 4.f;
  eng::Ref<eng::Object> targetEnemy;
  float returnSpeed = 33.f;
  eng::SpritePtr artistic;
  eng::Ref<eng::Collider> hitCollider;
  std::uint32_t Layers = 0;
  eng::Ref<GyroZeppeli> gyroZeppeli;
  eng::Ref<eng::Object> playerTransform;
  int ballIndex = 0;
  eng::Ref<eng::Animator> SteelBallAnim;
  eng::Ref<eng::Animator> anim;  // the spin look

  GyroZeppeliSteelBalls();

  void Init(GyroZeppeli* owner, eng::Object* player, int index);
  void Attack(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin);
  void JumpJump(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin);
  void ForceReturn();
  void SwitchToReturn();
  bool CanThrow() const { return CurrentState == IronBallState::Idle; }
  bool IsThrown() const { return CurrentState != IronBallState::Idle; }

  void Update() override;

  // Animation events.
  void AnimAttackClear();
  void AnimAttackExit();
  void AnimJumpJumpArt();
  void AnimJumpJumpExit();

 private:
  void Throw(eng::Vec2 from, eng::Vec2 to, int dmg, bool goldenSpin, IronBallState state);
  void PlayBoth(const char* state);
  // Moves at most speed x frame time toward p, landing exactly on it when closer.
  void MoveToward(eng::Vec2 p, float speed);
  eng::Vec2 Here() const;
  bool TouchSomething();
  bool TargetLost() const;
  eng::Vec2 TargetPoint() const;
};
