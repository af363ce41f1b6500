#pragma once
// Boss of story stage 18: a vampire's servant who swallows himself into a void and strikes from where
// nobody can reach him. He walks up, punches, rises from under the floor beneath the player and
// charges with a hop over; while vanished every hit is refused. At half health he sweeps the whole
// arena once along a hidden path at full speed, breaking its six bricks one after another, and then
// adds a dive onto the player. He heals a little every second.
#include <array>

#include "bosses/boss_ai.h"
#include "engine/render/sprite.h"

class Damager;

class AIVanillaIce : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/VanillaIce";
  static constexpr int kBossNameId = 18;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kVoidSpeed = 22.f;  // between the vanish and the return
  static constexpr int kBricks = 6;
  // The choices of the decision.
  static constexpr int kAttack = 0, kCharge = 1, kAscent = 2, kDive = 3, kRoute = 4;

  eng::Ref<Damager> attackDamager;
  eng::Ref<Damager> spellDamager;
  eng::SpritePtr jumpAttackArtistic;
  eng::SpritePtr spellArtistic;
  std::array<eng::Ref<eng::Object>, kBricks> brick{};
  int curBrick = 0;
  bool moveAttackOrJumpAttack = false;
  std::array<eng::Vec2, 10> spellPoint{};
  std::array<eng::Vec2, kBricks> brickV2{};

  AIVanillaIce();

  void OnStart() override;
  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerPos, int damage) override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Deathrattle() override;

  void BrickFalse(int i);

  void AnimInvulnerableTrue();
  void AnimInvulnerableFalse();
  void AnimMove1();
  void AnimMove2();
  void AnimMoveAttack();

  static void RegisterTemplates();

 private:
  void StartChoice();
  void Toggle();
  void StepIntro();
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepJumpJump();
  void StepSpell();
  // Breaks brick i when it is the next one and he is at it.
  void TryBrick(int i);
};
