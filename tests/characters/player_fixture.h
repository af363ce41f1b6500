#pragma once
// A headless stage for the training character: the game's assets and tables, a real input
// manager read through scripted keys, the effect and sound managers, and a floor of real
// colliders. One physics step per frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/player_action_controller.h"
#include "characters/player_control.h"
#include "characters/player_kits.h"
#include "characters/player_rigidbody_controller.h"
#include "characters/trainee.h"
#include "core/player_mp.h"
#include "engine/input/input.h"
#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/input/input_manager.h"
#include "tests/core/combat_fixture.h"

namespace test {

class PlayerStage : public Combat {
 protected:
  static constexpr float kFloorTop = 0.f;
  static constexpr float kStandY = kFloorTop + 1.f;  // the character is two units tall

  void SetUp() override {
    Combat::SetUp();
    namespace fs = std::filesystem;
    fs::create_directory_symlink(fs::path(SB_ASSETS_DIR) / "Animators" / "Player",
                                 rt->assetsRoot() / "Animators" / "Player");
    eng::Input::ReleaseAll();
    InputSettings::LoadBindings();
    eng::CreateObject("Tables")->Add<ReadAllText>();
    input = eng::CreateObject("InputManager")->Add<InputManager>();
    MakeManagers();
  }

  // The training character of the given table row, standing on the floor at x.
  Trainee* Spawn(float x = 0.f, int characterID = 0) {
    TempData::SetCharacterID(characterID);
    eng::Object* o = eng::Instantiate(PlayerKits::LoadTemplate(characterID), eng::Vec3(x, kStandY, 0.f));
    Trainee* t = o ? o->Get<Trainee>() : nullptr;
    EXPECT_NE(t, nullptr);
    return t;
  }
  void Floor(float left = -30.f, float right = 30.f) { MakeGround(left, right, kFloorTop); }

  static void Press(eng::KeyCode k) { eng::Input::Press(k); }
  static void Release(eng::KeyCode k) { eng::Input::Release(k); }
  void Frames(int n) { rt->StepFrames(n); }
  void Seconds(float s) { rt->StepSeconds(s); }

  static PlayerActionController& Locks(PlayerControl* p) { return *p->actionController.get(); }
  static PlayerRigidbodyController& Holds(PlayerControl* p) { return *p->rigidbodyController.get(); }
  static eng::Body& BodyOf(PlayerControl* p) { return *p->object().Get<eng::Body>(); }
  static std::string State(PlayerControl* p) { return p->animator->CurrentStateName(); }

  InputManager* input = nullptr;
};

}  // namespace test
