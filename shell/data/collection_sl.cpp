/*
 * Keeps unlock flags in the preferences and turns a cleared stage into new unlocks. StageCleard
 * looks up the stage in a fixed table, writes each flag that is not yet set, finds a display name
 * in the loaded data tables and queues a toast with the AchievementManager. The flags are the only
 * lasting state, so clearing a stage again gives no second toast.
 */
#include "shell/data/collection_sl.h"

#include <map>

#include "engine/prefs/prefs.h"
#include "shell/data/achievement_manager.h"
#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"

namespace {
using Unlock = std::pair<CollectType, int>;

// Maps a stage ID to its unlocks, each a kind and an index into that kind's list. Changing an
// index changes both the saved key and the title looked up.
const std::map<int, std::vector<Unlock>>& StageUnlockTable() {
  using enum CollectType;
  static const std::map<int, std::vector<Unlock>> table = {
      {0, {{Character, 0}}},
      {1, {{Character, 1}, {System, 2}}},
      {2, {{Character, 2}}},
      {3, {{Skill, 19}}},
      {10, {{Skill, 13}}},
      {11, {{Skill, 70}}},
      {15, {{Skill, 23}}},
      {18, {{Skill, 15}}},
      {19, {{Character, 3}, {Skill, 22}}},
      {20, {{System, 0}, {System, 1}, {Skill, 16}}},
      {28, {{Skill, 54}}},
  };
  return table;
}

const char* kUnknownTitle = "未知成就";

bool DeveloperMode() {
  return OptionsSL::GetOptions("DeveloperMode") == 1;
}

const std::string& TitleAt(const std::vector<CollectData>& list, int index) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown = kUnknownTitle;
  if (index < 0 || index >= static_cast<int>(list.size())) return unknown;
  return list[static_cast<size_t>(index)].Title;
}
}  // namespace

// Skill 19 gives "collection_skill_19". These strings are the saved keys, so changing a prefix
// would lose track of flags already stored.
std::string CollectionSL::GetSaveKey(CollectType type, int index) {
  const char* prefix = "collection_unknown_";
  switch (type) {
    case CollectType::System:
      prefix = "collection_system_";
      break;
    case CollectType::Character:
      prefix = "collection_character_";
      break;
    case CollectType::Skill:
      prefix = "collection_skill_";
      break;
    case CollectType::Item:
      prefix = "collection_item_";
      break;
  }
  return prefix + std::to_string(index);
}

bool CollectionSL::GetIsUnlocked(CollectType type, int index) {
  // Exactly 1 counts as open; any other stored number reads as locked.
  return eng::Prefs::GetInt(GetSaveKey(type, index)) == 1;
}

void CollectionSL::SetIsUnlocked(CollectType type, int index) {
  eng::Prefs::SetInt(GetSaveKey(type, index), 1);
}

// Developer mode only changes the answer here and in the two methods below; it writes no flag.
bool CollectionSL::GetIsUnlockedSystem(int index) {
  return DeveloperMode() || GetIsUnlocked(CollectType::System, index);
}
bool CollectionSL::GetIsUnlockedCharacter(int index) {
  return DeveloperMode() || GetIsUnlocked(CollectType::Character, index);
}
bool CollectionSL::GetIsUnlockedSkill(int index) {
  return DeveloperMode() || GetIsUnlocked(CollectType::Skill, index);
}

std::string CollectionSL::GetTipPrefix(CollectType type) {
  switch (type) {
    case CollectType::System:
      return "解锁功能：";
    case CollectType::Character:
      return "解锁角色：";
    case CollectType::Skill:
      return "解锁技能：";
    default:
      return "解锁：";
  }
}

std::string CollectionSL::GetTitle(const AllCollectData& data, std::pair<CollectType, int> achievement) {
  switch (achievement.first) {
    case CollectType::System:
      return TitleAt(data.collectSystem, achievement.second);
    case CollectType::Character:
      return TitleAt(data.collectCharacter, achievement.second);
    case CollectType::Skill:
      return TitleAt(data.collectSkill, achievement.second);
    case CollectType::Item:
      return TitleAt(data.collectItem, achievement.second);
  }
  return kUnknownTitle;
}

// Returns a reference to static data in both cases, so callers may hold on to it; a stage without
// unlocks shares one empty list.
const std::vector<std::pair<CollectType, int>>& CollectionSL::GetStageUnlocks(int stageID) {
  static const std::vector<Unlock> none;
  const auto& table = StageUnlockTable();
  auto it = table.find(stageID);
  return it == table.end() ? none : it->second;
}

void CollectionSL::StageCleard(int stageID) {
  const std::vector<Unlock>& unlocks = GetStageUnlocks(stageID);
  if (unlocks.empty()) return;
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables)
    eng::Log::WarningOnce("CollectionSL.tables", "CollectionSL: no ReadAllText; unlock titles unknown.");
  // Declared outside the conditional so that the reference below stays valid for the whole loop
  // when there are no tables.
  const AllCollectData empty;
  const AllCollectData& collect = tables ? tables->AllCollectData() : empty;
  const std::vector<CharSkill>* skills = tables ? &tables->AllCharSkill().charSkills : nullptr;

  for (const Unlock& u : unlocks) {
    // Uses the stored flag, not the developer mode answer, so real unlocks are still recorded
    // while that mode is on.
    if (GetIsUnlocked(u.first, u.second)) continue;
    // Written before the toast is built, so a missing table or manager costs only the title or the
    // message, not the unlock.
    SetIsUnlocked(u.first, u.second);
    std::string name = kUnknownTitle;
    // Skill toasts take their name from the character skill table, while other kinds use the
    // collection titles. An index outside the list keeps the unknown title.
    if (u.first == CollectType::Skill) {
      if (skills && u.second >= 0 && u.second < static_cast<int>(skills->size()))
        name = (*skills)[static_cast<size_t>(u.second)].Name;
    } else {
      name = GetTitle(collect, u);
    }
    if (AchievementManager* m = AchievementManager::Instance())
      m->EnqueueAchievement(GetTipPrefix(u.first) + name);
    else
      eng::Log::WarningOnce("CollectionSL.toasts",
                            "CollectionSL: no AchievementManager; unlock toast not shown.");
  }
}
