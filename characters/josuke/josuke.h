#pragma once
// Character 12. His spirit throws the punches. On the ground his skill either spends mana on a
// spell of twelve seconds (critical blows, no status effects) or, when the bar is short, raises a
// stone ward for free; in the air it gets him on or off his motorcycle.
#include "characters/player_control.h"

class CrazyDiamond;
class Damager;
class SimpleObjectPooler;
class JskStone;

class Josuke : public PlayerControl {
 public:
  static constexpr int kCharacterID = 12;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 20.f;
  static constexpr float kGhostDuration = 12.f;
  static constexpr float kMotorFactor = 3.f;
  static constexpr float kMountThrottle = 0.5f;
  // Values of the animator's "Skin" float.
  static constexpr float kSkinNormal = 0.f;
  static constexpr float kSkinGhost = 1.f;
  static constexpr float kSkinMotorcycle = 2.f;

  eng::Ref<CrazyDiamond> crazyDiamond;
  eng::Ref<Damager> damagerMotor;
  eng::Ref<SimpleObjectPooler> stonePooler;  // where it stands is where the ward rises
  eng::Ref<JskStone> jskStone;
  float dur = kGhostDuration;

  Josuke();

  void Upgrade() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void MotorcycleRideOn();
  void MotorcycleRideOff();
  eng::Routine SetGhost();
  bool IsGhost() const { return ghost_; }

  // Animation events of his skill clips.
  void AnimSpell();
  void AnimStoneEnter();
  void AnimSummonStone();

  static void RegisterTemplate();

 private:
  // The bike shows while he rides; otherwise the spell's glow while it lasts.
  float SkinNow() const;
  bool ghost_ = false;
};
