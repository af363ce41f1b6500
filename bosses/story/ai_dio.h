#pragma once
// Boss of story stage 19: a fast vampire who heals as he fights. He slides in dashes, drops from out
// of sight onto the player with a shockwave, throws knives and strikes close up. The first time his
// health falls below half the music turns and he stops time once for 5 s: the cloak flies, then he
// strikes the frozen player. Beaten, he flees off the screen instead of falling.
#include "bosses/boss_ai.h"
#include "engine/render/sprite.h"

class Damager;
class GunnerVelocity;
class GunnerVelocityDmg;
class SimpleObjectPooler;

class AIDio : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Dio";
  static constexpr int kBossNameId = 19;
  static constexpr float kHpMult = 1.f;
  static constexpr int kMoveSpeed = 15;
  static constexpr float kTimeStop = 5.f;
  static constexpr const char* kAwakeMusic = "覚醒する世界の闇";
  // His knife and the shockwave of his landings, thrown the same way in his last fight.
  static constexpr const char* kKnifePath = "Bullets/DioBossKnife";
  static constexpr const char* kShockwavePath = "Effects/DioBossShockwave";

  eng::Ref<Damager> damagerAttack;
  eng::Ref<Damager> moveAttackDamager;
  int moveAttackTimes = 0;
  eng::AudioClip jumpAttackSE;
  eng::Ref<SimpleObjectPooler> poolerJumpAttack;
  eng::Ref<eng::Object> jumpAttackGo;
  int jumpAttackGoDmg = 0;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  eng::Ref<GunnerVelocity> gunnerCloak;
  eng::SpritePtr artistic;
  eng::Ref<Damager> spellDamager;

  AIDio();

  void OnStart() override;
  void Upgrade() override;
  void GetDamageDash() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;

  void MoveAttackDash();
  void AnimAttackClear();
  void AnimMoveAttack();
  void AnimJumpJump();
  void AnimSpell();
  void AnimSpellThrow();
  void AnimSpellMove();

  static void RegisterTemplates();
  // A shockwave out of `pool`, at the pool's own point, carrying `damage`; null when none is left.
  static eng::Object* LandShockwave(SimpleObjectPooler* pool, int damage);

 private:
  void StartMoveAttack();
  void StartDrop();
  void StepAttack();
  void StepMoveAttack();
  void StepJumpAttack();
  void StepJumpJump();
  void StepSpell();
  void SoundHere(const eng::AudioClip& clip);
};
