#pragma once
// Boss of story stage 17, a bird of ice that never touches the ground. Each move drops it at a
// fixed point, usually past the arena's edge, and it flies straight across while its clips fire:
// a high aimed shot, a swoop that stops to spit slowing ice, a long dive with its own slowing
// shot. Below half health it freezes the stage over once and adds a low pass that drops three
// icicles, one in each third of the floor.
#include <array>
#include <vector>

#include "bosses/boss_ai.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

class GunnerVelocityDmg;
class GunnerVelocityNova;
class GunnerPosition;
class NovaExecutor;
class SimpleObjectPooler;

class AIPetShop : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/PetShop";
  static constexpr int kBossNameId = 17;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kArenaMiddleX = 12.5f;
  static constexpr float kCloseX = 5.f;  // nearer than this the move attack's ice goes at its angle
  static constexpr float kDropY = 3.5f;

  eng::Ref<GunnerVelocityDmg> gunnerAttack;
  eng::SpritePtr attackArtistic;
  eng::Ref<GunnerPosition> gunnerEffect;
  eng::Ref<GunnerVelocityNova> gunnerBullet;
  eng::Ref<GunnerVelocityNova> gunnerBulletAngle;
  eng::Ref<NovaExecutor> novaExecutor;
  std::vector<eng::Ref<eng::Object>> moveAttackShootPoint;
  eng::Vec2 jumpAttackGunnerV2{0.f, 0.f};
  eng::SpritePtr jumpJumpArtistic;
  std::array<eng::Vec2, 3> jumpJumpGunnerV2{};
  eng::Ref<SimpleObjectPooler> jumpJumpPooler;
  eng::Ref<eng::Object> jumpJumpGO;
  int jumpJumpDmg = 0;
  eng::Template spellTilemap;

  // Flight points.
  std::array<eng::Vec2, 3> attackV2{};    // entry, end, where the attack's picture shows
  std::array<eng::Vec2, 6> moveAttack{};  // entry, stop, exit: player to the right, then to the left
  std::array<eng::Vec2, 3> points{};      // the three of the move attack under way
  std::array<eng::Vec2, 3> jumpAttackV2{};
  std::array<eng::Vec2, 2> jumpJumpV2{};  // entry, end
  std::array<eng::Vec2, 3> spellV2{};     // entry, the middle, exit

  AIPetShop();

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Deathrattle() override;

  void AnimAttackSE();
  void AnimAttackFire();
  void AnimMoveAttack(int i);
  void AnimMoveAttackFire(int i);
  void AnimMoveAttackExit();
  void AnimJumpAttack();
  void AnimJumpAttackFire();
  void AnimJumpJumpArt();
  void AnimJumpJumpFire();
  void AnimSpell();

  static void RegisterTemplates();

 private:
  // Drops the boss at a move's entry point and sends it flying to `to`.
  void EnterAndFly(eng::Vec2 entry, eng::Vec2 to, int step, Action action);
  void Arrive();  // a flight's last leg is over: no action, hovering
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepSpell();
  void StepIntro();
  eng::Object* ShootPoint(int i) const;
};
