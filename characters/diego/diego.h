#pragma once
// Character 8. Two forms picked as a facet before the stage: a creature that rolls, snatches a foe
// out of the air and sends crawlers along the ground; or a spirit form whose spirit fights beside
// him and whose skill stops time. Both throw barrels that spill oil and fire balls that light it.
#include <vector>

#include "characters/player_control.h"
#include "engine/anim/state_behaviour.h"

class Damager;
class SimpleObjectPooler;
class BleedingExecutor;
class OilExecutor;
class GunnerVelocityDmg;
class DiegoFlameGroup;

class Diego : public PlayerControl {
 public:
  static constexpr int kCharacterID = 8;
  static constexpr int kCrawlerSlot = 11;  // its candidate 0 gives the creature a second air jump
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr eng::Vec2 kSpellBoxSize{4.f, 3.5f};
  static constexpr float kGrabStun = 2.7f;
  static constexpr float kGrabShakeDuration = 1.3f;
  static constexpr float kGrabShakeStrength = 0.2f;
  static constexpr float kRollEvasion = 0.4f;
  static constexpr int kAttackMoveSpeed = 3;

  std::vector<eng::Ref<Damager>> damagers;   // creature form; [4] is the air grab
  std::vector<eng::Ref<Damager>> damagers1;  // spirit form's spirit
  int facetsSelect = 0;
  Clips attackSE;  // [0..2] the spirit's combo, [3] the creature's swipe
  int combo = 0;
  eng::Ref<eng::Object> spellBox;
  eng::Ref<eng::Object> alertTarget;
  eng::Ref<SimpleObjectPooler> gunnerSummon;
  eng::Ref<eng::Object> snake;
  int snakeDmg = 0;
  eng::Ref<BleedingExecutor> bleedingExecutor;
  eng::AudioClip theWorld;
  float theWorldDur = 5.f;
  eng::Ref<eng::Animator> theWorldAnim;
  eng::Ref<SimpleObjectPooler> poolerBarrel;
  eng::Ref<SimpleObjectPooler> poolerOil;
  eng::Ref<OilExecutor> oilExecutor;
  eng::Ref<GunnerVelocityDmg> gunnerFireBall;
  eng::Ref<DiegoFlameGroup> diegoFlameGroup;

  Diego();

  void OnEnable() override;
  void OnDisable() override;
  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  void Attack() override;
  void JumpAttack() override;
  void JumpJump() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void Roll();
  void F0SpellAir();
  void F0Spell();
  void DiegoAttack();
  void DiegoAttackExit();
  void DiegoIdle();
  void DiegoTheWorldAttack();
  void DiegoTheWorldUnsummon();
  eng::Routine SpellTheWorld();
  void SpawnOil(eng::Vec2 spawnPosition);

  // Animation events.
  void AnimF0SpellAirEnter();
  void AnimF0SpellAirMid();
  void AnimF0SpellAirExit();
  void AnimF0SpellAirClear();
  void AnimSpell();
  void AnimBarrel();
  void AnimFireBall();

  static void RegisterTemplate();

 private:
  void PlayFixedVoice(const Clips& clips, size_t index);
  void PlayClipHere(const Clips& clips, size_t index);
  void SpiritTrigger(const char* trigger);
  eng::Event<eng::Vec2>::Token oilToken_ = 0;
};

// The crawler: runs along the ground toward its side, stops at walls, falls off edges, and goes
// back to its pool after a few seconds.
class DiegoSummon : public eng::Component {
 public:
  static constexpr float kLife = 5.f;
  static constexpr float kProbe = 0.5f;
  static constexpr float kFallSpeed = 10.f;

  eng::Ref<Damager> damager;
  float moveSpeed = 10.f;
  bool isFacingRight = true;
  float vx = 0.f, vy = 0.f;
  bool moving = false;
  eng::RaycastHit raycastHit2D;
  eng::Ref<eng::Body> body2D;

  DiegoSummon();
  void Init(bool isFR, int dmg);
  void Update() override;

 private:
  void EndLife();
};

// State hooks on his own animator and on the spirit's.
class DiegoAttack : public eng::StateBehaviour {
 public:
  eng::Ref<Diego> diego;
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};
class DiegoIdle : public eng::StateBehaviour {
 public:
  eng::Ref<Diego> diego;
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
class DiegoTheWorldAttack : public eng::StateBehaviour {
 public:
  eng::Ref<Diego> diego;
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
class DiegoTheWorldUnsummon : public eng::StateBehaviour {
 public:
  eng::Ref<Diego> diego;
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
