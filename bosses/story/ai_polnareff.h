#pragma once
// Boss of the second story stage, a swordsman. He alternates a dash behind a raised guard, which
// turns away blows from the side he faces, with a leap that carries a slash through the air, and
// cuts at a player who comes close, at most once every two seconds. At half health he leaps out
// of the arena once and rains a volley of blades across it from high up.
#include <array>

#include "bosses/boss_ai.h"

class Damager;
class GunnerVelocityDmg;

class AIPolnareff : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Polnareff";
  static constexpr int kBossNameId = 2;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 2.f;
  static constexpr float kCloseRange = 3.5f;

  eng::Ref<Damager> attackDamager;
  eng::Ref<Damager> jumpAttackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerSpell;
  std::array<eng::Vec2, 3> spellPoint{};
  bool MAorJA = true;

  AIPolnareff();

  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  void GetDamageAnim() override { OraOraReaction(); }
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  void AnimAttack();
  void AnimMoveAttack();
  void AnimSpellMove();
  void AnimSpell_1();
  void AnimSpellFire(int i);

  static void RegisterTemplates();

 private:
  void StepMoveAttack();
  void StepJumpAttack();
  void StepSpell();
};
