#include "shell/data/read_all_text.h"

#include <string>

namespace {
// The table as read, or nothing (after one error naming the file) when it cannot be used.
template <class T>
std::optional<T> Parse(std::string_view path) {
  const std::string name(path);
  std::optional<std::string> text = eng::Resources::LoadText(path);
  if (!text) {
    eng::Log::Error("Data table '" + name + "' is missing; using an empty table.");
    return std::nullopt;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(*text);
    if (!j.is_object()) {
      eng::Log::Error("Data table '" + name + "' is not a JSON object; using an empty table.");
      return std::nullopt;
    }
    return j.get<T>();
  } catch (const nlohmann::json::parse_error& e) {
    eng::Log::Error("Data table '" + name + "' is not valid JSON (" + e.what() + "); using an empty table.");
  } catch (const nlohmann::json::exception& e) {
    eng::Log::Error("Data table '" + name + "' has a field of the wrong type (" + e.what() +
                    "); using an empty table.");
  }
  return std::nullopt;
}
}  // namespace

template <class T>
const T& ReadAllText::Load(std::optional<T>& cache, std::string_view path) {
  if (!cache) {
    std::optional<T> table = Parse<T>(path);
    cache.emplace(table ? std::move(*table) : T{});  // a broken table is not read again
  }
  return *cache;
}

const AllStageInfo& ReadAllText::AllStageInfo() {
  return Load(allStageInfo, "Data/AllStageInfo");
}
const AllCharStats& ReadAllText::AllCharStats() {
  return Load(allCharStats, "Data/AllCharStats");
}
const AllCharSkill& ReadAllText::AllCharSkill() {
  return Load(allCharSkill, "Data/AllCharSkill");
}
const AllCharSlot& ReadAllText::AllCharSlot() {
  return Load(allCharSlot, "Data/AllCharSlot");
}
const AllRogueUpgrade& ReadAllText::AllRogueUpgrade() {
  return Load(allRogueUpgrade, "Data/AllRogueUpgrade");
}
const AllEnemiesStats& ReadAllText::AllEnemiesStats() {
  return Load(allEnemiesStats, "Data/AllEnemiesStats");
}
const AllEnemiesStats& ReadAllText::AllBossesStats() {
  return Load(allBossesStats, "Data/AllBossesStats");
}
const AllVehicleData& ReadAllText::AllVehicleData() {
  return Load(allVehicleData, "Data/AllVehicleData");
}
const AllCollectData& ReadAllText::AllCollectData() {
  return Load(allCollectData, "Data/AllCollectData");
}
