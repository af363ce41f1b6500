#pragma once
// The versus scene "Versus": the boss cards, the information panel with its rating chart, and the character
// panel.
class VersusScene {
 public:
  static constexpr const char* kName = "Versus";
  static constexpr int kBuildIndex = 4;
  static void Register();
  static void Build();
};
