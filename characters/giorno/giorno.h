#pragma once
// Character 9. His spirit's blows leave stunning afterimages and its double jump sends a poisonous
// crawler along the ground; a moving attack near a foe becomes a strong strike on its own cooldown.
// His skill button picks by slot and mana between an assist, a ghost form, a heal and a tree that
// soaks up blows; off the ground it brings out a bee that fights on its own.
#include "characters/player_control.h"
#include "core/ai.h"
#include "engine/anim/state_behaviour.h"
#include "engine/render/sprite.h"

class StandGoldE;
class BucciaratiSpt;
class GiornoBee;
class HazeExecutor;
class PlayerCD;
class SimpleObjectPooler;
class Damager;

class Giorno : public PlayerControl {
 public:
  static constexpr int kCharacterID = 9;
  static constexpr int kSkillHeal = 54;
  static constexpr int kSlotLowMana = 1;  // candidate 1: the heal (when unlocked), else the tree
  static constexpr int kSlotSkill = 2;    // candidate 0: the assist, else the ghost form
  static constexpr int kMoveAttackIcon = 5;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr eng::Vec2 kMoveAttackBoxSize{5.f, 1.f};
  static constexpr eng::Vec2 kSpellBoxSize{3.f, 1.5f};
  static constexpr float kHoldStun = 3.f;
  static constexpr float kHoldShakeStrength = 0.2f;
  static constexpr float kHealShare = 0.1f;

  eng::Ref<StandGoldE> standGoldE;
  eng::Ref<BucciaratiSpt> bucciaratiSpt;
  Clips jumpJumpSE;  // plain, ghost form
  bool card54 = true;
  float moveAttackCooldown = 10.f;
  eng::Ref<eng::Object> moveAttackBox;
  eng::Ref<eng::Object> alertTargetMoveAttack;
  eng::Ref<PlayerCD> moveAttackCD;
  eng::Ref<eng::Animator> moveAttackEffect;
  eng::Wait moveAttackEffectWFS{10.f};
  Clips treeSE;  // the call, the growth
  eng::Ref<SimpleObjectPooler> treePooler;
  eng::Ref<eng::Object> summonGO;
  eng::AudioClip healSE;
  int healPerSecond = 0;
  float dur = 10.f;
  bool buffing = false;
  eng::Ref<eng::Object> spellBox;
  eng::Ref<eng::Object> alertTarget;
  bool firstTimeBct = true;
  bool firstTimeBct1 = false;
  eng::Template bee;
  eng::Ref<GiornoBee> giornoBee;
  int beeDmg = 0;
  eng::Ref<HazeExecutor> hazeExecutor;
  eng::SpritePtr artistic;

  Giorno();

  void Upgrade() override;
  void Deathrattle() override;
  void MoveAttack() override;
  void SetDurationAmp(int percent) override;
  void SetCooldownReduction(int percent) override;
  void CharSkill() override;
  void SetAtkRelational(float atk) override;

  void SetStandHazeExecutor();
  void Skill52();
  void SummonBee();
  eng::Routine SetGhost();
  eng::Routine MoveAttackEffectOn();

  // Animation events.
  void AnimSpell();
  void AnimHeal();
  void AnimTreeEnter();
  void AnimSummonTree();
  void AnimJumpJumpAudio();
  void AnimVictory();
  void AnimSpellAirEnter();
  void AnimSpellAirExit();
  // Leaving the assist's clip before its last event still lets time and the foe go.
  void AssistClipExit();

  static void RegisterTemplate();

 private:
  void PlayAt(const Clips& clips, size_t index, bool cd);
  bool assistOpen_ = false;
};

// On the assist's clips: their exit closes whatever the clip did not.
class GiornoAssist : public eng::StateBehaviour {
 public:
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

// The crawler a double jump sends: runs along the ground, stops at walls, falls off edges,
// poisons what it bites, and goes back to its pool after a few seconds.
class GrnSnake : public eng::Component {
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

  GrnSnake();
  void Init(bool isFR, int dmg, HazeExecutor* h);
  void Update() override;

 private:
  void EndLife();
};

// The tree ward: a few hits fell it whatever their damage.
class GrnTree : public AI {
 public:
  static constexpr int kWardHits = 3;

  void Upgrade() override;
  void Init();
  void Unsummon();
};
