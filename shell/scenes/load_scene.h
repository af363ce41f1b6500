#pragma once
// Scene switches of every screen. The background loads return the engine's load operation; the
// caller holds its activation (the menus hold it for one second). Loads by name switch at the end
// of the frame.
#include <memory>
#include <string>

#include "engine/core/scene.h"

class LoadScene {
 public:
  static constexpr int kMainIndex = 1;
  static constexpr int kLevelIndex = 6;
  // Background load of build index 1, "Main".
  static std::shared_ptr<eng::AsyncLoad> Main();
  // Background load of build index 6, "Level".
  static std::shared_ptr<eng::AsyncLoad> Level();

  static void Named(const std::string& sceneName);
  static void NamedMain() { Named("Main"); }
  static void NamedOptions() { Named("Options"); }
  static void NamedLevel() { Named("Level"); }
  static void NamedVersus() { Named("Versus"); }
  static void NamedRogue() { Named("Rogue"); }
  static void NamedVantor() { Named("Vantor"); }
};
