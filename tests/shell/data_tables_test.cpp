/*
 * Checks the shipped tables for the rows and fields the game indexes, then uses small tables in
 * temporary folders to show how loading treats absent fields, broken files and repeated calls.
 * Tests that bring their own files write them first, switch the runtime to that folder with
 * UseAssets, and only then ask for Tables(). Log captures are part of the checks: a good table
 * must load silently and a broken one must report exactly one error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/data/collection_sl.h"
#include "shell/data/create_text.h"
#include "tests/shell/data_fixture.h"

namespace {
namespace fs = std::filesystem;

class DataTables : public test::DataFixture {};

// Both ends are included, which gives 21 ids.
std::vector<int> StoryStages() {
  std::vector<int> ids;
  for (int i = 0; i <= 20; ++i) ids.push_back(i);
  return ids;
}
// The versus screen's card order and the three rogue dungeon cards.
const std::vector<int> kVersusStages = {36, 37, 31, 45, 46, 32, 41, 30, 47, 48, 43,
                                        42, 28, 44, 29, 50, 51, 49, 40, 33, 38, 39};
const std::vector<int> kRogueStages = {21, 24, 22};

// The quotes are part of the match, so a longer path that merely contains this one isn't counted.
// Warnings are left out as well.
int ErrorsAbout(const eng::LogCapture& cap, const std::string& path) {
  int n = 0;
  for (const auto& l : cap.lines())
    if (l.level == eng::LogLevel::Error && l.text.find("'" + path + "'") != std::string::npos) ++n;
  return n;
}

TEST_F(DataTables, ShippedTablesParseAndHoldEveryRowTheGameReads) {
  // The capture starts before the tables are created, so the two log checks at the end cover every
  // load in this test.
  eng::LogCapture cap;
  ReadAllText& t = Tables();
  const auto& stages = t.AllStageInfo().stageInfos;
  std::vector<int> stageIds = StoryStages();
  stageIds.insert(stageIds.end(), kVersusStages.begin(), kVersusStages.end());
  stageIds.insert(stageIds.end(), kRogueStages.begin(), kRogueStages.end());
  for (int id : stageIds) {
    // This has to stop the test on failure, because the next lines index with id. The highest id
    // listed is 51, so at least 52 rows are needed.
    ASSERT_LT(id, static_cast<int>(stages.size())) << "stage " << id;
    EXPECT_FALSE(stages[id].Map.empty()) << "stage " << id;
    EXPECT_FALSE(stages[id].StageBGM.empty()) << "stage " << id;
  }

  const auto& chars = t.AllCharStats().charStats;
  ASSERT_GE(chars.size(), 14u);
  for (int c = 0; c < 14; ++c) EXPECT_GT(chars[c].MaximumHP, 0) << "character " << c;

  const auto& skills = t.AllCharSkill().charSkills;
  ASSERT_GE(skills.size(), 117u);
  for (int s = 0; s <= 116; ++s) EXPECT_FALSE(skills[s].Name.empty()) << "skill " << s;

  const auto& slots = t.AllCharSlot().charSlots;
  // Slots are numbered from 1 to 12, so the table needs 13 rows; row 0 isn't checked.
  ASSERT_GE(slots.size(), 13u);
  for (int s = 1; s <= 12; ++s) {
    ASSERT_GE(slots[s].CharSkills.size(), 2u) << "slot " << s;
    for (int k = 0; k < 2; ++k)
      EXPECT_LT(slots[s].CharSkills[k], static_cast<int>(skills.size())) << "slot " << s;
  }

  const auto& rogue = t.AllRogueUpgrade();
  // The table carries its own row count, which has to agree with the list.
  ASSERT_EQ(rogue.upgradeNum, static_cast<int>(rogue.rogueUpgrades.size()));
  for (const RogueUpgrade& u : rogue.rogueUpgrades) {
    EXPECT_GE(u.Description.size(), 1u) << u.Name;
    // Each description needs a cost, and extra costs are accepted: three descriptions pass with
    // four costs but fail with two.
    EXPECT_GE(u.Cost.size(), u.Description.size()) << u.Name;
    EXPECT_GE(u.AllCost.size(), u.Description.size()) << u.Name;
  }

  const auto& vehicles = t.AllVehicleData().vehicleData;
  ASSERT_GE(vehicles.size(), 10u);
  for (int v = 0; v < 10; ++v) EXPECT_GT(vehicles[v].Mass, 0.f) << "vehicle " << v;

  ASSERT_FALSE(t.AllEnemiesStats().enemiesStats.empty());
  ASSERT_FALSE(t.AllBossesStats().enemiesStats.empty());
  // Both tables keep their rows in a field of the same name, so differing addresses and first
  // names show that one isn't handed out for the other.
  EXPECT_NE(&t.AllEnemiesStats(), &t.AllBossesStats());
  EXPECT_NE(t.AllEnemiesStats().enemiesStats[0].Name, t.AllBossesStats().enemiesStats[0].Name);

  // Every unlock a stage grants has a title to show.
  for (int stage = 0; stage < 70; ++stage)
    for (auto [kind, index] : CollectionSL::GetStageUnlocks(stage)) {
      // Skills are checked by row index in the skill table. Other kinds must give a title that
      // differs from the fallback text.
      if (kind == CollectType::Skill)
        EXPECT_LT(index, static_cast<int>(skills.size())) << "stage " << stage;
      else
        EXPECT_NE(CollectionSL::GetTitle(t.AllCollectData(), {kind, index}), "未知成就") << "stage " << stage;
    }

  EXPECT_EQ(cap.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 0);
}

TEST_F(DataTables, RowsMissingFieldsReadZerosAndLoadsHappenOnce) {
  test::TempFolder root = test::TempDir("assets");
  // The first row has an unknown key and lacks several known ones; the second row is empty.
  // Neither may make the load fail.
  WriteFile(root / "Data/AllStageInfo.json",
            R"({"stageInfos": [{"Name": "A", "Map": "M", "TimerType": 1, "Extra": 9}, {}]})");
  WriteFile(root / "Data/AllCharSlot.json", R"({"charSlots": [{"ID": 4}]})");
  WriteFile(root / "Data/AllBossesStats.json", R"({"enemiesStats": [{"Name": "B", "SpawnV2": {"x": 3}}]})");
  UseAssets(root.path());
  ReadAllText& t = Tables();

  const AllStageInfo& a = t.AllStageInfo();
  ASSERT_EQ(a.stageInfos.size(), 2u);
  EXPECT_EQ(a.stageInfos[0].Map, "M");
  EXPECT_EQ(a.stageInfos[0].TimerType, 1);
  EXPECT_EQ(a.stageInfos[0].Player, 0);  // no "Player": the chosen character
  EXPECT_FALSE(a.stageInfos[0].CustomLoseBgm);
  EXPECT_EQ(a.stageInfos[1].Name, "");
  EXPECT_EQ(a.stageInfos[1].Countdown, 0);
  EXPECT_EQ(a.stageInfos[1].InitPointX, 0.f);
  EXPECT_TRUE(t.AllCharSlot().charSlots.at(0).CharSkills.empty());
  // A partly written vector keeps the part it has: x is 3 and the absent y reads 0.
  EXPECT_EQ(t.AllBossesStats().enemiesStats.at(0).SpawnV2.x, 3.f);
  EXPECT_EQ(t.AllBossesStats().enemiesStats.at(0).SpawnV2.y, 0.f);

  // The second call neither reads the file again nor hands out another object.
  fs::remove(root / "Data/AllStageInfo.json");
  // With the file gone, another read would log an error, so an empty capture shows that the kept
  // table was used.
  eng::LogCapture cap;
  EXPECT_EQ(&t.AllStageInfo(), &a);
  EXPECT_EQ(t.AllStageInfo().stageInfos.size(), 2u);
  EXPECT_TRUE(cap.lines().empty());
}

TEST_F(DataTables, BrokenTableLogsOnceAndIsEmpty) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
  };
  // In the wrong-type case the first row is valid, yet the whole table must come back empty rather
  // than with one row.
  const Case cases[] = {
      {"missing", nullptr},
      {"not JSON", R"({"charStatsNum": 14, "charStats": [)"},
      {"wrong field type", R"({"charStats": [{"MaximumHP": 400}, {"MaximumHP": "many"}]})"},
      {"not an object", R"([{"MaximumHP": 400}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointer difference is the case's index, so the folders are named broken0 to broken3.
    test::TempFolder root = test::TempDir(std::string("broken") + std::to_string(&c - cases));
    if (c.text) WriteFile(root / "Data/AllCharStats.json", c.text);
    // Each case needs a new runtime, or the table kept from the case before would answer.
    UseAssets(root.path());
    eng::LogCapture cap;
    ReadAllText& t = Tables();
    EXPECT_TRUE(t.AllCharStats().charStats.empty());
    // The repeated call is deliberate: a failed load is remembered too, so the error count below
    // stays at 1.
    EXPECT_TRUE(t.AllCharStats().charStats.empty());
    EXPECT_EQ(ErrorsAbout(cap, "Data/AllCharStats"), 1);
  }
}

TEST_F(DataTables, AuthoringWriterOutputLoadsBack) {
  test::TempFolder root = test::TempDir("authoring");
  AllVehicleData cars(2, {VehicleData("A", 1.5f, 900, 0.5f, 300), VehicleData("B", 2.f, 1200, 1.f, 800)});
  // The writer's root is shared static state, so it is set for this one write and cleared right
  // after, before later tests can write into this folder.
  CreateText::dataPath = root.path();
  CreateText::LocalDataCreateText(cars, "/Resources/Data/AllVehicleData.json");
  CreateText::dataPath.clear();
  // The writer's path begins with /Resources, so that subfolder becomes the assets root and the
  // reader finds Data/ directly below it.
  UseAssets(root / "Resources");
  const AllVehicleData& back = Tables().AllVehicleData();
  ASSERT_EQ(back.vehicleData.size(), 2u);
  EXPECT_EQ(back.vehicleData[1].Name, "B");
  EXPECT_EQ(back.vehicleData[0].SpeedAcceleration, 0.5f);
}

}  // namespace
