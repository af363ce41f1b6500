#pragma once
// The "Options" scene: a camera, a canvas and the options screen with its control page.
class OptionsScene {
 public:
  static constexpr const char* kName = "Options";
  // Main menu 1 and the stage 6 are fixed; the mode and options scenes sit between them.
  static constexpr int kBuildIndex = 2;

  // Registers the scene (again, if called again); also done when the program starts.
  static void Register();
  // What the scene's builder does.
  static void Build();
};
