#pragma once
// Unlock flags of features, characters, skills and items ("collection_<kind>_" + index, 1 = open),
// what each stage unlocks, and the toast text of each new unlock.
#include <string>
#include <utility>
#include <vector>

#include "shell/data/records.h"

enum class CollectType { System = 0, Character = 1, Skill = 2, Item = 3 };

class CollectionSL {
 public:
  static std::string GetSaveKey(CollectType type, int index);
  static bool GetIsUnlocked(CollectType type, int index);
  static void SetIsUnlocked(CollectType type, int index);
  // These three answer true in developer mode.
  static bool GetIsUnlockedSystem(int index);
  static bool GetIsUnlockedCharacter(int index);
  static bool GetIsUnlockedSkill(int index);
  static std::string GetTipPrefix(CollectType type);
  static std::string GetTitle(const AllCollectData& data, std::pair<CollectType, int> achievement);
  // The unlocks of a stage, in the order they are applied (empty for most stages).
  static const std::vector<std::pair<CollectType, int>>& GetStageUnlocks(int stageID);
  // Writes the stage's new unlocks and queues one toast for each.
  static void StageCleard(int stageID);
};
