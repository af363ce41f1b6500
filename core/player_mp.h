#pragma once
// The player character's mana: a pool paid by skills, refilled by a once-a-second tick while both
// regeneration switches are on, and shown on the HUD's mana bar.
#include "engine/core/engine.h"

class UISlider;

class PlayerMP : public eng::Component {
 public:
  eng::Ref<UISlider> mpSlider;
  int MaximumMP = 0;
  int CurrentMP = 0;
  int mpRegen = 0;
  bool regening = true;
  float timer = 0.f;
  bool godsStrengthRegening = true;

  // Steps with the player's own per-frame step.
  int UpdateOrder() const override { return -500; }
  void Update() override;

  void InitMp(int mp);
  void SetCurMpMax();
  void UpdataMP(int p);
  void CostMP(int cost);
  bool EnoughMP(int cost) const { return CurrentMP >= cost; }
  // Pays and returns true, or blinks the bar and spends nothing.
  bool CostToAttack(int cost);
  void MpSliderBlink();
  void SetMpRegen(int i);
  void SetMpRegenPlus(int i);
  void SetRegening(bool b) { regening = b; }
  void SetGodsStrengthRegening(bool b) { godsStrengthRegening = b; }
  // Regeneration off for dur seconds, then on again; a new pause replaces a running one, so an
  // earlier pause's end cannot cut a later one short.
  void MpSetRegeningT(float dur);
  void GodsStrength(float dur);

 private:
  eng::Routine RegeningPause(float dur);
  eng::RoutineHandle regeningCoroutine_;
  void RefreshBar();
  int shownMP_ = -1, shownMax_ = -1;  // what the bar shows: an unchanged pool leaves it alone
};
