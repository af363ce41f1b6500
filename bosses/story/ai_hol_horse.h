#pragma once
// The two-boss stage: a gunman and his partner, a spirit that lives in reflections. The gunman
// shoots from the ground, on the run, from the air and in a rising volley; a marksman's nest above
// the arena adds shots from overhead and makes his downward shots bounce back up off the floor.
// The partner sleeps until the gunman is nearly beaten, then hovers over the player and stabs the
// floor below. The gunman never dies where he stands: knocked flat, he gets up and runs off. The
// stage is won when both are down, in either order.
#include <array>

#include "bosses/boss_ai.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

class GunnerVelocityDmg;
class Damager;
class SimpleObjectPooler;
class UISliderBody;
class AIHangedMan;

// Marks a shot the nest turns into a ricochet when it reaches the floor.
class AIHolHorseBullet : public eng::Component {};

// The nest: shots from above at the player, and ricochets (with flying debris) of marked shots
// that enter its strip along the floor.
class AIHolHorseGunner : public eng::Component {
 public:
  static constexpr const char* kTemplatePath = "Props/HolHorseGunner";

  eng::AudioClip se;
  eng::Ref<GunnerVelocityDmg> gunnerMoveAttack;
  std::array<eng::Ref<GunnerVelocityDmg>, 2> gunnerJumpJump;
  eng::Ref<SimpleObjectPooler> objectPooler;
  std::array<eng::SpritePtr, 4> sprites;
  eng::Ref<eng::Object> go;

  void InitMoveAttackDmg(int i);
  void InitJumpJumpDmg(int i);
  void Fire(eng::Transform* player);
  void OnTriggerEnter(eng::Collider& c) override;
};

class AIHolHorse : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HolHorse";
  static constexpr int kBossNameId = 7;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;

  eng::SpritePtr artistic;
  eng::Ref<GunnerVelocityDmg> gunnerAttack;
  eng::Ref<GunnerVelocityDmg> gunnerMoveAttack;
  eng::Ref<GunnerVelocityDmg> gunnerJumpAttack;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  eng::Ref<AIHolHorseGunner> aIHolHorseGunner;
  int jumpJumpCounter = 0;
  bool moveToP0 = false;
  float disX = 0.f;
  float midPoint = 12.5f;
  std::array<eng::Vec2, 2> edgePoint{eng::Vec2(2.f, 4.f), eng::Vec2(23.f, 4.f)};
  std::array<float, 2> edgePointX{0.f, 25.f};
  eng::Template hangedManGO;
  eng::Ref<AIHangedMan> hangedMan;

  AIHolHorse();

  void OnStart() override;
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void GetDamageAnim() override { OraOraReaction(); }
  void BossIntroEnter() override;
  void Deathrattle() override;
  void Victory() override;

  void AnimIntro();
  void AnimAttackFire();
  void AnimMoveAttackFire();
  void AnimMoveAttackFire1();
  void AnimJumpAttack();
  void AnimJumpJump();

  // An action sound of bossSE on the effects channel, at him.
  void PlaySEAt(int index);

  static void RegisterTemplates();

 private:
  void DecideAttack();
  void DecideMoveAttack();
  void DecideJumpAttack();
  void DecideJumpJump();
  void StepJumpAttack();
  void StepJumpJump();
  void ShootNow(void (AIHolHorse::*play)());
};

class AIHangedMan : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HangedMan";
  static constexpr float kHpMult = 0.15f;
  static constexpr float kWakeShare = 0.2f;
  static constexpr float kSecondLineDelay = 5.f;
  static constexpr float kPointReach = 1.5f;

  eng::Ref<UISliderBody> uiSliderBody;
  eng::Ref<Damager> damagerAttack;
  eng::Ref<eng::Object> sword;
  std::array<eng::Vec2, 7> movePoints{eng::Vec2(1.f, 10.f), eng::Vec2(4.f, 10.f), eng::Vec2(7.f, 10.f),
                                      eng::Vec2(12.f, 5.f), eng::Vec2(15.f, 5.f), eng::Vec2(20.f, 10.f),
                                      eng::Vec2(23.f, 10.f)};
  std::array<eng::Vec2, 7> swordPoints{eng::Vec2(1.f, 4.f),  eng::Vec2(4.f, 4.f),  eng::Vec2(7.f, 4.f),
                                       eng::Vec2(12.f, 4.f), eng::Vec2(15.f, 4.f), eng::Vec2(20.f, 4.f),
                                       eng::Vec2(23.f, 4.f)};
  eng::Ref<AIHolHorse> holHorse;
  int playerPoint = 0;
  int currentPoint = -1;
  int doubleKill = 0;

  AIHangedMan();

  void Init(AIHolHorse* _holHorse);
  void OnHPChanged(float _CurrentHP, float _MaximumHP);
  eng::Routine BossSE1();
  void DoubleKill();

  void OnDestroy() override;
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void Deathrattle() override;

  void AnimAttack();

 private:
  eng::Event<float, float>::Token hpToken_ = 0;
};
