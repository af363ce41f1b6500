#pragma once
// Boss of the third story stage, a creature of the sea whose shots slow whoever they hit. It lunges
// in two hops, runs off one edge of the arena to fly back across it high up while shooting
// downwards, and leaps to dive with an aimed spread. Below half health it moves faster, widens the
// spread to five shots and now and then drops on the middle of the arena from above.
#include <array>

#include "bosses/boss_ai.h"

class Damager;
class GunnerVelocityNova;
class NovaExecutor;

class AIDarkBlueMoon : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/DarkBlueMoon";
  static constexpr int kBossNameId = 3;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 25.f;
  static constexpr int kWideSpread = 5;

  float moveMult = 1.2f;
  eng::Ref<Damager> attackDamager;
  eng::Ref<GunnerVelocityNova> gunnerMoveAttack;
  eng::Ref<NovaExecutor> novaExecutor;
  std::array<eng::Vec2, 5> moveAttackV2{};
  bool moveToLeft = false;
  eng::Ref<GunnerVelocityNova> gunnerJumpAttack;
  eng::Ref<Damager> spellDamager;
  std::array<eng::Vec2, 2> spellV2{};

  AIDarkBlueMoon();

  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void AnimAttack();
  void AnimMoveAttack();
  void AnimMoveAttack1();
  void AnimJumpAttack();
  void AnimSpellEnd();

  static void RegisterTemplates();

 private:
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepSpell();
  void Land();
  // While it runs off the edge and flies back, the body lets the player through.
  void PassThrough(bool through);
};
