#pragma once
// Boss of the fifth story stage: a heavy leaper. It rotates through a leap that dives onto the
// player, a long forward bound, a fan thrown from the top of a jump that drops to the floor and
// sweeps across it, and a lash from the floor where a warning flashed at the player's feet. At half
// health it calls a chaser that hangs high above the player and strikes down every few seconds, and
// its leap turns into an ambush from beside the player.
#include <array>

#include "bosses/boss_ai.h"
#include "core/bullet.h"
#include "engine/render/sprite.h"

class Damager;
class DamagerTriggerKnockback;
class AIStrengthHanger;

// The thrown fan: falls to the floor, then skims along it for 27 units, whichever way the player
// stood, and is put away.
class AIStrengthFan : public Bullet {
 public:
  static constexpr float kSweep = 27.f;

  float moveSpeed = 12.f;
  eng::Vec2 traget0{0.f};
  eng::Ref<eng::Object> playerTransform;
  eng::Vec2 traget1{0.f};
  int step = -1;  // -1 idle, 0 dropping, 1 sweeping
  eng::Ref<Damager> damager;

  void OnCreate() override;
  void StartMove(eng::Vec2 p0, eng::Object* player, int dmg);
  void Update() override;
};

// A hit area that switches its object off a while after each activation (the rope).
class StrengthRope : public eng::Component {
 public:
  float dur = 0.6f;

  void OnEnable() override { left_ = dur; }
  void Update() override;

 private:
  float left_ = 0.f;
};

class AIStrength : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Strength";
  static constexpr int kBossNameId = 4;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr int kIntroLine = 30;

  eng::Ref<DamagerTriggerKnockback> attackDamager;
  std::array<eng::Vec2, 2> jumpAttackP{};
  eng::Template aiStrengthBullet;
  eng::Ref<AIStrengthFan> strengthFan;
  int jumpAttackDmg = 0;
  eng::Template jumpJumpGO;
  eng::Ref<eng::Object> rope;
  eng::SpritePtr artistic;
  std::array<eng::Vec2, 2> jumpJumpV2{};
  eng::Template AIStrengthHangerGO;
  eng::Ref<AIStrengthHanger> hanger;
  float midPx = 12.5f;

  AIStrength();

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void GetDamageDash() override;
  void BossIntroEnter() override;
  void Deathrattle() override;

  void AnimAttack1Move();
  void AnimAttack1Exit();
  void AnimMoveAttack();
  void AnimJumpAttackSummon();
  void AnimJumpJumpWarning();
  void AnimJumpJumpSummon();
  void AnimSpell();

  static void RegisterTemplates();

 private:
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void Land();
};

// The chaser: keeps to the player's x high above and strikes down, at once and then every 6 s.
class AIStrengthHanger : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/StrengthHanger";
  static constexpr float kStrikeCD = 6.f;

  eng::Ref<Damager> damager;

  void OnStart() override;
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
};
