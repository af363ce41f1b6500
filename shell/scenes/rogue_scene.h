#pragma once
// The rogue scene "Rogue": the entry cards, the upgrade shop and the character panel.
class RogueScene {
 public:
  static constexpr const char* kName = "Rogue";
  static constexpr int kBuildIndex = 5;
  static void Register();
  static void Build();
};
