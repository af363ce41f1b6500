#pragma once
// Character 3. His fire spirit punches and, on the skill, throws a fire ankh; his double jump
// either drops a walking candle or calls a fire companion that rides along with him for a few
// seconds. One collection unlock sets all of his fire burning.
#include <vector>

#include "characters/player_control.h"
#include "engine/render/sprite.h"

class StandMRed;
class BurningExecutor;
class GunnerSummon;
class Bedlam;

class Avdol : public PlayerControl {
 public:
  static constexpr int kCharacterID = 3;
  static constexpr int kSkillBurning = 70;
  // Skill slots whose pick changes the kit: the spirit's reach and the double jump's summon.
  static constexpr int kSlotStrongSpirit = 7;
  static constexpr int kSlotDoubleJump = 8;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;

  eng::Ref<StandMRed> standMRed;
  Clips jumpJumpSE;  // candle, companion
  bool card70 = true;
  eng::Ref<BurningExecutor> burningExecutor;
  bool burningEnable = false;
  eng::Ref<GunnerSummon> gunnerSummon;
  eng::Ref<eng::Object> fireCandle;
  int fireCandleDmg = 0;
  eng::Template bedlamGO;
  eng::Ref<Bedlam> bedlam;
  int bedlamDmg = 0;
  eng::SpritePtr artistic;

  Avdol();

  void Upgrade() override;
  void CharSkill() override;
  void SetAtkRelational(float atk) override;

  void BurningEnable();
  void DoFireCandle();
  void DoBedlam();

  void AnimJumpJump();
  void AnimVictory();

  static void RegisterTemplate();
};
