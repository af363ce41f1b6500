#pragma once
// A kit by its character id: on the headless stage of PlayerStage (its template from the kits
// table, with a facet and unlocked skills), or in the player arena against the slime. A kit's tests
// derive from KitStage<TheKit, itsId> or KitArena<itsId>.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "characters/player_kits.h"
#include "shell/data/collection_sl.h"
#include "shell/data/temp_data.h"
#include "shell/input/input_settings.h"
#include "shell/scenes/player_arena_scene.h"
#include "shell/stage/time_scale.h"
#include "tests/characters/player_fixture.h"
#include "tests/support/headless.h"

namespace test {

template <class Kit, int kId>
class KitStage : public PlayerStage {
 protected:
  static constexpr int kCharacterID = kId;

  void SetUp() override {
    PlayerStage::SetUp();
    timeScale = eng::CreateObject("TimeScale")->Add<TimeScale>();  // time stops and slow motion
  }

  // The kit with the given facet and unlocked skills, standing at x (or falling from y).
  Kit* SpawnKit(int facet = 0, std::vector<int> unlocked = {}, float x = 0.f, float y = kStandY) {
    TempData::SetCharacterID(kId);
    TempData::SetCharFacetsID(kId, facet);
    for (int skill : unlocked) CollectionSL::SetIsUnlocked(CollectType::Skill, skill);
    eng::Object* o = eng::Instantiate(PlayerKits::LoadTemplate(kId), eng::Vec3(x, y, 0.f));
    Kit* k = o ? o->Get<Kit>() : nullptr;
    EXPECT_NE(k, nullptr);
    return k;
  }
  // On a floor, settled, with full mana.
  Kit* Ready(int facet = 0, std::vector<int> unlocked = {}) {
    Floor();
    Kit* k = SpawnKit(facet, std::move(unlocked));
    Frames(5);
    if (k) k->playerMP->SetCurMpMax();
    return k;
  }

  TimeScale* timeScale = nullptr;
};

template <int kId>
class KitArena : public Headless {
 protected:
  void SetUp() override {
    Start(1.f / 50.f);
    eng::Input::ReleaseAll();
    InputSettings::LoadBindings();
    TempData::SetCharacterForThisRun(kId);
  }
  void TearDown() override {
    TempData::SetCharacterForThisRun(std::nullopt);
    Headless::TearDown();
  }
};

}  // namespace test
