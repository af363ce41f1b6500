#pragma once
// Pause and the player's time stop. The stop freezes the enemies and the animated scenery that
// exist when it begins and tells everything else through unitTheWorld; it never touches the
// engine's time scale. Projectiles and moving platforms join it with their own work.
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
  void TellPlayer(bool time1);
  eng::Event<>::Token onTimeScale1Token_ = 0;
};
