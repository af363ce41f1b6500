#pragma once
// The stage scene "Level": camera, input and touch controls, HUD, the stage's managers and panels.
// The stage director reads which stage and character to play from the current-play store.

class LevelScene {
 public:
  static constexpr const char* kName = "Level";
  static constexpr int kBuildIndex = 6;

  // Registers the scene (again, if called again); also done when the program starts.
  static void Register();
  static void Build();
};
