/*
 * Builds maps from JSON files through MapBuilder and checks the resulting objects and the log
 * lines. The first test reads the Training map from the fixture's assets; the others call UseMaps,
 * which starts a runtime on a temporary assets root, then write files into its Maps folder, open a
 * LogCapture and call Build. The capture has to exist before Build, because loading is what logs.
 * Faulty input is expected to leave a line in the log while Build still returns a map object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/tilemap.h"
#include "engine/resources/json_read.h"
#include "shell/stage/camera_trigger.h"
#include "shell/stage/follow_camera.h"
#include "shell/stage/map_builder.h"
#include "tests/shell/data_fixture.h"

namespace {

class StageMap : public test::DataFixture {
 protected:
  // A fresh runtime over an assets root whose maps folder holds what a test writes.
  void UseMaps() {
    mapsDir = test::TempDir("maps");
    root = mapsDir.path();
    // Animators is the one folder copied from the real assets; nothing else a map may name, such
    // as a sprite, is put under this root.
    test::CopyAssets(std::filesystem::path(SB_ASSETS_DIR) / "Animators", root / "Animators");
    UseAssets(root);
    eng::Log::SetQuiet(true);
  }
  // The template for a map is named like "Map/Loop", the same form a map file uses to place
  // another map, while the file is Maps/Loop.json and log lines say "Maps/Loop". The tests look at
  // the instance made from the loaded template.
  eng::Object* Build(const std::string& name) { return eng::Instantiate(MapBuilder::Load("Map/" + name)); }
  static bool Logged(const eng::LogCapture& log, eng::LogLevel level, const std::string& part) {
    for (const eng::LogLine& l : log.lines())
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  static size_t Named(const eng::Object& map, const std::string& name) {
    size_t n = 0;
    for (eng::Object* c : map.children()) n += c->name() == name;
    return n;
  }
  test::TempFolder mapsDir;
  std::filesystem::path root;
};

TEST_F(StageMap, TheTrainingArenaFromItsFile) {
  eng::Object* map = Build("Training");
  ASSERT_NE(map, nullptr);
  rt->StepFrames(1);
  EXPECT_EQ(map->name(), "Map Training");
  EXPECT_EQ(Named(*map, "Ground"), 1u);
  EXPECT_EQ(Named(*map, "Platform"), 3u);
  EXPECT_EQ(Named(*map, "AirWall"), 2u);
  EXPECT_EQ(Named(*map, "Tiles"), 1u);
  eng::Object* ground = map->FindChild("Ground");
  EXPECT_EQ(ground->layer(), eng::Layers::NameToLayer("Platforms"));
  EXPECT_EQ(ground->Get<eng::BoxCollider>()->size(), eng::Vec2(52.f, 4.f));
  EXPECT_EQ(map->FindChild("AirWall")->layer(), eng::Layers::NameToLayer("AirWall"));
  // What a time stop turns: the drawn ground and backdrop by sprite, the tiles by tile map.
  EXPECT_EQ(ground->tag(), "TheWorldAnim");
  EXPECT_EQ(map->FindChild("Tiles")->tag(), "TheWorld");
  EXPECT_EQ(map->FindChild("ParallaxLayer0")->tag(), "TheWorldAnim");
  EXPECT_NE(map->FindChild("AirWall")->tag(), "TheWorldAnim");

  auto zones = eng::FindAll<CameraTrigger>();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]->right, 1.f);
  EXPECT_TRUE(zones[0]->object().Get<eng::BoxCollider>()->isTrigger());
  auto areas = eng::FindAll<FollowCamera>();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->backgroundParallaxes.size(), 1u);

  EXPECT_EQ(map->FindChild("SpawnPoints/Boss")->transform().position(), eng::Vec3(40.f, 3.f, 0.f));
  EXPECT_EQ(map->FindChild("RespawnPoint1")->transform().position(), eng::Vec3(25.f, 9.f, 0.f));
  // A body dropped on the arena lands on the ground's top.
  eng::Object* box = eng::CreateObject("Crate");
  // The crate is 1 by 1, so with the ground's top at 1 its centre comes to rest at 1 + 0.5 = 1.5.
  box->transform().SetPosition(eng::Vec3(20.f, 4.f, 0.f));
  box->Add<eng::Body>(eng::BodyType::Dynamic);
  box->Add<eng::BoxCollider>(eng::Vec2(1.f, 1.f));
  rt->StepSeconds(2.f);
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);
}

TEST_F(StageMap, PlacedTemplatesGetTheirParameters) {
  UseMaps();
  // Writes its parameter into the object's name, so the name shows what was passed in. For an
  // entry without "params" the lookup still works and gives the default, "blank".
  eng::Templates::Register("Test/Sign", [](eng::Object& o, const nlohmann::json& params) {
    o.SetName(params.value("text", std::string("blank")));
  });
  WriteFile(root / "Maps" / "Signs.json", R"({"objects": [
    {"template": "Test/Sign", "pos": [3, 4], "params": {"text": "入口"}},
    {"template": "Test/Sign", "pos": [9, 1]},
    {"template": "Test/NoSuchThing", "pos": [0, 0]}
  ]})");
  eng::LogCapture log;
  eng::Object* map = Build("Signs");
  ASSERT_EQ(map->children().size(), 2u);
  EXPECT_EQ(map->children()[0]->name(), "入口");
  EXPECT_EQ(map->children()[0]->transform().position(), eng::Vec3(3.f, 4.f, 0.f));
  EXPECT_EQ(map->children()[1]->name(), "blank");
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "Map 'Maps/Signs': objects[2]: no template 'Test/NoSuchThing'"));
}

// Each level of Loop adds one wall and places Loop again, so counting colliders counts levels:
// four are built, the fifth is refused and the outermost map is still returned. Without the limit
// the building would not end.
TEST_F(StageMap, AMapThatPlacesItselfStops) {
  UseMaps();
  WriteFile(
      root / "Maps" / "Loop.json",
      R"({"walls": [{"pos": [0, 0], "size": [1, 1]}], "objects": [{"template": "Map/Loop", "pos": [1, 0]}]})");
  eng::LogCapture log;
  eng::Object* map = Build("Loop");
  ASSERT_NE(map, nullptr);
  size_t walls = eng::FindAll<eng::BoxCollider>().size();
  EXPECT_EQ(walls, static_cast<size_t>(MapBuilder::kMaxNesting));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/Loop': maps placed inside maps go deeper than 4; left out"));
}

TEST_F(StageMap, BrokenFilesGiveAnEmptyArenaAndSaySo) {
  UseMaps();
  struct Row {
    const char* name;
    const char* text;  // null: no file
    const char* error;
  };
  // BadBox also holds a 7 in place of an object, and BadTiles gives '#' a number where a sprite
  // path belongs. The last name climbs out of the Maps folder and is refused for the name alone,
  // so no file is written for it.
  const Row rows[] = {
      {"Missing", nullptr, "Map 'Maps/Missing': no such file; the arena stays empty"},
      {"NotJson", "{\"grounds\": [", "Map 'Maps/NotJson': not valid JSON; the arena stays empty"},
      {"NotObject", "[1, 2]", "Map 'Maps/NotObject': the file is not a JSON object"},
      {"BadSection", R"({"grounds": {"pos": [0, 0]}})", "Map 'Maps/BadSection': \"grounds\" is not a list"},
      {"BadBox", R"({"walls": [{"pos": [0, 0], "size": [-1, 2]}, 7]})",
       "Map 'Maps/BadBox': walls[0] needs \"pos\" [x, y] and a positive \"size\" [w, h]"},
      {"BadZone", R"({"cameraZones": [{"pos": ["a", 0], "size": [1, 1]}]})",
       "Map 'Maps/BadZone': cameraZones[0] needs \"pos\" [x, y] and a positive \"size\" [w, h]"},
      {"BadTiles", R"({"tiles": [{"origin": [0, 0], "rows": ["#x"], "palette": {"#": 5}}]})",
       "Map 'Maps/BadTiles': tiles[0]: no palette entry for '#'"},
      {"../Data/AllStageInfo", nullptr, "not a map name; the arena stays empty"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.text) WriteFile(root / "Maps" / (std::string(r.name) + ".json"), r.text);
    eng::LogCapture log;
    eng::Object* map = Build(r.name);
    ASSERT_NE(map, nullptr);
    rt->StepFrames(1);
    bool found = false;
    for (const eng::LogLine& l : log.lines())
      found |= l.level == eng::LogLevel::Error && l.text.find(r.error) != std::string::npos;
    EXPECT_TRUE(found) << r.error;
    // Children with a collider count as solid. That covers walls and grounds and also camera
    // zones, which carry a box collider of their own, so a zone that should have been refused
    // would show up here too.
    size_t solid = 0;
    for (eng::Object* c : map->children())
      solid += c->Get<eng::BoxCollider>() != nullptr && c->name() != "Tiles";
    EXPECT_EQ(solid, 0u);
  }
}
// Numbers out of their range are refused with their default and a line naming the entry and
// key; a value on the bound is still taken.
TEST_F(StageMap, NumbersOutOfRangeKeepTheirDefaultsAndSaySo) {
  UseMaps();
  eng::Templates::Register("Test/Marker", [](eng::Object&, const nlohmann::json&) {});
  auto tiles = [](const eng::Object& m) { return m.FindChild("Tiles")->Get<eng::Tilemap>()->sortingOrder(); };
  auto walls = [](const eng::Object& m) { return static_cast<int>(Named(m, "AirWall")); };
  // Maps of earlier rows stay in the scene, as the whole loop shares one runtime; the last camera
  // found is taken as this row's.
  auto ppu = [](const eng::Object&) { return eng::FindAll<FollowCamera>().back()->PPU; };
  auto up = [](const eng::Object&) { return static_cast<int>(eng::FindAll<CameraTrigger>().back()->up); };
  auto rot = [](const eng::Object& m) {
    return static_cast<int>(m.children()[0]->transform().eulerAngles().z);
  };
  // These strings stop just before a value. A row adds the number and the closing brackets, so
  // tile + "2.5}]}" is a whole file.
  const std::string tile =
      R"({"tiles": [{"origin": [0, 0], "rows": ["#"], "palette": {"#": "Sprites/T"}, "order": )";
  const std::string wall = R"({"walls": [{"pos": [0, 0], "size": )";
  const std::string zone = R"({"cameraZones": [{"pos": [0, 0], "size": [2, 2], "up": )";
  struct Row {
    const char* name;
    std::string text;
    const char* error;  // null: none
    std::function<int(const eng::Object&)> read;
    // An out-of-range size or position drops the whole wall, so 0 walls are wanted there, while a
    // bad order, ppu, margin or rotation only falls back to its default. Sizes from 0.01 to 10000
    // are taken; 0.009 and 10000.01 are just outside.
    int want;
  } rows[] = {
      {"OrderHuge", tile + "1e20}]}",
       R"(tiles[0]: "order" is the number 1e+20, not a whole number from -32767 to 32767; 2 is used)", tiles,
       2},
      {"OrderAtBound", tile + "-32767}]}", nullptr, tiles, -32767},
      {"OrderFraction", tile + "2.5}]}", "not a whole number", tiles, 2},
      {"PpuHuge", R"({"parallax": [{"pos": [0, 0], "size": [2, 2], "ppu": 1e20}]})",
       R"(parallax[0]: "ppu" is the number 1e+20, not a whole number from 1 to 1024; 16 is used)", ppu, 16},
      {"PpuZero", R"({"parallax": [{"pos": [0, 0], "size": [2, 2], "ppu": 0}]})",
       "not a whole number from 1 to 1024", ppu, 16},
      {"SizeAtBound", wall + "[10000, 0.01]}]}", nullptr, walls, 1},
      {"SizeHuge", wall + "[1e30, 1]}]}", R"(walls[0] needs "pos" [x, y] and a positive "size" [w, h])",
       walls, 0},
      {"SizeJustPast", wall + "[10000.01, 1]}]}", "walls[0] needs", walls, 0},
      {"SizeTiny", wall + "[1, 0.009]}]}", "walls[0] needs", walls, 0},
      {"PosHuge", R"({"walls": [{"pos": [0, -1e30], "size": [1, 1]}]})", "walls[0] needs", walls, 0},
      {"MarginHuge", zone + "1e30}]}",
       R"(cameraZones[0]: "up" is the number 1e+30, not a number from -10000 to 10000; 0 is used)", up, 0},
      {"MarginAtBound", zone + "10000}]}", nullptr, up, 10000},
      {"RotationHuge", R"({"objects": [{"template": "Test/Marker", "pos": [0, 0], "rotZ": 1e20}]})",
       R"(objects[0]: "rotZ" is the number 1e+20)", rot, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WriteFile(root / "Maps" / (std::string(r.name) + ".json"), r.text);
    eng::LogCapture log;
    eng::Object* map = Build(r.name);
    ASSERT_NE(map, nullptr);
    // For the order 2.5 the wanted 2 is the default and would also come from cutting the fraction;
    // only the error line tells the two apart.
    if (r.error)
      EXPECT_TRUE(Logged(log, eng::LogLevel::Error, r.error))
          << (log.lines().empty() ? "no line" : log.lines().back().text);
    else
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.lines().back().text;
    EXPECT_EQ(r.read(*map), r.want);
  }
}

// A file past its size, a list past its entries and tiles past their cells are cut with an error.
TEST_F(StageMap, SizesAndCountsAreBounded) {
  UseMaps();
  // The wall text is 44 characters long, so padding it with bytes - 44 spaces gives a file of
  // exactly 4194304 bytes, and bytes - 43 gives one more. Blanks after a JSON value are legal, so
  // size is the only difference between the files. Whoever edits the text has to adjust both
  // numbers.
  const size_t bytes = MapBuilder::kMaxFileBytes;
  WriteFile(root / "Maps" / "AtSize.json",
            R"({"walls": [{"pos": [0, 0], "size": [1, 1]}]})" + std::string(bytes - 44, ' '));
  WriteFile(root / "Maps" / "PastSize.json",
            R"({"walls": [{"pos": [0, 0], "size": [1, 1]}]})" + std::string(bytes - 43, ' '));
  std::string grounds = R"({"grounds": [)";
  // With <= the loop writes 1001 entries, one past the limit; the comma goes before each entry but
  // the first.
  for (size_t i = 0; i <= MapBuilder::kMaxEntries; ++i)
    grounds += std::string(i ? "," : "") + R"({"pos": [)" + std::to_string(i) + R"(, 0], "size": [1, 1]})";
  WriteFile(root / "Maps" / "Grounds.json", grounds + "]}");
  // One short of the limit: the first tile list takes 262143 cells and leaves room for one. The
  // second list starts with a row of two, which does not fit, and the single cell after it is left
  // out as well although it would fit, so that list's count is 0.
  const std::string row = "\"" + std::string(MapBuilder::kMaxTileCells - 1, '#') + "\"";
  WriteFile(root / "Maps" / "Tiles.json", R"({"tiles": [{"origin": [0, 0], "rows": [)" + row +
                                              R"(], "palette": {"#": "Sprites/T"}},
                                                 {"origin": [0, 5], "rows": ["##", "#"], "palette": {"#": "Sprites/T"}}]})");
  // One capture spans all four builds, so the final count of 3 also shows that each oversized file
  // logs a single error.
  eng::LogCapture log;
  EXPECT_EQ(Named(*Build("AtSize"), "AirWall"), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(Named(*Build("PastSize"), "AirWall"), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/PastSize': the file has 4194305 bytes; a map may "
                           "have at most 4194304; the arena stays empty"));
  EXPECT_EQ(Named(*Build("Grounds"), "Ground"), MapBuilder::kMaxEntries);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/Grounds': \"grounds\" has 1001 entries; a map holds "
                           "at most 1000, the rest are left out"));
  eng::Object* tiles = Build("Tiles");
  ASSERT_EQ(tiles->children().size(), 2u);
  EXPECT_EQ(tiles->children()[0]->Get<eng::Tilemap>()->tileCount(), MapBuilder::kMaxTileCells - 1);
  EXPECT_EQ(tiles->children()[1]->Get<eng::Tilemap>()->tileCount(), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/Tiles': tiles[1]: more than 262144 tile cells in "
                           "the map; the rest are left out"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
}

// Parameters are copied into the placed template, and a copy recurses once per level: past the
// bound the object is refused instead of running out of stack. At the bound it is placed.
TEST_F(StageMap, DeeplyNestedParamsAreRefused) {
  UseMaps();
  eng::Templates::Register("Test/Deep", [](eng::Object&, const nlohmann::json&) {});
  // levels - 1 arrays sit inside the object, so nested(2) is {"a": []}. The argument must be at
  // least 1.
  auto nested = [](int levels) {  // the params object itself is one level
    return "{\"a\": " + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  const int bound = eng::JsonRead::kMaxDepth;
  // Entries 0 to 3 are at the bound, one past it, far past it, and an array instead of an object.
  // The 500000 levels take about a million characters, well under the file limit, so it is the
  // nesting check that refuses them.
  WriteFile(root / "Maps" / "Deep.json", R"({"objects": [
    {"template": "Test/Deep", "pos": [0, 0], "params": )" +
                                             nested(bound) + R"(},
    {"template": "Test/Deep", "pos": [0, 0], "params": )" +
                                             nested(bound + 1) + R"(},
    {"template": "Test/Deep", "pos": [0, 0], "params": )" +
                                             nested(500000) + R"(},
    {"template": "Test/Deep", "pos": [0, 0], "params": [1]}]})");
  eng::LogCapture log;
  eng::Object* map = Build("Deep");
  EXPECT_EQ(map->children().size(), 2u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/Deep': objects[1]: \"params\" nest deeper than 32 "
                           "levels; left out"));
  EXPECT_TRUE(Logged(log, eng::LogLevel::Error, "objects[2]: \"params\" nest deeper"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "Map 'Maps/Deep': objects[3]: \"params\" is an array, not an "
                           "object; placed without"));
}

// A key the builder does not know is a typo or a leftover: one warning per file, list and key,
// with a long key shown cut.
TEST_F(StageMap, UnknownKeysAreWarnedAboutOnce) {
  UseMaps();
  // Four warnings come from this file: bogus, the key of 100000 letters, colour in grounds and
  // colour in walls. The second ground repeats a key already reported for its list, so it adds
  // none.
  WriteFile(root / "Maps" / "Typos.json", R"({"bogus": 1, ")" + std::string(100000, 'k') + R"(": 2,
    "grounds": [{"pos": [0, 0], "size": [1, 1], "colour": [1, 0, 0]},
                {"pos": [3, 0], "size": [1, 1], "colour": [1, 0, 0]}],
    "walls": [{"pos": [0, 0], "size": [1, 1], "colour": [1, 0, 0]}]})");
  eng::LogCapture log;
  eng::Object* map = Build("Typos");
  EXPECT_EQ(Named(*map, "Ground"), 2u);
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "Map 'Maps/Typos': unknown key \"bogus\" in the file; ignored"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "Map 'Maps/Typos': unknown key \"colour\" in grounds[0]; ignored"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Warning, "Map 'Maps/Typos': unknown key \"colour\" in walls[0]; ignored"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
  for (const eng::LogLine& l : log.lines()) EXPECT_LT(l.text.size(), 200u);
  Build("Typos");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
}

// A NUL or another control character in a map's name is refused, and shown escaped so that the
// line is whole.
TEST_F(StageMap, ANameWithANulIsRefusedAndShownEscaped) {
  UseMaps();
  // This file is what a name cut at the NUL would reach: its wall would then show up as a child
  // below.
  WriteFile(root / "Maps" / "Sta.json", R"({"walls": [{"pos": [0, 0], "size": [1, 1]}]})");
  eng::LogCapture log;
  // The length 6 is needed; without it the string would end at the NUL and be plain Sta.
  eng::Object* map = Build(std::string("Sta\0ge", 6));
  EXPECT_EQ(map->children().size(), 0u);
  EXPECT_EQ(map->name(), "Map Sta\\0ge");
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, "Map 'Maps/Sta\\0ge': not a map name; the arena stays empty"));
}
}  // namespace
