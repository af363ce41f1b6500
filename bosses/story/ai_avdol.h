#pragma once
// The fire user of the first story stage: a fire-ball shot, a charging move-attack and two jumps
// in turn (a dive and a hop that leaves a homing candle); below half health a spell route with three
// ankh volleys from alternating sides, ending in a slam and a ground eruption at the middle.
#include <array>

#include "bosses/boss_ai.h"

class GunnerVelocityDmg;
class Damager;
class SimpleObjectPooler;
class FireRedHot;

class AIAvdol : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Avdol";
  static constexpr int kBossNameId = 0;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 20.f;

  eng::Ref<GunnerVelocityDmg> gunnerFireBall;
  eng::Ref<Damager> moveAttackDamager;
  eng::Ref<Damager> jumpAttackDamager;
  eng::Ref<SimpleObjectPooler> fireCandlePooler;
  int jumpJumpDmg = 0;
  eng::Ref<GunnerVelocityDmg> gunnerFireAnkh;
  eng::Ref<FireRedHot> fireRedHot;
  std::array<eng::Vec2, 7> spellV2{};
  int spellTimes = 0;
  bool moveToLeft = false;
  bool JRorJJ = true;
  eng::Ref<eng::Object> josGO;

  AIAvdol();

  void Upgrade() override;
  void GetDamageAnim() override { OraOraReaction(); }
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  void AnimAttack();
  void AnimSpell();
  void AnimSpellAttack();
  void AnimSpellEnd();
  void AnimSpellFire();

  static void RegisterTemplates();

 private:
  void StepJumpAttack();
  void StepJumpJump();
  void StepSpell();
};
