#pragma once
// The fourteen playable characters by id: the kit class and the object template the stage
// creates. Until a kit is built its template falls back to the training character, so every id
// can be played.
#include <array>
#include <string_view>

#include "engine/core/template.h"

struct PlayerKit {
  int id;
  std::string_view className;
  std::string_view templatePath;
};

class PlayerKits {
 public:
  static constexpr int kCount = 14;
  static constexpr std::string_view kTrainingCharacter = "Player/Trainee";
  static const std::array<PlayerKit, kCount>& All();
  // Null outside 0..13.
  static const PlayerKit* Find(int id);
  // The character's template; the training character while its kit is missing (logged once);
  // empty for an id outside 0..13.
  static eng::Template LoadTemplate(int id);
  // The character's own kit exists (false outside 0..13): menus offer only these for play.
  static bool IsBuilt(int id);
};
