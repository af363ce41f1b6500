/*
 * Turns the game's JSON text resources into typed tables and keeps one cached object per table. An
 * accessor passes its cache and resource path to Load, which on an empty cache calls Parse; that
 * fetches the text and hands it to ParseTable, where the JSON is checked and TableReader fills the
 * rows. A failure travels back as an empty optional, and Load stores a default table in its place.
 */
#include "shell/data/read_all_text.h"

#include <string>

#include "shell/data/table_reader.h"

template <class T>
std::optional<T> ReadAllText::ParseTable(std::string_view path, std::string_view text) {
  const std::string name(path);
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches, instead of throwing.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    eng::Log::Error("Data table '" + name + "' is not valid JSON; using an empty table.");
    return std::nullopt;
  }
  // Text such as [] or 5 is valid JSON but stops here, because the fields of a table are looked up
  // by key.
  if (!j.is_object()) {
    eng::Log::Error("Data table '" + name + "' is not a JSON object; using an empty table.");
    return std::nullopt;
  }
  T table;
  // The empty key marks the top level, so logged field names start without a dot, as in
  // charStats[3].Attack. A rejected field does not fail the table; the rest is still read.
  TableReader(name).Read(j, table, "");
  return table;
}

namespace {
// The table as read, or nothing (after one error naming the file) when it cannot be used.
template <class T>
std::optional<T> Parse(std::string_view path) {
  std::optional<std::string> text = eng::Resources::LoadText(path);
  if (!text) {
    eng::Log::Error("Data table '" + std::string(path) + "' is missing; using an empty table.");
    return std::nullopt;
  }
  return ReadAllText::ParseTable<T>(path, *text);
}
}  // namespace

template <class T>
const T& ReadAllText::Load(std::optional<T>& cache, std::string_view path) {
  if (!cache) {
    std::optional<T> table = Parse<T>(path);
    cache.emplace(table ? std::move(*table) : T{});  // a broken table is not read again
  }
  // The reference points into the cache itself, so resetting or reassigning that member would
  // invalidate what callers hold.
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
  // Bosses share the enemies' row type but have their own cache and file, so both tables can be
  // loaded at once.
  return Load(allBossesStats, "Data/AllBossesStats");
}
const AllVehicleData& ReadAllText::AllVehicleData() {
  return Load(allVehicleData, "Data/AllVehicleData");
}
const AllCollectData& ReadAllText::AllCollectData() {
  return Load(allCollectData, "Data/AllCollectData");
}

// The template's body is in this file, so code elsewhere can link only against the types
// instantiated here. A new table type needs its own line; enemies and bosses share one.
template std::optional<AllStageInfo> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllCharStats> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllCharSkill> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllCharSlot> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllRogueUpgrade> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllEnemiesStats> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllVehicleData> ReadAllText::ParseTable(std::string_view, std::string_view);
template std::optional<AllCollectData> ReadAllText::ParseTable(std::string_view, std::string_view);
