#pragma once
// Boss of the opening story stage, who fights with fire. He rotates through a fireball, a rushing
// melee move and two leaps (one dives at the player, one drops a candle that homes in). Once he is
// under half health he also casts: three ankh volleys, each from the other side, then a slam that
// makes the middle of the floor erupt.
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
