#pragma once
// The end boss of the twelfth story stage: a giant face that fills the second arena and never
// moves. Its pupils follow the player across three thirds of the arena; it attacks with its mouth
// and eyes, each move marked by a warning picture: a shot from the mouth, a volley falling from a
// row of points above, a shot aimed at the player and a whirlpool that throws shots up from the
// mouth. It has only 12 health and cannot be struck itself: the player breaks its teeth, each of
// which takes 1 from it.
#include <array>
#include <string>
#include <vector>

#include "bosses/boss_ai.h"
#include "engine/render/sprite.h"

class GunnerVelocityDmg;

class AIHighPriestess1 : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HighPriestess1";
  static constexpr int kBossNameId = 12;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMaxHp = 12;
  static constexpr float kWarningFor = 0.5f;
  static constexpr float kPupilSpeed = 1.f;  // units per second
  static constexpr float kEdgeX = 4.5f;      // the thirds of the arena, from the face's middle

  eng::SpritePtr artistic;
  eng::Ref<GunnerVelocityDmg> attackGunner;
  eng::Ref<eng::Object> attackArtP;
  eng::Ref<eng::Object> moveAttackShootPoint;
  std::vector<eng::Ref<eng::Object>> moveAttackPoints;
  eng::Ref<GunnerVelocityDmg> moveAttackGunner;
  eng::Ref<GunnerVelocityDmg> jumpAttackGunner;
  eng::Ref<eng::Object> jumpAttackArtP;
  eng::Ref<GunnerVelocityDmg> jumpJumpGunner;
  eng::Ref<eng::Object> jumpJumpArtP;
  eng::Ref<eng::Animator> eye;
  eng::Ref<eng::Animator> mouth;
  eng::Ref<eng::Object> eddy;
  eng::Ref<eng::Object> MapColliderV;
  std::array<eng::Ref<eng::Object>, 2> eyeTransforms{};
  std::array<eng::Vec2, 6> eyesV2{};
  std::array<float, 2> edgeX{};

  AIHighPriestess1();

  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void EyeInit();
  void Eye();

  void AnimAttackFire();
  void AnimAttack1();
  void AnimMoveAttackShoot();
  void AnimMoveAttack1();
  void AnimJumpAttackShoot();
  void AnimJumpAttack1();
  void AnimJumpJumpFire();
  void AnimJumpJump1();

  static void RegisterTemplates();

 private:
  void Warning(const eng::Object* at) const;
  static void Trigger(eng::Animator* a, const char* name);
};

// One of the face's teeth: a unit of its own that takes 1 from the face when it breaks. Its look
// follows its health.
class AIHighPriestess1Tooth : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/HighPriestess1Tooth";
  static constexpr float kHpMult = 0.5f;

  eng::Ref<AI> HighPriestess;
  std::string faceName = "HighPriestess1";  // map link, resolved at start

  void OnStart() override;
  void Upgrade() override;
  // Not breakable while the face sleeps: its waking refills it, and the point would be lost.
  bool Damageable(eng::Vec2 attackerPos, int damage) override;
  void GetDamageAnim() override;
  void Deathrattle() override;
};
