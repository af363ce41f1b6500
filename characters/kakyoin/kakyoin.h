#pragma once
// Character 1. He fights from range: the spirit shoots, double jumps leave turrets hanging in the
// air, mines drop at his feet by themselves. On the ground the skill stuns the closest foe ahead,
// or a helper's vine holds it; airborne, it is a turret barrage with time frozen, or a slam.
#include <vector>

#include "characters/player_control.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

class StandHGreen;
class Mines;
class HermitPurple;
class PlayerCD;
class SimpleObjectPooler;
class Damager;

class Kakyoin : public PlayerControl {
 public:
  static constexpr int kCharacterID = 1;
  static constexpr int kSkillBigBullet = 13;
  static constexpr int kSkillBarrage = 15;
  static constexpr int kSkillSlam = 16;
  // Skill slots whose candidate 1 changes the kit.
  static constexpr int kSlotBigBullet = 3;
  static constexpr int kSlotSecondTurret = 4;
  static constexpr int kSlotVine = 5;
  static constexpr int kSlotSlam = 6;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr eng::Vec2 kSpellBoxSize{8.f, 1.f};
  static constexpr float kVineStun = 3.5f;
  static constexpr float kPlainStun = 2.5f;
  static constexpr float kBarrageTime = 2.f;
  static constexpr int kFirstComboLine = 360;

  eng::Ref<StandHGreen> standHGreen;
  eng::Ref<Mines> mines;
  eng::Ref<HermitPurple> hermitPurple;
  bool card13 = true;
  bool card15 = true;
  bool card16 = true;
  eng::SpritePtr artistic;
  std::vector<eng::Ref<eng::Object>> JJTransform;  // the double jump's two drop points
  eng::Ref<PlayerCD> jumpJumpPlayerCD;
  eng::Ref<SimpleObjectPooler> pollerBullet;
  eng::Ref<SimpleObjectPooler> pollerEmerald;
  eng::Ref<eng::Object> go;
  int emeraldDmg = 0;
  eng::Ref<eng::Object> spellBox;
  eng::Ref<eng::Object> alertTarget;
  Clips comboAudio;
  bool firstTime = true;
  bool firstTimeBct1 = false;
  eng::Template Web;
  eng::SpritePtr spellAirArtistic;
  std::vector<eng::Ref<eng::Object>> spellPoints;
  eng::Ref<PlayerCD> spellAirPlayerCD;
  eng::Ref<PlayerCD> slamPlayerCD;
  eng::AudioClip roadRoller;
  eng::Ref<Damager> roadRollerDmg;

  Kakyoin();

  void Upgrade() override;
  void SetCooldownReduction(int cd) override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void SummonEmerald(eng::Vec2 at);
  void AlertTargetBeStun(float dur);
  void RoadRoller();
  eng::Routine EmeraldSplash();

  // Animation events.
  void AnimJumpJump();
  void AnimComboAudio(int i);
  void AnimSpell();
  void AnimSpellExit();
  void AnimSpellAir();
  void AnimSpellJJ(int i);
  void AnimSpell1Effect();

  static void RegisterTemplate();

 private:
  void GroundSkill();
  void AirSkill();
  void PlayFixedVoice(const Clips& clips, size_t index);
  void SummonAt(const std::vector<eng::Ref<eng::Object>>& points, size_t i);
};
