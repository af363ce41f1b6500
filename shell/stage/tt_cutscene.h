#pragma once
// The boss cutscene trigger of a stage: the player's first entry wakes the boss, with the intro and
// a short hold of the player, or at once without it. Its intro tints the scenery.
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class AI;

class TTCutscene : public eng::Component {
 public:
  // params: "boss" (object name), "size" [w, h], "cutscene" (bool, default true).
  static constexpr const char* kTemplatePath = "Props/TTCutscene";

  eng::Ref<AI> boss;
  bool Cutscene = true;
  bool alreadyTriggered = false;
  std::string bossName;  // the boss's object, looked up on the first frame when `boss` is not set

  void OnCreate() override { BindMethod("SetColor", &TTCutscene::SetColor); }
  void OnStart() override;
  void OnTriggerEnter(eng::Collider& c) override;
  void SetBoss(AI* b);
  // An animation event of the intro.
  void SetColor(float f);
};
