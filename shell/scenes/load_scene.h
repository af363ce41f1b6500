#pragma once
// Scene switches of the front end. The background loads return the engine's load operation; the
// caller holds its activation (the menus hold it for one second).
#include <memory>

#include "engine/core/scene.h"

class LoadScene {
 public:
  static constexpr int kMainIndex = 1;
  static constexpr int kLevelIndex = 6;
  // Background load of build index 1, "Main".
  static std::shared_ptr<eng::AsyncLoad> Main();
  // Background load of build index 6, "Level".
  static std::shared_ptr<eng::AsyncLoad> Level();
};
