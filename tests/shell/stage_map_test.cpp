#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "shell/stage/camera_trigger.h"
#include "shell/stage/follow_camera.h"
#include "shell/stage/map_builder.h"
#include "tests/shell/data_fixture.h"

namespace {

class StageMap : public test::DataFixture {
 protected:
  // A fresh runtime over an assets root whose maps folder holds what a test writes.
  void UseMaps() {
    root = test::TempDir("maps");
    std::filesystem::create_directory_symlink(std::filesystem::path(SB_ASSETS_DIR) / "Animators",
                                              root / "Animators");
    UseAssets(root);
    eng::Log::SetQuiet(true);
  }
  eng::Object* Build(const std::string& name) { return eng::Instantiate(MapBuilder::Load("Map/" + name)); }
  static size_t Named(const eng::Object& map, const std::string& name) {
    size_t n = 0;
    for (eng::Object* c : map.children()) n += c->name() == name;
    return n;
  }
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
  box->transform().SetPosition(eng::Vec3(20.f, 4.f, 0.f));
  box->Add<eng::Body>(eng::BodyType::Dynamic);
  box->Add<eng::BoxCollider>(eng::Vec2(1.f, 1.f));
  rt->StepSeconds(2.f);
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);
}

TEST_F(StageMap, PlacedTemplatesGetTheirParameters) {
  UseMaps();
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
    size_t solid = 0;
    for (eng::Object* c : map->children())
      solid += c->Get<eng::BoxCollider>() != nullptr && c->name() != "Tiles";
    EXPECT_EQ(solid, 0u);
  }
}
}  // namespace
