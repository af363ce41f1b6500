#pragma once
// The duel stage as the game builds it (the "Level" scene on stage 8, the real map, cars and
// tables), one physics step per frame, and a bare world for a single car or camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/level_scene.h"
#include "shell/stage/level_manager.h"
#include "tests/support/headless.h"
#include "vehicle/car_duel_manager.h"
#include "vehicle/vehicle_rider.h"

namespace test {

inline constexpr float kDuelFrame = 0.02f;
inline constexpr int kDuelStage = 8;

class DuelStage : public Headless {
 protected:
  void SetUp() override {
    Start(kDuelFrame);
    eng::Random::Seed(7);
    TempData::InitLevel(0, kDuelStage);
    TempData::SetCharacterID(0);
    rt->LoadSceneNow(LevelScene::kName);
    victory_ = LevelManager::onVictory.Join([this] { ++victories; });
    lose_ = LevelManager::onLose.Join([this] { ++losses; });
    rt->StepFrames(2);  // the duel's first frame has built round one
    duel = CarDuelManager::Instance();
    ASSERT_NE(duel, nullptr);
  }
  void TearDown() override {
    LevelManager::onVictory.Leave(victory_);
    LevelManager::onLose.Leave(lose_);
    Headless::TearDown();
  }

  // Something solid appears on the rider of side 0 (the player's car) or 1.
  eng::Object* Touch(int side) {
    eng::Object* car = side == 0 ? duel->go.get() : duel->go1.get();
    EXPECT_NE(car, nullptr);
    const eng::Vec3 p = car->GetInChildren<VehicleRider>()->transform().position();
    eng::Object* rock = eng::CreateObject("Rock");
    rock->transform().SetPosition(p);
    rock->Add<eng::BoxCollider>(eng::Vec2(0.3f));
    return rock;
  }

  CarDuelManager* duel = nullptr;
  int victories = 0;
  int losses = 0;

 private:
  eng::Event<>::Token victory_ = 0, lose_ = 0;
};

}  // namespace test
