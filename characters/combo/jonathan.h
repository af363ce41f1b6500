#pragma once
// Character 11. No spirit: a three-step ground combo, and every seventh blow lands heavy and stuns
// after six that landed. His skill pins the nearest foe just ahead under a long barrage; with
// nobody there (or no mana) he rolls forward instead, free of charge.
#include <vector>

#include "characters/player_control.h"
#include "engine/anim/state_behaviour.h"
#include "engine/render/sprite.h"

class Damager;
class BashOfTheDeep;

class Jonathan : public PlayerControl {
 public:
  static constexpr int kCharacterID = 11;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 20.f;
  static constexpr int kHeavyEvery = 6;
  static constexpr float kHeavyFactor = 1.5f;
  static constexpr float kHeavyStun = 1.f;
  static constexpr eng::Vec2 kSpellBoxSize{3.f, 1.5f};
  static constexpr float kBarrageStun = 5.4f;
  static constexpr float kBarrageShakeSeconds = 2.75f;
  static constexpr float kBarrageShakeStrength = 0.2f;
  static constexpr float kVictoryArtSeconds = 0.5f;
  static constexpr int kBarrageDamager = 5;

  std::vector<eng::Ref<Damager>> damagers;  // three combo steps, air blow, roll, barrage, finisher
  eng::Ref<::BashOfTheDeep> BashOfTheDeep;
  int combo = 0;
  eng::Vec2 spellBox{1.5f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  std::vector<eng::SpritePtr> VictoryArtisticSprite;
  std::vector<eng::Vec2> VictoryArtisticTransform;  // in his own frame
  int VictoryNum = 0;

  Jonathan();

  void Upgrade() override;
  void Attack() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void Roll();
  void JonathanAttack();
  void JonathanAttackExit();
  void JonathanIdle();

  void AnimRollExit();
  void AnimSpellLoopEnter();
  void AnimKnockback();
  void AnimSpellExit();
  void AnimAttackClear();
  void AnimVictoryArt();

  static void RegisterTemplate();
};

class JntAttack : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;

 private:
  Jonathan* Kit(eng::Animator& animator);
  eng::Ref<Jonathan> kit_;
};

class JntIdle : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
