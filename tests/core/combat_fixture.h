#pragma once
// A headless runtime whose assets are the game's own plus the fighter controllers written here,
// with the scene managers that fighters talk to (numbers, sound, effects).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ai.h"
#include "core/common_effect_gunner.h"
#include "core/core_content.h"
#include "core/damager.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/float_img.h"
#include "tests/support/headless.h"

namespace test {

// States every fighter animation offers, with decision states for enemies.
inline const char* kFighterController = R"({
  "parameters": [
    {"name": "Death", "type": "trigger"}, {"name": "Move", "type": "trigger"},
    {"name": "Attack", "type": "trigger"}, {"name": "Idle", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 0.5, "behaviours": ["AIAutoDecision"],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Move", "length": 1, "loop": true},
      {"name": "Attack", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}],
       "events": [{"time": 0.1, "method": "HitboxOn"}, {"time": 0.3, "method": "HitboxOff"}]},
      {"name": "Damage"}, {"name": "Damage_1"}, {"name": "Damage_2"},
      {"name": "Damage1"}, {"name": "Damage1_1"}, {"name": "Damage1_2"}, {"name": "Damage1_3"},
      {"name": "Rise", "length": 0.3, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Ground"}, {"name": "Death"}
    ],
    "transitions": [
      {"from": "Any", "to": "Death", "conditions": [{"trigger": "Death"}]},
      {"from": "Any", "to": "Move", "conditions": [{"trigger": "Move"}]},
      {"from": "Any", "to": "Attack", "conditions": [{"trigger": "Attack"}]},
      {"from": "Any", "to": "Idle", "conditions": [{"trigger": "Idle"}]}
    ]
  }]
})";

class Combat : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreContent();
    eng::Log::SetQuiet(true);
    namespace fs = std::filesystem;
    assetsDir = TempDir("assets");
    const fs::path& root = assetsDir.path();
    for (const char* d : {"Audio", "Data", "Sprites"})
      if (fs::exists(fs::path(SB_ASSETS_DIR) / d))
        fs::create_directory_symlink(fs::path(SB_ASSETS_DIR) / d, root / d);
    fs::create_directories(root / "Animators");
    fs::create_directory_symlink(fs::path(SB_ASSETS_DIR) / "Animators" / "Effects",
                                 root / "Animators" / "Effects");
    std::ofstream(root / "Animators" / "Fighter.json") << kFighterController;
    eng::RuntimeConfig cfg;
    cfg.frameTime = 1.f / 50.f;  // one physics step per frame
    cfg.assetsRoot = root;
    prefsDir = TempDir("prefs");
    cfg.prefsPath = prefsDir / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  void TearDown() override { rt.reset(); }

  // Before rt: the runtime goes first.
  TempFolder assetsDir, prefsDir;

  // Floating numbers, sound and the common effects, as a stage has them.
  void MakeManagers() {
    eng::Object* fi = eng::CreateObject("FloatImg");
    fi->SetActive(false);
    auto* img = fi->Add<FloatImg>();
    auto* pool = fi->Add<SimpleObjectPooler>();
    pool->GameObjectToPool = eng::Templates::Find("UI/FloatNumber");
    img->objectPooler = pool;
    fi->SetActive(true);
    img->isOn = true;

    eng::Object* sm = eng::CreateObject("SoundManager");
    sound = sm->Add<SoundManager>();
    se = sm->Add<eng::AudioSource>();
    sound->AudioSourceSE = se;

    effects =
        eng::Instantiate(eng::Templates::Find("Managers/CommonEffectGunner"))->Get<CommonEffectGunner>();
  }

  // Texts of the numbers on screen, oldest first.
  static std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (FloatNumber* n : eng::FindAll<FloatNumber>()) out.push_back(n->textMesh ? n->textMesh->text() : "");
    return out;
  }

  // A fighter object on a side ("Player1" or "Player2") with a body box.
  template <class T>
  T* MakeFighter(const std::string& name, eng::Vec2 pos, const char* side = "Player2") {
    eng::Object* o = eng::CreateObject(name);
    o->SetActive(false);  // fields and companions first, as a template builds them
    o->SetLayer(eng::Layers::NameToLayer(side));
    o->transform().SetPosition(eng::Vec3(pos, 0.f));
    o->Add<eng::SpriteRenderer>();
    o->Add<eng::Animator>("Fighter");
    o->Add<eng::BoxCollider>(eng::Vec2(1, 2));
    T* u = o->Add<T>();
    o->SetActive(true);
    return u;
  }

  static eng::Object* MakeBox(eng::Vec2 center, eng::Vec2 size, const char* layer) {
    eng::Object* g = eng::CreateObject(layer);
    g->SetLayer(eng::Layers::NameToLayer(layer));
    g->transform().SetPosition(eng::Vec3(center, 0.f));
    g->Add<eng::BoxCollider>(size);
    return g;
  }
  // A platform one unit thick whose top is at y = top.
  static eng::Object* MakeGround(float left, float right, float top) {
    return MakeBox({(left + right) * 0.5f, top - 0.5f}, {right - left, 1.f}, "Platforms");
  }

  std::unique_ptr<eng::Runtime> rt;
  SoundManager* sound = nullptr;
  eng::AudioSource* se = nullptr;
  CommonEffectGunner* effects = nullptr;
};

}  // namespace test
