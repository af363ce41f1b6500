#pragma once
// Character 6. Her spirit lashes out with a string that stretches and snaps back; every double
// jump leaves a slowing web strand, the first hit of each half minute is dodged behind a decoy,
// and her skill calls lightning on the ground or a striking figure in the air.
#include "characters/player_control.h"

class StandStoneFree;
class SpinnersSnare;
class SpinnersSnareEX;
class UpheavalExecutor;
class JotaroSpt;
class LightningBolt;
class PlungingInside;

class Jolyne : public PlayerControl {
 public:
  static constexpr int kCharacterID = 6;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 25.f;
  static constexpr float kWebSlowSeconds = 0.5f;
  static constexpr float kWebSpeedMult = 0.7f;
  static constexpr eng::Vec2 kSpellBoxSize{4.f, 3.5f};
  static constexpr float kHoldStun = 3.f;
  static constexpr float kShakeDuration = 3.f;
  static constexpr float kShakeStrength = 0.2f;

  eng::Ref<StandStoneFree> standStoneFree;
  eng::Ref<SpinnersSnare> spinnersSnare;
  eng::Ref<UpheavalExecutor> upheavalExecutor;
  eng::Ref<JotaroSpt> jotaroSpt;
  eng::Ref<LightningBolt> lightningBolt;
  eng::Ref<SpinnersSnareEX> spinnersSnareEX;
  // Centre of the air skill's search box, in her own frame (mirrored with her facing).
  eng::Vec2 spellBox{1.5f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  bool firstTimeJot = true;
  bool firstTimeJot1 = false;
  bool firstTimeWet = true;
  bool firstTimeWet1 = false;
  eng::Ref<PlungingInside> plungingInside;

  Jolyne();

  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void AnimJumpJump();
  void AnimSpellEnter();
  void AnimSpellExit();
  void AnimSpellAirEnter();
  void AnimSpellAirExit();
  void AnimSpellWeb();

  eng::Vec2 SpellBoxCenter() const;
  // The centre of the picture; her webs and decoy are laid out around it.
  static eng::Vec2 CameraCentre();

  static void RegisterTemplate();

 private:
  void PlayFirstVoice(const Clips& clips);
};
