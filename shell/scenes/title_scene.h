#pragma once
// The title scene, the first the game opens: title, start button and the lasting managers.
class TitleScene {
 public:
  static constexpr const char* kName = "Title";
  static constexpr int kBuildIndex = 0;
  static void Register();
  static void Build();
};
