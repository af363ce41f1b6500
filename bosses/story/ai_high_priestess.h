#pragma once
// The mid-stage boss of the twelfth story stage, met on the way rather than at its end. She hides
// under the floor and comes up around the player, each time half a second after a warning picture
// marks the spot: a shot from 10 right of the player, a dive from above, a ground shot from far
// behind and a rush along the floor. She carries her health bar on her body, wakes when the player
// walks into her own trigger and, dying, opens the gate to the stage's second arena.
#include <string>

#include "bosses/boss_ai.h"
#include "engine/render/sprite.h"

class UISliderBody;
class GunnerVelocityDmg;
class Damager;
class Gate;

class AIHighPriestess : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HighPriestess";
  static constexpr float kHpMult = 0.3f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kWarningFor = 0.5f;  // how long a warning shows before she comes
  // Where she comes up, from the player (x) and from her home line (y).
  static constexpr float kAttackDX = 10.f;
  static constexpr float kDiveDX = 5.f, kDiveDY = 6.f, kDiveDrop = 12.f;
  static constexpr float kGroundShotDX = -8.f, kGroundShotDY = 5.f, kGroundGunDX = -10.f;
  static constexpr float kRushDX = -8.f;
  static constexpr int kRushPast = 5;

  eng::Ref<UISliderBody> uiSliderBody;
  eng::SpritePtr artistic;
  eng::Ref<GunnerVelocityDmg> gunnerAttack;
  eng::Ref<Damager> moveAttackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<Damager> jumpJumpDamager;
  eng::Vec2 outP{-3.f, 0.f};
  eng::Vec2 moveV2{0.f, 0.f};
  eng::Ref<Gate> gate;
  std::string gateName = "Gate";  // map link, resolved at start

  AIHighPriestess();

  void OnStart() override;
  void Upgrade() override;
  void GetDamageDash() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;

  // Wakes her at once, with no intro wait.
  void Intro();

  void AnimMoveOutP();
  void AnimAttackWarning();
  void AnimAttackMove();
  void AnimAttackFire();
  void AnimMoveAttackWarning();
  void AnimMoveAttackMove();
  void AnimMoveAttackMove1();
  void AnimJumpAttackWarning();
  void AnimJumpAttackMove();
  void AnimJumpAttack();
  void AnimJumpJumpWarning();
  void AnimJumpJumpMove();
  void AnimJumpJumpMove1();

  // Where she may come up and move: her home stretch of the floor.
  float MinX() const { return initPosition.x - 19.f; }
  float MaxX() const { return initPosition.x + 4.f; }

  static void RegisterTemplates();

 private:
  void Warning(eng::Vec2 at) const;
  // Sets moveV2 (x kept inside her stretch) and shows the warning there.
  void MarkNext(eng::Vec2 target);
  void ComeUp();
  float ClampX(float x) const;
};

// The area on her stretch of floor that wakes her the first time the player walks in.
class AIHighPriestessTrigger : public eng::Component {
 public:
  eng::Ref<AIHighPriestess> aIHighPriestess;
  bool alreadyTriggered = false;
  std::string bossName = "HighPriestess";  // map link, resolved at start

  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
