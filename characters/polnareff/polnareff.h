#pragma once
// Character 2. A swordsman whose spirit thrusts with several blades, who lunges forward on his
// jump attack and guards with the spirit when the skill is pressed short of mana. His skill either
// lets the spirit shoot for a while or calls a fire-wielding helper (a ball shield and doubled
// blades). A clone of his spirit drops on its own every few seconds. One stage row plays him
// shrunk, and a boss can shrink him too.
#include "characters/player_control.h"
#include "engine/anim/state_behaviour.h"
#include "engine/render/sprite.h"

class StandSilverC;
class FlameGuard;
class WukongsCommand;
class AvdolSpt;

class Polnareff : public PlayerControl {
 public:
  static constexpr int kCharacterID = 2;
  static constexpr int kSlotAssist = 12;
  static constexpr int kMiniMode = 2;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr int kFireShield = 40;
  static constexpr float kLungeSpeed = 30.f;
  static constexpr float kLungeDistance = 5.f;
  static constexpr float kMiniLungeSpeed = 12.f;
  static constexpr float kMiniLungeDistance = 3.f;
  static constexpr int kShrunkHp = 10;
  static constexpr float kComboStopLimit = 3.f;

  eng::Ref<StandSilverC> standSilver;
  eng::Ref<FlameGuard> flameGuard;
  eng::Ref<WukongsCommand> wukongsCommand;
  float dur = 10.f;
  int facetsSelect = 0;
  static inline eng::Event<bool> onBulwarkChange;
  bool guardEnable = true;
  eng::Wait guardWFS{1.f};
  int alessiGuard = 1;
  eng::Ref<AvdolSpt> avdolSpt;
  bool firstTime = true;
  eng::SpritePtr artistic;

  Polnareff();

  void OnEnable() override;
  void OnDisable() override;
  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  void Attack() override;
  void JumpAttack() override;
  void JumpJump() override;
  void SetDurationAmp(int cd) override;
  void SetCooldownReduction(int cd) override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void StandGuard();
  void BulwarkChange(bool b);
  void MiniPolnareffAttack();
  void BeAlessi();
  void BeAlessiDamage();
  bool IsMini() const { return facetsSelect == kMiniMode; }

  // Animation events.
  void AnimSpell();
  void AnimfSpell();
  void AnimComboTimingTrue();
  void AnimVictory();

  static void RegisterTemplate();

 private:
  eng::Routine GuardCD();
  eng::Routine SetSpell();
  eng::Routine SetfSpell();
  void PlayFixedVoice(const Clips& clips, size_t index);
  void SpiritTrigger(const char* trigger);
  eng::Event<bool>::Token bulwarkToken_ = 0;
  bool comboStop_ = false;
};

// On the spirit's guard state: the frontal block lasts as long as the state.
class SilverChariotGuard : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::StateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};
