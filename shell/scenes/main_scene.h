#pragma once
// The main menu scene "Main": the mode and options buttons, collection and scores panels.
class MainScene {
 public:
  static constexpr const char* kName = "Main";
  static constexpr int kBuildIndex = 1;
  static void Register();
  static void Build();
};
