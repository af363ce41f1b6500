#pragma once
// Boss of the sixth story stage: a doll that stands still until it is first hurt, then backs off
// the right edge and comes back in the place of its puppet. From then on it hops in to strike,
// leaps and dives, and hops back to charge. Under 80 % health it goes to the middle and throws four
// bottles that leave slippery oil where they land; under half it strikes every puddle at once, once.
#include <array>

#include "bosses/boss_ai.h"
#include "core/detector_ray.h"

class Damager;
class GunnerVelocityDmg;
class SimpleObjectPooler;
class UpheavalExecutor;

// A thrown bottle: breaks where its path first meets a platform and reports the spot.
class AIEbonyDevilBottle : public DetectorRay_Platforms {
 public:
  void DetectedGroundThen() override;
};

// Marks a puddle of oil, so that the spell finds every puddle on the stage.
class AIEbonyDevilOil : public eng::Component {};

class AIEbonyDevil : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/EbonyDevil";
  static constexpr int kBossNameId = 5;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 10.f;
  static constexpr int kIntroLine = 35;
  static constexpr int kThrows = 4;

  eng::Ref<eng::Object> puppet;
  eng::Ref<Damager> attackDamager;
  eng::Ref<Damager> moveAttackDamager;
  eng::Ref<Damager> jumpAttackDamager;
  eng::Ref<GunnerVelocityDmg> jumpJumpGunner;
  eng::Vec2 midV2{12.5f, 4.f};
  int jumpJumpTimes = 0;
  eng::Ref<SimpleObjectPooler> spellPooler;
  float midPX = 12.5f;
  std::array<eng::Vec2, 2> sideP{eng::Vec2(-5.f, 4.f), eng::Vec2(30.f, 4.f)};
  static inline eng::Event<eng::Vec2> onLanded;
  eng::Template oilGo;
  eng::Ref<UpheavalExecutor> upheavalExecutor;
  eng::Ref<eng::Object> oil;

  AIEbonyDevil();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Upgrade() override;
  void GetDamageAnim() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  void Landed(eng::Vec2 v2);

  void AnimJumpJumpLookAt();
  void AnimJumpJumpFire();
  void AnimJumpJumpExit();

  static void RegisterTemplates();

 private:
  // The spell backs away from the middle while facing it: the side to face and the offset's sign.
  float FaceMiddle();
  void StartSpell();
  void StrikeEveryPuddle();
  void StepMove();
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepSpell();
  void Land();
  eng::Event<eng::Vec2>::Token landedToken_ = 0;
  bool listening_ = false;
};
