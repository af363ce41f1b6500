#pragma once
// Character 0. His spirit throws the punches, both standing and airborne. On the ground his skill
// charges forward and stuns whichever foe ahead is closest; in the air it stops time instead.
// Three collection unlocks add the walking attack, the air time stop and critical hits; his
// second facet has all three from the start.
#include "characters/player_control.h"

class StandStarP;

class Jotaro : public PlayerControl {
 public:
  static constexpr int kCharacterID = 0;
  static constexpr int kSkillMoveAttack = 19;
  static constexpr int kSkillTimeStop = 22;
  static constexpr int kSkillCritical = 23;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 20.f;
  static constexpr eng::Vec2 kSpellBoxSize{2.5f, 1.5f};
  static constexpr float kRushStun = 3.3f;
  static constexpr float kRushShakeDuration = 3.f;
  static constexpr float kRushShakeStrength = 0.2f;
  static constexpr float kTimeStopDuration = 5.f;

  eng::Ref<StandStarP> standStarP;
  int facetsSelect = 0;
  bool card19 = true;
  bool card22 = true;
  bool card23 = true;
  // Centre of the rush's search box, in the character's own frame (mirrored with his facing).
  eng::Vec2 spellBox{1.4f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  eng::AudioClip theWorld;
  float dur = kTimeStopDuration;

  Jotaro();

  void Upgrade() override;
  void Attack() override;
  void JumpAttack() override;
  void SetDurationAmp(int cd) override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void Oraora();
  void AnimKnockback();
  void TimeStop();
  eng::Routine SpellTheWorld(float d);
  // Where the rush looks, in the world.
  eng::Vec2 SpellBoxCenter() const;

  static void RegisterTemplate();

 private:
  void PlayFixedVoice(const Clips& clips, size_t index);
};
