#pragma once
// Scene changes used by every screen: background loads whose activation the caller holds, and
// loads by name at the end of the frame.
#include <memory>
#include <string>

#include "engine/core/scene.h"

class LoadScene {
 public:
  static constexpr int kMainIndex = 1;
  static constexpr int kLevelIndex = 6;

  static std::shared_ptr<eng::AsyncLoad> Main();
  static std::shared_ptr<eng::AsyncLoad> Level();
  static void Named(const std::string& sceneName);
  static void NamedMain() { Named("Main"); }
  static void NamedOptions() { Named("Options"); }
  static void NamedLevel() { Named("Level"); }
  static void NamedVersus() { Named("Versus"); }
  static void NamedRogue() { Named("Rogue"); }
  static void NamedVantor() { Named("Vantor"); }
};
