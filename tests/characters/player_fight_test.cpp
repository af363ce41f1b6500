// The arena scene headless: the training character, driven by scripted keys, fights the slime
// of the combat core until one of them falls.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/player_control.h"
#include "core/player_mp.h"
#include "engine/input/input.h"
#include "shell/input/input_settings.h"
#include "shell/scenes/player_arena_scene.h"
#include "tests/support/headless.h"

namespace {

using eng::KeyCode;

// Presses keys the way a player would: walk up, swing on a beat, cast when the mana is there.
class Pilot : public eng::Component {
 public:
  eng::Ref<PlayerControl> player;
  eng::Ref<Unit> foe;
  int swings = 0, casts = 0;

  void Update() override {
    PlayerControl* p = player.get();
    Unit* f = foe.get();
    eng::Input::Release(KeyCode::J);
    eng::Input::Release(KeyCode::I);
    eng::Input::Release(KeyCode::A);
    eng::Input::Release(KeyCode::D);
    if (!p || !f || !f->IsAlive()) return;
    const float dx = f->Position2D().x - p->Position2D().x;
    if (std::fabs(dx) > 2.f) {
      eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
      return;
    }
    if (p->isFacingRight != (dx > 0.f)) p->SetFacingRight(dx > 0.f);
    if (++frame_ % 2) return;  // every key needs a frame up between presses
    if (p->playerMP->CurrentMP >= p->MpCost) {
      eng::Input::Press(KeyCode::I);
      ++casts;
    } else if (!p->_attackCD) {
      eng::Input::Press(KeyCode::J);
      ++swings;
    }
  }

 private:
  int frame_ = 0;
};

class ArenaFight : public test::Headless {
 protected:
  void SetUp() override {
    Start(1.f / 50.f);
    eng::Input::ReleaseAll();
    InputSettings::LoadBindings();
  }
};

TEST_F(ArenaFight, ScriptedPlayerAndSlimeFightUntilOneFalls) {
  rt->LoadSceneNow(PlayerArenaScene::kName);
  auto* director = eng::FindFirst<PlayerArenaDirector>();
  ASSERT_NE(director, nullptr);
  PlayerControl* player = director->player.get();
  ArenaSlime* slime = director->slime.get();
  ASSERT_TRUE(player && slime);
  auto* pilot = eng::CreateObject("Pilot")->Add<Pilot>();
  pilot->player = player;
  pilot->foe = slime;
  const int slimeHp = slime->MaximumHP;
  int frames = 0;
  while (player->IsAlive() && slime->IsAlive() && frames < 50 * 90) {
    rt->StepFrames(1);
    ++frames;
  }
  EXPECT_TRUE(!player->IsAlive() || !slime->IsAlive()) << "no one fell in 90 s";
  EXPECT_GT(pilot->swings, 0);
  EXPECT_GT(pilot->casts, 0);
  EXPECT_LT(slime->CurrentHP, slimeHp);
  rt->StepFrames(2);
  EXPECT_EQ(director->slimeFalls + director->playerFalls, 1);
}

}  // namespace
