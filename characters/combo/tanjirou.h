#pragma once
// Character 5. No spirit: a three-step ground combo with a shout per step, and every attack that
// lands gives him mana. His first facet's skill stuns the foe right ahead and sends out a sweep;
// his second facet pays mana for the air jump (which throws a wave) and for a skill that works in
// the air too, where it becomes a straight dive ending in a slam.
#include <vector>

#include "characters/player_control.h"
#include "engine/anim/state_behaviour.h"

class Damager;
class MpToGive;
class GunnerVelocityDmg;
class GunnerPosition;
class SimpleObjectPooler;

class Tanjirou : public PlayerControl {
 public:
  static constexpr int kCharacterID = 5;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr int kMpPerAttack = 2;
  static constexpr eng::Vec2 kSpellBoxSize{2.f, 2.f};
  static constexpr float kSpellStun = 1.f;
  static constexpr float kSpellShake = 0.2f;
  static constexpr float kDiveSpeed = 30.f;

  std::vector<eng::Ref<Damager>> damagers;  // three combo steps, the sweep, the air blow
  eng::Vec2 spellBox{1.f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  eng::Ref<MpToGive> mpToGive;
  eng::Ref<GunnerVelocityDmg> gunnerJumpJump;
  int facetsSelect = 0;
  Clips attackSE;  // one per combo step
  int combo = 0;
  eng::Ref<GunnerPosition> gunnerSpell;
  std::vector<eng::Ref<eng::Object>> spellShootPoint;
  eng::Ref<SimpleObjectPooler> slamPooler;
  eng::Ref<eng::Object> slamGO;
  int slamDmg = 0;
  eng::Ref<GunnerPosition> gunnerSlam1;

  Tanjirou();

  void Upgrade() override;
  void Attack() override;
  void JumpJump() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void TanAttack();
  void TanAttackExit();
  void TanIdle();

  void AnimSpell(int i);
  void AnimSpellExit();
  void AnimSlam1();

  static void RegisterTemplate();
};

class TanAttack : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

class TanIdle : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
};
