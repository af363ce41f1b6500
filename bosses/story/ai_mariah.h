#pragma once
// Boss of story stage 16: a woman who fights with anything made of metal. She hops in to throw a
// homing knife, walks up to lay a floor trap, and leaves the arena at one end to come back high on
// the side away from the player with a thrown can. Below half health a bicycle follows each trap,
// a slow magnet closes the cycle and, every 25 s, a volley of sparks. Her traps go off when the
// player steps on one, also after she has fallen; the stage's wall switches charge whoever touches
// them.
#include <array>

#include "bosses/boss_ai.h"

class SimpleObjectPooler;

// A floor trap: the first touch by the player reports its spot and hides it until it is laid again.
class AIMariahTrap : public eng::Component {
 public:
  bool isTriggered = false;
  static inline eng::Event<eng::Vec2> onBomb;

  void OnEnable() override { isTriggered = false; }
  void OnTriggerEnter(eng::Collider& other) override;
};

// A switch on the stage: the first touch fixes a copy of `buffGo` to the player, then it is gone.
class AIMariahSwitch : public eng::Component {
 public:
  eng::Template buffGo;
  eng::AudioClip se;

  void OnTriggerEnter(eng::Collider& other) override;
};

class AIMariah : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Mariah";
  static constexpr int kBossNameId = 16;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 25.f;

  // Each pool stands where its objects start; the last object taken from each.
  eng::Ref<SimpleObjectPooler> poolerKnife, poolerCanned, poolerBicycle, poolerJumpJump, poolerSpell,
      poolerTrap;
  eng::Ref<eng::Object> knifeGo, cannedGo, bicycleGO, jumpJumpGO, spellGO, trapGo;
  int knifeDmg = 0, cannedDmg = 0, bicycleDmg = 0, spellDmg = 0, bombDmg = 0;
  bool attackDisLess5 = false;
  float midX = 12.5f;
  // Exits beyond the two ends (0, 3), high comebacks (1, 4) and where those land (2, 5).
  std::array<eng::Vec2, 6> jumpAttackP{};
  bool firstSpell = true;
  eng::AudioClip seBomb;
  eng::Ref<SimpleObjectPooler> effectBomb;
  eng::Ref<eng::Object> bombGo;

  AIMariah();

  void OnEnable() override;
  void OnDisable() override;
  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void OnBomb(eng::Vec2 v2);

  void AnimAttackFire();
  void AnimMoveAttack();
  void AnimJumpAttack();
  void AnimJumpAttackExit();
  void AnimBicycle();
  void AnimJumpJump();
  void AnimSpellFire();

  static void RegisterTemplates();

 private:
  // Takes one from the pool, starts it at the pool's spot homing on the player, and returns it.
  eng::Object* Throw(SimpleObjectPooler* pool, int speed, int damage);
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  eng::Event<eng::Vec2>::Token bombToken_ = 0;
  bool listening_ = false;
};
