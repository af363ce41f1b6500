#pragma once
// Character 6's web traps: the strand her double jump leaves (one, moved to each new jump), and
// the web her ground skill spreads over the whole picture for a few seconds. Both slow and sting.
#include "engine/core/engine.h"

class SimpleObjectPooler;
class UpheavalExecutor;

class SpinnersSnare : public eng::Component {
 public:
  eng::Ref<SimpleObjectPooler> webPooler;
  int weblDmg = 0;
  eng::Ref<eng::Object> go;
  eng::Ref<UpheavalExecutor> upheavalExecutor;

  void SetDmg(float atk, UpheavalExecutor* slow);
  void Fire(eng::Vec2 point);
  void GoActiveFalse();
};

class SpinnersSnareEX : public eng::Component {
 public:
  static constexpr float kUpSeconds = 4.5f;
  static constexpr float kFadeSeconds = 0.5f;

  eng::Template webL;
  int weblDmg = 0;
  eng::Ref<eng::Object> go;
  eng::Ref<UpheavalExecutor> upheavalExecutor;
  eng::Wait wfs{kUpSeconds};
  eng::Wait wfs1{kFadeSeconds};
  eng::RoutineHandle webRoutine;
  bool exIng = false;

  void SetDmg(float atk, UpheavalExecutor* slow);
  void Fire();
  bool ExIng() const { return exIng; }

  void OnDisable() override;

 private:
  eng::Routine Web();
  bool running_ = false;
};

// The web's damage and slow, put on its hit area.
void ArmWeb(eng::Object& web, int damage, UpheavalExecutor* slow);
