#pragma once
// Pause (the engine's time scale 0 or 1) and the player's time stop, which freezes the scenery's
// animations, moving platforms, enemies and projectiles and tells the rest through unitTheWorld.
#include "core/singleton.h"

class TimeScale : public Singleton<TimeScale> {
 public:
  static inline eng::Event<bool> unitTheWorld;
  bool theWorldIng = false;
  eng::Ref<eng::Object> player;
  static inline eng::Event<> onTimeScale1;

  void OnEnable() override;
  void OnDisable() override;

  void SetTimeScale0();
  void SetTimeScale1();
  void TimeScale1() { SetTimeScale1(); }
  void TheWorld();
  void TheWorldExit();
  bool GetTheWorldIng() const { return theWorldIng; }

 private:
  void Sweep(bool freeze);
  eng::Event<>::Token token_ = 0;
};
