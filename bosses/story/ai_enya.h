#pragma once
// The old summoner of story stage 9. She calls slow walkers up at the candles, hops about firing
// aimed bolts and strikes up close, while a cloud at the right edge shoots every few seconds from a
// low and a high point in turn. Under half health she casts once: the walls come alive, an eye
// turret wakes, every summoning calls twice the walkers and a ground eruption joins her moves.
#include <array>

#include "bosses/boss_ai.h"
#include "core/object_pooler.h"

class GunnerVelocity;
class GunnerVelocityDmg;
class GunnerSummon;
class Damager;
class FireRedHot;
namespace eng {
class Animator;
}

// The walkers' pool: never more walkers on the field than one summoning raises, so the crowd
// cannot outgrow what a fighter can clear. A summoning with the pool full raises only the missing.
class WalkerPool : public SimpleObjectPooler {
 public:
  size_t capacity = 4;
  eng::Object* AddOneObjectToThePool() override;
};

// The turret the spell wakes: it does nothing but fire at the player from its "Attack" clip.
class AIEye : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/EnyaEye";
  eng::Ref<GunnerVelocityDmg> gunnerEye;

  AIEye();
  void Upgrade() override;
  void StartWork();
  void StopWork();
  void AnimFire();
};

// A slow walker raised from a pool: it shuffles up to the player and strikes.
class AIZombie : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/EnyaZombie";
  eng::Ref<Damager> damager;

  void OnEnable() override;
  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
};

class AIEnya : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Enya";
  static constexpr int kBossNameId = 9;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kCloudPeriod = 3.f;

  eng::Ref<Damager> attackDamager;
  eng::Ref<GunnerVelocityDmg> gunnerMoveAttack;
  eng::Ref<GunnerSummon> gunnerSummon;
  std::array<eng::Vec2, 8> candleV2{};
  eng::Vec2 jumpJumpV2{30.f, 4.f};
  eng::Ref<FireRedHot> fireRedHot;
  eng::Ref<eng::Animator> tilemap;
  eng::Ref<AIEye> aIEye;
  eng::Ref<GunnerVelocity> gunnerCloud;
  eng::Wait wfs{kCloudPeriod};
  bool cloudDown = true;
  std::array<eng::Vec2, 2> cloudV2{};

  AIEnya();

  void OnStart() override;
  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  // One turn of the cloud: a shot from the next of its two points while she can act.
  void CloudShot();
  eng::Routine CloudOn();

  void AnimMoveAttack();
  void AnimJumpAttackSummon();
  void AnimJumpAttackSummon1();
  void AnimJumpJumpFire();
  void AnimSpellExit();

  static void RegisterTemplates();

 private:
  void SummonAt(int from, int to);
  void StepMoveAttack();
};
