#pragma once
// Character 4. His spirit punches and heals him with every hit; his skill freezes the stage for a
// few seconds, and in his second form a second press while his own stop runs drops a road roller
// on whoever stands in front. With the slam chosen in his skill slot, his double jump becomes a
// dive straight down. He also regenerates one more health point.
#include "characters/player_control.h"
#include "engine/render/sprite.h"

class StandTheWorld;
class SimpleObjectPooler;
class Damager;
class GunnerVelocityDmg;
namespace eng {
class SpriteRenderer;
}

class Dio : public PlayerControl {
 public:
  static constexpr int kCharacterID = 4;
  static constexpr int kSlamSlotForm0 = 9;
  static constexpr int kSlamSlotForm1 = 10;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr float kTimeStopForm0 = 5.f;
  static constexpr float kTimeStopForm1 = 9.f;
  static constexpr float kSlamSpeed = 30.f;
  static constexpr int kRoadRollerStagePart = 4;
  static constexpr float kImpactShakeDuration = 1.f;
  static constexpr float kImpactShakeStrength = 0.2f;

  eng::Ref<StandTheWorld> standTheWorld;
  int facetsSelect = 0;
  eng::AudioClip jumpJumpSE;
  eng::Ref<SimpleObjectPooler> slamPooler;
  eng::Ref<eng::Object> slamGO;
  int slamDmg = 0;
  bool ableRoadRoller = false;
  eng::AudioClip roadRoller;
  eng::Ref<eng::SpriteRenderer> roadRollerSprite;
  eng::SpritePtr roadRoller1;
  int roadRollerAudio = 0;
  eng::Ref<Damager> roadRollerDmg;
  eng::AudioClip theWorld;
  float theWorldDur = 0.f;
  eng::Ref<GunnerVelocityDmg> gunnerKnife;

  Dio();

  void Upgrade() override;
  void JumpJump() override;
  void SetDurationAmp(int percent) override;
  void CharSkill() override;
  void SetAtkRelational(float atk) override;

  eng::Routine SpellTheWorld();

  void AnimSpell();
  void AnimSpell1Effect();
  void AnimRoadRollerExit();
  void AnimGround();
  void AnimKnife();

  static void RegisterTemplate();

 private:
  void PlayFixedVoice(const Clips& clips, size_t index);
};
