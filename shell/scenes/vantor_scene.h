#pragma once
// The story scene "Vantor": the story-stage list and the character panel.
class VantorScene {
 public:
  static constexpr const char* kName = "Vantor";
  static constexpr int kBuildIndex = 3;
  static void Register();
  static void Build();
};
