#pragma once
// Character 1's mine layer: while he lives, whenever its cooldown slot is ready and he stands on
// (or just above) a platform, a mine is left on that platform at his feet.
#include "engine/core/engine.h"

class PlayerCD;
class SimpleObjectPooler;

class Mines : public eng::Component {
 public:
  static constexpr int kIcon = 10;
  static constexpr float kCooldown = 5.f;
  static constexpr float kProbeLength = 15.f;
  static constexpr float kMaxHeight = 1.5f;

  eng::RoutineHandle fireCoroutine;
  eng::Ref<PlayerCD> playerCD;
  int dmg = 0;
  eng::Ref<SimpleObjectPooler> minesPooler;
  eng::Ref<eng::Object> go;
  eng::Wait wfs01f{0.1f};

  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void SetDmg(float _atk);
  void ReductionCD(int _cd);
  void PlayerDeath();

 private:
  eng::Routine Fire();
  void Stop();
  eng::Event<>::Token deathToken_ = 0;
};

// A laid mine: it waits on the platform for a while, then fizzles out if nobody stepped on it.
class MineFuse : public eng::Component {
 public:
  static constexpr float kLifetime = 15.f;
  eng::Wait wfs{kLifetime};

  void OnEnable() override;

 private:
  eng::Routine Fizzle();
};
