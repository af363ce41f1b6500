#pragma once
// Boss of story stage 15: the swordsman taken over by the possessed blade. He guards his front while
// he charges, chains a combo, hops and dives with a shot; below half health he adds two vanishing
// dashes and a spell that brings him back beside the player to shoot both ways.
#include "bosses/boss_ai.h"

class Damager;
class DamagerTriggerKnockback;
class GunnerVelocityDmg;

class AIAnubisPolnareff : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/AnubisPolnareff";
  static constexpr int kBossNameId = 15;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 25.f;

  eng::Ref<Damager> attackDamager;
  eng::Ref<Damager> damagerAttack1;
  bool moveAttackFirst = false;
  eng::Ref<Damager> jumpAttackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<Damager> jumpJumpDamager;
  int jumpJumpCount = 0;
  eng::Vec2 jumpJumpV2{27.f, 4.f};
  eng::Ref<DamagerTriggerKnockback> spellDamager;
  eng::Vec2 outP{12.5f, 25.f};

  AIAnubisPolnareff();

  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerPos, int damage) override;
  void GetDamageAnim() override { OraOraReaction(); }
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  void AnimMoveOut();
  void AnimAttackFire();
  void AnimAttack1Clear();
  void AnimMoveAttack();
  void AnimJumpAttackFire();
  void AnimJumpJumpIn();
  void AnimJumpJumpMove();
  void AnimSpellIn();
  void AnimSpellFire();

  static void RegisterTemplates();

 private:
  void StartMoveAttack();
  void StartJumpAttack();
  void Face();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepJumpJump();
};
