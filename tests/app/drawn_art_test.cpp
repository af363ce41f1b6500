// The game's pictures: every sprite path that content names has a drawn file, the combat demo never
// shows a labelled placeholder, and one of its frames looks like the committed picture.
// SB_UPDATE_GOLDEN=1 writes the picture instead of comparing (then look at it before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "shell/data/temp_data.h"
#include "shell/hud/hud_content.h"
#include "shell/menus/character_ui.h"
#include "shell/scenes/combat_demo_scene.h"
#include "tests/support/golden.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = SB_ASSETS_DIR;
const fs::path kRepo = kAssets.parent_path();

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void CollectJsonSprites(const nlohmann::json& j, const std::string& where, std::set<std::string>& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.rfind("Sprites/", 0) == 0) out.insert(s + "  (" + where + ")");
  } else if (j.is_structured()) {
    for (const auto& v : j) CollectJsonSprites(v, where, out);
  }
}

// Whole literals only: a prefix that code completes ("Sprites/Effects/" + name) and example
// texts ("Sprites/...") name no file.
bool NamesAFile(const std::string& path) {
  return path.find("...") == std::string::npos && path.find('<') == std::string::npos && path.back() != '/' &&
         path.back() != '_' && path != "Sprites/";
}

std::set<std::string> NamedSpritePaths() {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    auto j = nlohmann::json::parse(ReadFile(e.path()), nullptr, false);
    if (!j.is_discarded()) CollectJsonSprites(j, fs::relative(e.path(), kRepo).string(), out);
  }
  // "Sprites/..." anywhere, and any path handed to LoadSprite; a literal that code goes on to
  // complete ("Sprites/UI/Event" + i) is a prefix, not a name.
  const std::regex literal("\"(Sprites/[^\"\\\\]*)\"(\\s*\\+)?");
  const std::regex loaded("LoadSprite\\(\"([^\"\\\\]+)\"(\\s*\\+)?");
  for (const char* folder : {"core", "shell", "characters", "bosses", "rogue", "vehicle", "app"}) {
    if (!fs::exists(kRepo / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kRepo / folder)) {
      if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
      const std::string text = ReadFile(e.path());
      const std::string where = "  (" + fs::relative(e.path(), kRepo).string() + ")";
      for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
        if (!(*m)[2].matched) out.insert((*m)[1].str() + where);
      for (std::sregex_iterator m(text.begin(), text.end(), loaded), end; m != end; ++m) {
        std::string p = (*m)[1].str();
        if (!(*m)[2].matched) out.insert((p.rfind("Sprites/", 0) == 0 ? p : "Sprites/" + p) + where);
      }
    }
  }
  // Names the code builds from a number.
  auto skills = nlohmann::json::parse(ReadFile(kAssets / "Data/AllCharSkill.json"), nullptr, false);
  if (skills.is_object())
    for (const auto& s : skills.value("charSkills", nlohmann::json::array()))
      out.insert("Sprites/CharSkill/" + std::to_string(s.value("ID", -1)) + "  (skill table)");
  for (int i = 0; i < kPlayerCdIcons; ++i)
    out.insert("Sprites/UI/PlayerCdIcon/" + std::to_string(i) + "  (HUD)");
  for (int i = 0; i < 3; ++i)
    for (const char* side : {"Player", "Enemy"})
      out.insert("Sprites/UI/Difficulty/" + std::string(side) + std::to_string(i) + "  (options)");
  for (int i = 0; i < CharacterUI::kCharacters; ++i)
    for (const char* kind : {"Avatar/%_0", "Avatar/%_1", "CharIcon/%"}) {
      std::string k = kind;
      out.insert("Sprites/" + k.replace(k.find('%'), 1, std::to_string(i)) + "  (character screen)");
    }
  for (int i = 0; i < 4; ++i) out.insert("Sprites/UI/Ctrl/" + std::to_string(i) + "  (skill cards)");
  for (int i = 0; i < 5; ++i) out.insert("Sprites/UI/Event" + std::to_string(i) + "  (level-up banner)");
  for (int i = 1; i <= 4; ++i)
    out.insert("Sprites/Effects/BleedingStack_" + std::to_string(i) + "  (bleeding)");
  for (int i = 1; i <= 5; ++i) out.insert("Sprites/Effects/OilStack_" + std::to_string(i) + "  (oil)");
  auto stages = nlohmann::json::parse(ReadFile(kAssets / "Data/AllStageInfo.json"), nullptr, false);
  if (stages.is_object())
    for (size_t i = 0; i < stages.value("stageInfos", nlohmann::json::array()).size(); ++i)
      out.insert("Sprites/BossIcon/" + std::to_string(i) + "  (stage table)");
  return out;
}

