#pragma once
// The "CombatDemo" scene: a hero and a slime on one floor, with the HUD bars, floating numbers,
// sounds and hit effects, fighting round after round so the combat core can be watched at work.
#include <cstdint>

#include "engine/core/engine.h"

class Unit;
namespace eng::ui {
class Text;
}

class CombatDemoScene {
 public:
  static constexpr const char* kName = "CombatDemo";
  static constexpr int kBuildIndex = -1;  // started by name only

  // Registers the scene (again, if called again); also done when the program starts.
  static void Register();
  // What the scene's builder does.
  static void Build();
};

// Wires the fighters to the HUD, calls the round when one of them falls and starts the next one.
class CombatDemoDirector : public eng::Component {
 public:
  static constexpr float kRestartDelay = 3.f;

  eng::Ref<Unit> hero;
  eng::Ref<Unit> enemy;
  eng::Ref<eng::ui::Text> resultText;  // "胜利" or "失败", shown between rounds
  eng::Ref<eng::ui::Text> roundText;
  eng::Vec2 heroStart{-6, 0};
  eng::Vec2 enemyStart{6, 0};

  CombatDemoDirector();
  void OnStart() override;
  void Update() override;

  int round() const { return round_; }
  bool roundOver() const { return roundOver_; }
  // Puts both fighters back at their marks with full health.
  void Restart();
  // Fingerprint of the bout as it stands: clock, round, and each fighter's position, health,
  // reactions, animator state and timers, in a fixed order. Equal on every machine that runs the
  // same frames.
  uint64_t StateHash() const;

 private:
  void ShowRound();
  int round_ = 1;
  bool roundOver_ = false;
};
