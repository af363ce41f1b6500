// The match: who scores when a rider is touched, when the next round starts, and how five points
// end the stage.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "shell/input/input_settings.h"
#include "tests/shell/menus_ui_driver.h"
#include "tests/vehicle/duel_fixture.h"
#include "vehicle/car_duel_sudden_death.h"
#include "vehicle/car_duel_ui.h"
#include "vehicle/monitor_manager.h"
#include "vehicle/vehicle_controller.h"

namespace test {
namespace {

constexpr int kPauseFrames = 150;  // the three seconds after a rider falls

TEST_F(DuelStage, TheFirstTouchedRiderGivesTheOtherSideOnePointAndTheNextRoundComesThreeSecondsLater) {
  eng::Object* player = duel->go.get();
  eng::Object* computer = duel->go1.get();
  Touch(1);
  rt->StepFrames(1);
  EXPECT_TRUE(duel->firstBlood);
  EXPECT_EQ(duel->scoreBlue, 1);
  EXPECT_EQ(duel->scoreRed, 0);
  EXPECT_EQ(duel->carDuelUI->scoreFillBlue->sizeDelta(), eng::Vec2(22.f, 22.f));
  EXPECT_EQ(duel->carDuelUI->scoreFillRed->sizeDelta(), eng::Vec2(0.f, 22.f));
  // The monitor closes in on the survivor, the player's car.
  EXPECT_EQ(MonitorManager::Instance()->followTransform.get(), player);

  Touch(0);        // the survivor touched during the pause changes nothing
  int frames = 0;  // after the frame of the fall
  while (duel->go.get() == player && frames < 1000) rt->StepFrames(1), ++frames;
  EXPECT_EQ(frames, kPauseFrames);
  EXPECT_EQ(duel->scoreRed, 0);
  EXPECT_NE(duel->go.get(), player);  // new arena, new cars
  EXPECT_NE(duel->go1.get(), computer);
  EXPECT_FALSE(duel->firstBlood);
  EXPECT_EQ(duel->scoreBlue, 1);
  EXPECT_EQ(victories + losses, 0);
}

TEST_F(DuelStage, BothRidersTouchedInOneStepCountOnce) {
  Touch(0);
  Touch(1);
  rt->StepFrames(1);
  EXPECT_EQ(duel->scoreBlue + duel->scoreRed, 1);
}

struct MatchPoint {
  const char* name;
  int side;  // whose rider falls at 4:4
  int victories, losses;
};
void PrintTo(const MatchPoint& c, std::ostream* os) {
  *os << c.name;
}

class MatchEnd : public DuelStage, public ::testing::WithParamInterface<MatchPoint> {};

TEST_P(MatchEnd, TheFifthPointEndsTheStageThreeSecondsLater) {
  duel->SetScore(4, 4);
  Touch(GetParam().side);
  rt->StepFrames(1);
  EXPECT_EQ(duel->scoreBlue == 5, GetParam().victories == 1);
  EXPECT_EQ(duel->scoreRed == 5, GetParam().losses == 1);
  // The winner's banner, its smoke over the arena and the mark under the bars.
  const int winner = 1 - GetParam().side;
  CarDuelUI* ui = duel->carDuelUI.get();
  EXPECT_EQ(ui->winsAnimImage->sprite(), ui->winsAnimSprite[winner]);
  EXPECT_EQ(ui->spinEffectsRectTransform->anchoredPosition(), eng::Vec2(0.f, -112.f));
  ASSERT_NE(ui->smokeGo.get(), nullptr);
  EXPECT_EQ(ui->smokeGo->name(), winner == 0 ? "WinnerSmokeBlue" : "WinnerSmokeRed");
  EXPECT_EQ(ui->smokeGo->transform().position(), eng::Vec3(12.5f, 9.f, 0.f));
  rt->StepFrames(kPauseFrames - 1);
  EXPECT_EQ(victories + losses, 0);
  rt->StepFrames(1);
  EXPECT_EQ(victories, GetParam().victories);
  EXPECT_EQ(losses, GetParam().losses);
  EXPECT_TRUE(eng::FindFirst<LevelManager>()->stageCleared);  // the stage director ended the stage
  EXPECT_EQ(ui->smokeGo.get(), nullptr);
  EXPECT_EQ(ui->winsAnimImage->sprite(), ui->winsAnimSprite[2]);
  rt->StepFrames(kPauseFrames);  // no further round follows the match
  EXPECT_TRUE(duel->firstBlood);
}

INSTANTIATE_TEST_SUITE_P(Sides, MatchEnd,
                         ::testing::Values(MatchPoint{"ComputerRiderFallsBlueWins", 1, 1, 0},
                                           MatchPoint{"PlayerRiderFallsRedWins", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DuelStage, OnePointFromWinningThePlayerAlwaysMeetsTheBigWheelCar) {
  duel->SetScore(4, 0);
  for (int round = 0; round < 3; ++round) {
    Touch(0);  // red scores, blue stays at 4
    rt->StepFrames(kPauseFrames + 1);
    ASSERT_FALSE(duel->firstBlood);
    EXPECT_EQ(duel->randomVehicle, CarDuelManager::kFinalCar);
    EXPECT_EQ(duel->go1->name(), "Car5");
  }
}

TEST_F(DuelStage, ALongRoundBringsTheHazardDownAndTheFallReturnsIt) {
  CarDuelSuddenDeath* sd = CarDuelSuddenDeath::Instance();
  ASSERT_NE(sd, nullptr);
  eng::Object* thorn = sd->thorn.get();
  ASSERT_NE(thorn, nullptr);
  // Keep the cars apart so that nothing ends the round early.
  for (eng::Object* car : {duel->go.get(), duel->go1.get()})
    car->Get<eng::Body>()->SetBodyType(eng::BodyType::Static);
  EXPECT_EQ(eng::Vec2(thorn->transform().position()), eng::Vec2(0.f, 15.f));
  // The frame in which each flag turns on, with the round's clock before and at it.
  auto until = [&](const bool& flag) {
    float before = sd->time;
    while (!flag && sd->time < 30.f) before = sd->time, rt->StepFrames(1);
    return std::pair{before, sd->time};
  };
  auto [warnBefore, warnAt] = until(sd->tip6);
  EXPECT_LE(warnBefore, 6.f);  // strictly after six seconds
  EXPECT_GT(warnAt, 6.f);
  EXPECT_EQ(sd->uiAnim->CurrentStateName(), "on");
  EXPECT_EQ(thorn->transform().position().y, 15.f);
  auto [dropBefore, dropAt] = until(sd->moveDown);
  EXPECT_LE(dropBefore, 10.f);
  EXPECT_GT(dropAt, 10.f);
  rt->StepSeconds(2.f);
  EXPECT_NEAR(thorn->transform().position().y, 15.f - (sd->time - dropAt) - kDuelFrame, 1e-3f);

  Touch(1);
  rt->StepFrames(1);
  EXPECT_TRUE(sd->moveUP);
  EXPECT_EQ(sd->uiAnim->CurrentStateName(), "off");
  const float low = thorn->transform().position().y;
  rt->StepSeconds(1.f);
  EXPECT_NEAR(thorn->transform().position().y, low + 1.f, 2 * kDuelFrame);
}

struct Steering {
  const char* name;
  std::vector<eng::KeyCode> keys;
  float stick;         // the gamepad's left stick, with Left and Right bound to it
  const char* button;  // a touch button of the stage's panel, held by a finger
  float input;
};
void PrintTo(const Steering& c, std::ostream* os) {
  *os << c.name;
}

class PlayerControls : public DuelStage, public ::testing::WithParamInterface<Steering> {};

TEST_P(PlayerControls, LeftAndRightSteerThePlayersCar) {
  if (GetParam().stick != 0.f) {
    InputSettings::SetBinding(InputSettings::InputAction::Left, "Axis:Horizontal:-1");
    InputSettings::SetBinding(InputSettings::InputAction::Right, "Axis:Horizontal:1");
    eng::Input::SetGamepadAxis(eng::GamepadAxis::LeftX, GetParam().stick);
  }
  for (eng::KeyCode k : GetParam().keys) eng::Input::Press(k);
  if (GetParam().button) {
    eng::Object* b = eng::FindByName(GetParam().button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->IsActiveInScene());  // the duel's layout shows it
    eng::Input::PointerDown(1, ScreenRect(*b).center());
  }
  rt->StepFrames(1);
  auto* car = duel->go->Get<VehicleController>();
  EXPECT_EQ(car->inputF, 0.f);  // the first frame of a press is not yet held
  rt->StepFrames(1);
  EXPECT_EQ(car->inputF, GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PlayerControls,
    ::testing::Values(Steering{"KeyD", {eng::KeyCode::D}, 0.f, nullptr, 1.f},
                      Steering{"KeyA", {eng::KeyCode::A}, 0.f, nullptr, -1.f},
                      Steering{"BothKeysLeftWins", {eng::KeyCode::A, eng::KeyCode::D}, 0.f, nullptr, -1.f},
                      Steering{"StickRight", {}, 1.f, nullptr, 1.f},
                      Steering{"StickLeft", {}, -1.f, nullptr, -1.f},
                      Steering{"TouchLeft", {}, 0.f, "Btn0Left", -1.f},
                      Steering{"TouchRight", {}, 0.f, "Btn5Right", 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