TEST(DrawnArt, EverySpritePathThatContentNamesHasAFile) {
  std::set<std::string> named = NamedSpritePaths();
  ASSERT_GT(named.size(), 100u);  // the scan found the content at all
  std::vector<std::string> missing;
  for (const std::string& entry : named) {
    std::string path = entry.substr(0, entry.find("  ("));
    if (!NamesAFile(path)) continue;
    if (!fs::exists(kAssets / (path + ".png"))) missing.push_back(entry);
  }
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " sprite paths have no picture:" << list
                               << "\n(add a row to scripts/spritegen/tables.py and run scripts/gen-sprites)";
}

std::vector<std::string> Placeholders() {
  std::vector<std::string> out;
  for (eng::SpriteRenderer* sr : eng::FindAll<eng::SpriteRenderer>())
    if (sr->IsActiveAndEnabled() && sr->sprite() && sr->sprite()->isPlaceholder())
      out.push_back(sr->object().name() + ": " + sr->sprite()->name());
  for (eng::ui::Image* img : eng::FindAll<eng::ui::Image>())
    if (img->IsActiveAndEnabled() && img->sprite() && img->sprite()->isPlaceholder())
      out.push_back(img->object().name() + ": " + img->sprite()->name());
  return out;
}

struct SceneRun {
  const char* name;
  const char* scene;
  float seconds;
  void (*before)();  // what a mode screen would have recorded
  void (*after)();   // a panel to open once the scene runs
};

const SceneRun kSceneRuns[] = {
    // Two rounds: walking, swings, hits, knockback flights, deaths, the verdict and the restart.
    {"CombatDemoTwoRounds", CombatDemoScene::kName, 40.f, nullptr, nullptr},
    {"EffectsDemo", "EffectsDemo", 12.f, nullptr, nullptr},
    {"PlayerArena", "PlayerArena", 10.f, nullptr, nullptr},
    {"TrainingStage", "Level", 10.f, [] { TempData::InitLevel(0, 23); }, nullptr},
    {"Title", "Title", 2.f, nullptr, nullptr},
    {"CharacterScreen", "Vantor", 2.f, nullptr, [] { CharacterUI::onUiSwitch.Raise(0); }},
    {"Versus", "Versus", 2.f, nullptr, nullptr},
    {"Rogue", "Rogue", 2.f, nullptr, nullptr},
    {"Options", "Options", 2.f, nullptr, nullptr},
};

class DrawnScene : public test::Headless, public ::testing::WithParamInterface<SceneRun> {};

// Every sprite on screen, in the world and in the UI, is a drawn picture at every frame. With
// SB_SCENE_SHOTS=<folder> the last frame of each run is saved there to look at.
TEST_P(DrawnScene, ShowsNoPlaceholder) {
  const SceneRun& run = GetParam();
  const char* shots = std::getenv("SB_SCENE_SHOTS");
  if (shots) rt->GetService<eng::RenderSystem>().UseSoftwareRenderer(960, 540);
  if (run.before) run.before();
  rt->LoadSceneNow(run.scene);
  rt->StepFrames(2);
  if (run.after) run.after();
  std::set<std::string> seen;
  const int frames = static_cast<int>(run.seconds * 60.f);
  for (int f = 0; f < frames; ++f) {
    rt->StepFrames(1);
    for (std::string& p : Placeholders()) seen.insert(std::move(p));
  }
  if (shots) eng::Render::Screenshot(fs::path(shots) / (std::string(run.name) + ".png"));
  std::string list;
  for (const std::string& p : seen) list += "\n  " + p;
  EXPECT_TRUE(seen.empty()) << "placeholders shown:" << list;
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawnScene, ::testing::ValuesIn(kSceneRuns),
                         [](const auto& info) { return std::string(info.param.name); });

class DrawnDemo : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    CombatDemoScene::Register();
    rt->LoadSceneNow(CombatDemoScene::kName);
  }
  static constexpr int kWidth = 480, kHeight = 270;
};

// Mid-fight, both fighters on screen, so a change to figures, effects or backdrop shows up here.
TEST_F(DrawnDemo, MidFightMatchesTheCommittedPicture) {
  rt->GetService<eng::RenderSystem>().UseSoftwareRenderer(kWidth, kHeight);
  rt->StepFrames(150);
  // Tight: a fighter covers about half a percent of the frame, so losing one must fail.
  test::ExpectFrameLooksLike(rt->GetService<eng::RenderSystem>(),
                             {"combat_demo_mid_fight.png", kWidth, kHeight, 500});
}

}  // namespace
