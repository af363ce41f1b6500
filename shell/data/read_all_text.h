#pragma once
// The nine JSON tables. Each is read the first time it is needed and then cached until exit.
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "shell/data/records.h"

class ReadAllText : public PersistentSingleton<ReadAllText> {
 public:
  // Each accessor hands every caller the same object; callers read it and never change it.
  // A missing or broken file logs one error and gives an empty table.
  const ::AllStageInfo& AllStageInfo();
  const ::AllCharStats& AllCharStats();
  const ::AllCharSkill& AllCharSkill();
  const ::AllCharSlot& AllCharSlot();
  const ::AllRogueUpgrade& AllRogueUpgrade();
  const ::AllEnemiesStats& AllEnemiesStats();
  const ::AllEnemiesStats& AllBossesStats();
  const ::AllVehicleData& AllVehicleData();
  const ::AllCollectData& AllCollectData();

  std::optional<::AllStageInfo> allStageInfo;
  std::optional<::AllCharStats> allCharStats;
  std::optional<::AllCharSkill> allCharSkill;
  std::optional<::AllCharSlot> allCharSlot;
  std::optional<::AllRogueUpgrade> allRogueUpgrade;
  std::optional<::AllEnemiesStats> allEnemiesStats;
  std::optional<::AllEnemiesStats> allBossesStats;
  std::optional<::AllVehicleData> allVehicleData;
  std::optional<::AllCollectData> allCollectData;

  // A table from its text; nothing (after one error naming path) when it is not a JSON object.
  // Defined for the nine table types.
  template <class T>
  static std::optional<T> ParseTable(std::string_view path, std::string_view text);

 private:
  template <class T>
  static const T& Load(std::optional<T>& cache, std::string_view path);
};
