#pragma once
// A boss made of a living liquid. He hops and shoots, rushes the player and, late in the fight,
// crosses the arena high up raining liquid; every drop that lands leaves a stinging puddle. At half
// health he hardens a shield of a fifth of his health and lobs liquid at the player, with a steeper
// arc the closer the player stands.
#include <array>

#include "bosses/boss_ai.h"
#include "core/detector_ray.h"
#include "core/unit_shield.h"

class GunnerVelocityDmg;
class Damager;
class SimpleObjectPooler;

// A drop of the liquid: where its ray first meets the floor it tells the boss (who puts a puddle
// there) and goes back to its pool.
class YellowTemperanceLiquid : public DetectorRay_Platforms {
 public:
  int type = 0;  // 0: a drop of the high pass, whose puddle carries the boss's liquid damage
  static inline eng::Event<eng::Vec2, int> onBomb;

  void DetectedGroundThen() override;
};

// The hardened skin: raised to a given worth, and breaking it knocks the boss out of what he does.
class YellowTemperanceShield : public UnitShield {
 public:
  void Active(int maxVal) override;
  void OnBroken() override;
};

class AIYellowTemperance : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/YellowTemperance";
  static constexpr int kBossNameId = 6;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 15.f;
  static constexpr float kShieldShare = 0.2f;

  eng::Ref<GunnerVelocityDmg> gunnerAttack;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<GunnerVelocityDmg> gunnerSpell;
  eng::Ref<Damager> moveAttackDamager;
  eng::Ref<SimpleObjectPooler> poolerJumpAttack;
  eng::Ref<SimpleObjectPooler> poolerSpell;
  eng::Ref<eng::Object> bombGo;
  int liquidDmg = 0;
  // The high pass: where it enters beyond the left edge, where it ends, where he lands.
  std::array<eng::Vec2, 3> jumpAttackTransform{eng::Vec2(-2.f, 10.f), eng::Vec2(27.f, 10.f),
                                               eng::Vec2(23.f, 4.f)};
  eng::Ref<YellowTemperanceShield> yellowTemperanceShield;

  AIYellowTemperance();

  void OnEnable() override;
  void OnDisable() override;

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Deathrattle() override;

  void OnBomb(eng::Vec2 v2, int type);
  // The lob's angle for a player dx away in x: steeper when closer.
  static int SpellAngle(float dx);

  void AnimAttack();
  void AnimJumpAttack();
  void AnimSpellEnter();
  void AnimSpell();
  void SpellExit() { PlayIdle(); }

  static void RegisterTemplates();

 private:
  void StepAttack();
  void StepJumpAttack();
  eng::Event<eng::Vec2, int>::Token bombToken_ = 0;
  bool listening_ = false;
};
