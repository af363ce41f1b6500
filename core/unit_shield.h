#pragma once
// Shield points a fighter can carry: while raised and above zero every hit is spent on it first.
#include "engine/core/engine.h"

class UISlider;

class UnitShield : public eng::Component {
 public:
  int maxShieldValue = 0;
  int currentShieldValue = 0;
  eng::Ref<UISlider> shieldUISlider;
  bool isShieldEnabled = false;

  // Virtual slots; subclasses raise the shield and react to drops and breaks.
  virtual void Active(int maxVal) { (void)maxVal; }
  virtual int AbsorbDamage(int incomingDamage);
  virtual void OnShieldValueChanged(float oldPercent, float newPercent) {
    (void)oldPercent, (void)newPercent;
  }
  virtual void OnBroken() {}

  void SetPlayerUISlider();
  void SetBossUISlider();
  void SetValueUpdateValue(int maxVal);
  bool IsActive() const { return isShieldEnabled && currentShieldValue > 0; }
  void Deactivate() { isShieldEnabled = false; }
  void ShieldUIActiveFalse();
};
