#pragma once
// The boss cutscene trigger of a stage: the player's first entry wakes the boss, with the intro and
// a short hold of the player, or at once without it.
#include <string>

#include "engine/core/engine.h"

class AI;

class TTCutscene : public eng::Component {
 public:
  static constexpr const char* kTemplatePath = "Props/TTCutscene";

  eng::Ref<AI> boss;
  bool Cutscene = true;
  bool alreadyTriggered = false;
  std::string bossName;  // the boss's object, looked up on the first frame when `boss` is not set

  void OnStart() override;
  void OnTriggerEnter(eng::Collider& c) override;

  // params: "boss" (object name), "size" [w, h], "cutscene" (bool, default true).
  static void RegisterTemplate();
};
