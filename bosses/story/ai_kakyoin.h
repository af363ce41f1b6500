#pragma once
// Boss of the first story stage after the fire one: a marksman. He shoots straight, closes in with
// short hops that shoot from the air, leaps over the player, and drops emerald turrets that keep
// firing on their own. Below half health a spray of shots joins the round every twenty seconds.
#include "bosses/boss_ai.h"

class GunnerVelocityDmg;
class SimpleObjectPooler;

class AIKakyoin : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Kakyoin";
  static constexpr int kBossNameId = 1;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 20.f;
  // The spray's angles: whole degrees from kSprayLow to kSprayHigh.
  static constexpr int kSprayLow = -1, kSprayHigh = 4;

  eng::Ref<GunnerVelocityDmg> gunnerBullet;
  eng::Ref<SimpleObjectPooler> pollerEmerald;
  eng::Ref<SimpleObjectPooler> pollerBullet;
  int jumpJumpDmg = 5;
  eng::Ref<eng::Object> go;

  AIKakyoin();

  void Upgrade() override;
  void GetDamageAnim() override { OraOraReaction(); }
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  void AnimFire();
  void AnimSpell();
  void AnimJumpJump();

  static void RegisterTemplates();

 private:
  void StepMoveAttack();
  void StepJumpAttack();
  void StepJumpJump();
  void Fire(int angle);
};
