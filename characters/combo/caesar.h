#pragma once
// Character 13. No spirit: he fights with a three-step ground combo whose last step blows bubbles,
// blows more bubbles on his air jump, dives feet first from the air once per jump, and with his
// skill traps the nearest foe ahead in a bubble; with nobody there he springs up high instead.
#include <vector>

#include "characters/player_control.h"
#include "engine/anim/state_behaviour.h"
#include "engine/render/sprite.h"

class Damager;
class GunnerVelocityDmg;
class BubbleBarrierExecutor;

class Caesar : public PlayerControl {
 public:
  static constexpr int kCharacterID = 13;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr float kKickSpeed = 20.f;
  static constexpr eng::Vec2 kSpellBoxSize{5.f, 1.f};
  static constexpr float kTrapStun = 2.5f;
  static constexpr float kHighJumpSpeed = 30.f;
  static constexpr float kHighJumpArtSeconds = 0.5f;

  std::vector<eng::Ref<Damager>> damagers;  // the combo blow and the dive kick
  int combo = 0;
  eng::AudioClip popAttack;
  eng::Ref<GunnerVelocityDmg> gunnerAttack2;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  // Centre of the skill's search box, in his own frame.
  eng::Vec2 spellBox{2.5f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  eng::Ref<GunnerVelocityDmg> gunnerSpell;
  eng::Ref<BubbleBarrierExecutor> bubbleBarrierExecutor;
  eng::AudioClip popSpell, highJumpSe;
  eng::SpritePtr artisticHighJump, artistic;

  Caesar();

  void Upgrade() override;
  void Attack() override;
  void JumpAttack() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void BubbleBarrier();
  // The combo steps, as the animator's attack and idle states call them.
  void CaesarAttack();
  void CaesarAttackExit();
  void CaesarIdle();

  void AnimPopSe();
  void AnimAttack2Fire();
  void AnimJumpJump();
  void AnimSpellFire();
  void AnimSpellEnterExit();
  void AnimSpellExitEnter();
  void AnimSpellExitExit();
  void AnimHighJump();
  void AnimVictory();

  static void RegisterTemplate();

 private:
  // A bubble from somewhere around him, sent the way he faces.
  void Blow(GunnerVelocityDmg* gunner);
};

// The animator's attack states: the next combo step and the slow walk while it plays.
class CaesarAttack : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;

 private:
  Caesar* Kit(eng::Animator& animator);
  eng::Ref<Caesar> kit_;
};

// The idle state: the combo starts over.
class CaesarIdle : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
