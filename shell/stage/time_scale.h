#pragma once
// Two kinds of stopped time: pausing sets the engine's scale to 0 (back to 1 on resume), while the
// player's time stop halts scenery animation, platforms, foes and shots, and tells everything
// else through unitTheWorld.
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
