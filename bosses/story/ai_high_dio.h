#pragma once
// Boss of the last story stage: the vampire again, stronger, in three phases. He appears beside the
// player to strike (once, twice, three times as the fight goes on), leaps back and shoots twice from
// the air, charges to the arena's far side and vanishes to fall on the player with a shockwave. From
// three quarters of his health the music turns and he stops time every 20 s to throw a knife volley;
// at half he leaps high and crushes down on the player, and the time-stop wait starts over.
#include <array>
#include <vector>

#include "bosses/boss_ai.h"

class Damager;
class GunnerVelocity;
class GunnerVelocityDmg;
class SimpleObjectPooler;

class AIHighDio : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HighDio";
  static constexpr int kBossNameId = 20;
  static constexpr float kHpMult = 1.2f;
  static constexpr int kMoveSpeed = 15;
  static constexpr float kSpellGate = 20.f;
  static constexpr float kTimeStop = 5.f;
  static constexpr const char* kLastMusic = "最終決戦";

  eng::Ref<GunnerVelocity> gunnerIntro;
  int attackTimes = 0;
  eng::Ref<Damager> attackDamager;
  eng::Ref<Damager> moveAttackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerMoveAttack;
  std::array<eng::Vec2, 3> moveAttackPoints{};
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack1;
  int jumpAttackTimes = 0;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  eng::AudioClip jumpJumpSE;
  eng::Ref<SimpleObjectPooler> poolerJumpJump;
  eng::Ref<eng::Object> jumpJumpGo;
  int jumpJumpGoDmg = 0;
  eng::Ref<GunnerVelocityDmg> gunnerSpell;
  std::vector<eng::Ref<eng::Object>> knifeGun;
  int spellSE = 0;
  eng::Ref<Damager> spell1Damager;
  eng::Vec2 outP{0, 0};

  AIHighDio();

  void OnStart() override;
  void Upgrade() override;
  void GetDamageDash() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void AnimMoveOut();
  void AnimIntro();
  void AnimAttackMove();
  void AnimAttackExit();
  void AnimClearIgnoreList();
  void AnimMoveAttackFire();
  void AnimMoveAttackMove();
  void AnimJumpAttackShoot();
  void AnimJumpAttackJump();
  void AnimJumpJumpMove();
  void AnimJumpJumpSlam();
  void AnimSpellMap();
  void AnimSpellSE();
  void AnimSpellFire();
  void AnimSpell1Exit();
  void AnimSlam();

  static void RegisterTemplates();

 private:
  eng::Vec2 FarEnd() const;  // the charge's goal: the end of the arena away from where he stands
  void StepMoveAttack();
  void StepJumpAttack();
  void StepJumpJump();
  void StepSpell();
};
