#pragma once
// Boss of story stage 14: a possessed sword. It swings (sometimes twice), vanishes and reappears at
// the player's side, hops and dives; below half health it adds a backward hop into a long dash and
// a spell that drops it on the player with four ground blasts. It keeps fighting after the player
// falls, and no finisher knocks it about.
#include <array>

#include "bosses/boss_ai.h"

class Damager;
class DamagerTriggerKnockback;
class GunnerVelocityDmg;

class AIAnubis : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Anubis";
  static constexpr int kBossNameId = 14;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 25.f;
  static constexpr float kSecondSwingReach = 3.f;
  static constexpr float kRiseHeight = 15.f;

  eng::Ref<Damager> attackDamager;
  int atkTimes = 0;
  eng::Ref<DamagerTriggerKnockback> moveAttackDamager;
  eng::Ref<Damager> jumpAttackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  eng::Ref<DamagerTriggerKnockback> jumpJumpDamager;
  eng::Ref<Damager> spellDamager;
  std::array<eng::Vec2, 4> spellEffectV2{};
  eng::Vec2 outP{12.5f, 20.f};

  AIAnubis();

  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void AnimAttack();
  void AnimAttackFire();
  void AnimMoveAttackOut();
  void AnimMoveAttackIn();
  void AnimMoveAttackAudio();
  void AnimJumpJumpFire();
  void AnimJumpJumpDash();

  static void RegisterTemplates();

 private:
  void PlaySwing();
  void SoundHere(int se);  // a clip of bossSE on the effects channel, at the boss
  void StepAttack();
  void StepJumpAttack();
  void StepJumpJump();
  void StepSpell();
};
