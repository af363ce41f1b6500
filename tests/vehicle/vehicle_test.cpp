// The cars on a bare floor: the throttle, when a car counts as safe, the computer's driving and
// its righting, and the monitor camera's shots.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "shell/data/read_all_text.h"
#include "tests/vehicle/duel_fixture.h"
#include "vehicle/monitor_manager.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_drivers.h"

namespace test {
namespace {

// Runs cars built from the real templates on a flat floor, and the monitor camera in an empty
// scene, in frames of 0.02 s, so a frame count stands for a time: 25 frames are half a second. The
// Cars fixture lays the floor and keeps the table that Car() reads, so Car() may be called only
// once SetUp has filled rows. The Monitor fixture uses two plain objects in place of cars, since
// the camera reads nothing but their positions. Tests set inputs or positions directly, step the
// runtime, then read public fields back.
class Cars : public Headless {
 protected:
  void SetUp() override {
    Start(kDuelFrame);
    eng::Object* floor = eng::CreateObject("Floor");
    floor->SetLayer(eng::Physics::NameToLayer("Platforms"));
    floor->transform().SetPosition(eng::Vec2(0.f, -1.5f));
    floor->Add<eng::BoxCollider>(eng::Vec2(200.f, 3.f));
    rows = &eng::CreateObject("ReadAllText")->Add<ReadAllText>()->AllVehicleData();
    // Car() indexes the table without a check, so a table of another size stops the test here,
    // before its body runs.
    ASSERT_EQ(rows->vehicleData.size(), 10u);
  }
  // One id picks both the template and the table row, as in the duel. The car gets no skin, helmet
  // or driver, so inputF stays in the test's hands unless a VehicleAI is added.
  VehicleController* Car(int id, eng::Vec2 at, float angle = 0.f) {
    eng::Object* o = eng::Instantiate(eng::Resources::LoadTemplate("Vehicles/Car" + std::to_string(id)),
                                      eng::Vec3(at, 0.f), angle);
    auto* c = o->Get<VehicleController>();
    const VehicleData& d = rows->vehicleData[static_cast<size_t>(id)];
    c->InitData(d.Mass, d.SpeedMax, d.SpeedAcceleration, d.Rotate);
    return c;
  }
  const AllVehicleData* rows = nullptr;
};

TEST_F(Cars, ThrottleRampsAtItsRateAndWindsBackToExactlyZero) {
  VehicleController* c = Car(0, {0.f, 1.f});  // acceleration 1: full throttle after 1 s
  // The car needs time to settle on its wheels first; the checks below hold only for a car that
  // counts as safe.
  rt->StepSeconds(1.f);
  ASSERT_TRUE(c->safe);
  EXPECT_EQ(c->rb->gravityScale(), VehicleController::kSafeGravity);
  c->inputF = 1.f;
  // 25 frames of 0.02 s at a rate of 1 per second give a throttle of 0.5.
  rt->StepFrames(25);
  EXPECT_NEAR(c->speedCur, 0.5f, 1e-4f);
  EXPECT_NEAR(c->motor.motorSpeed, -0.5f * 1500.f, 0.2f);  // forward is a negative wheel speed
  // This makes 1.1 s of throttle in all, so a ramp without a cap would read 1.1 here.
  rt->StepFrames(30);
  EXPECT_EQ(c->speedCur, 1.f);
  EXPECT_GT(c->transform().position().x, 1.f);  // it rolls toward +x
  c->inputF = 0.f;
  // 1.2 s is more than the second needed to unwind; the ten further frames then show that the
  // value rests at zero and does not cross it.
  rt->StepFrames(60);
  EXPECT_EQ(c->speedCur, 0.f);
  rt->StepFrames(10);
  EXPECT_EQ(c->speedCur, 0.f);
}

TEST_F(Cars, ACarOffItsWheelsIsNotSafeAndFallsLightly) {
  VehicleController* c = Car(0, {0.f, 8.f});
  // Only 0.04 s after being placed at a height of 8, the car is still falling.
  rt->StepFrames(2);
  EXPECT_FALSE(c->groundedF || c->groundedB);
  EXPECT_FALSE(c->safe);
  EXPECT_EQ(c->curRotate, c->rotate);
  EXPECT_EQ(c->rb->gravityScale(), VehicleController::kAirGravity);
}

TEST_F(Cars, TheSpinNeverPassesItsCap) {
  VehicleController* c = Car(3, {0.f, 20.f});
  c->inputF = 1.f;
  for (int i = 0; i < 60; ++i) {
    rt->StepFrames(1);
    // Checked after each frame, because a check at the end alone would miss a spin that passed the
    // cap for a moment.
    EXPECT_LE(std::fabs(c->rb->angularVelocity()), c->maxRotationSpeed + 1e-3f);
  }
}

TEST(VehicleAIRighting, TurnsBackTowardLevelTheShortWay) {
  struct Row {
    float angle, input;
  };
  // The angles sit on both sides of each edge: 29.9 gives no input but 30 gives -1, 180 flips the
  // turn to +1, and from 330 on the input is 0 again.
  for (Row r : {Row{0.f, 0.f}, Row{29.9f, 0.f}, Row{30.f, -1.f}, Row{179.9f, -1.f}, Row{180.f, 1.f},
                Row{329.9f, 1.f}, Row{330.f, 0.f}})
    EXPECT_EQ(VehicleAI::RightingInput(r.angle), r.input) << r.angle;
}

TEST_F(Cars, TheComputerDrivesAtThePlayerAndRightsItselfWhenOverturned) {
  VehicleController* player = Car(0, {0.f, 1.f});
  VehicleController* ai = Car(2, {10.f, 1.f});
  // Mirrored to face the player, as the duel does with the computer's car.
  ai->object().transform().SetLocalScale(eng::Vec3(-1.f, 1.f, 1.f));
  ai->object().Add<VehicleAI>()->player = &player->object();
  rt->StepSeconds(1.5f);
  EXPECT_EQ(ai->inputF, -1.f);
  // It started at x = 10, so it has covered more than 2 units toward the player.
  EXPECT_LT(ai->transform().position().x, 8.f);

  // Thrown on its back high above the floor, it turns itself upright before it lands.
  eng::Object* tumbler = &Car(2, {40.f, 80.f}, 150.f)->object();
  tumbler->Add<VehicleAI>()->player = &player->object();
  auto* t = tumbler->Get<VehicleController>();
  rt->StepFrames(1);
  EXPECT_EQ(t->inputF, -1.f);
  // The same 30 and 330 degree limits at which RightingInput lets go.
  auto level = [t] { return t->eulerAngles < 30.f || t->eulerAngles > 330.f; };
  // Starts at 1 for the frame already stepped above; the limit of 100 ends the loop if the car
  // never comes level.
  int frames = 1;
  while (!level() && frames < 100) rt->StepFrames(1), ++frames;
  EXPECT_LT(frames, 50);                         // within a second, turning clockwise the short way
  EXPECT_GT(t->transform().position().y, 60.f);  // long before it lands
  rt->StepFrames(1);
  EXPECT_EQ(t->inputF, 0.f);
}

class Monitor : public Headless {
 protected:
  void SetUp() override {
    Start(kDuelFrame);
    eng::Object* cam = eng::CreateObject("MonitorCamera");
    camera = cam->Add<eng::Camera>();
    monitor = cam->Add<MonitorManager>();
    monitor->monitorCamera = camera;
    blue = eng::CreateObject("Blue");
    red = eng::CreateObject("Red");
    blue->transform().SetPosition(eng::Vec2(3.f, 4.f));
    red->transform().SetPosition(eng::Vec2(20.f, 5.f));
  }
  eng::Vec2 At() const { return eng::Vec2(camera->transform().position()); }
  eng::Camera* camera = nullptr;
  MonitorManager* monitor = nullptr;
  eng::Object* blue = nullptr;
  eng::Object* red = nullptr;
};

TEST_F(Monitor, OpensOnTheArenaThenFollowsEitherCarAndEndsOnTheSurvivor) {
  // Shot types are drawn at random, and the check on seen needs all three among twelve draws; the
  // seed makes those draws repeatable.
  eng::Random::Seed(3);
  monitor->Init(blue, red);
  EXPECT_EQ(camera->transform().position(), eng::Vec3(12.5f, 7.f, -10.f));
  EXPECT_EQ(camera->orthographicSize(), 12.f);
  std::set<int> seen;
  for (int shot = 0; shot < 12; ++shot) {
    rt->StepSeconds(MonitorManager::kShotLength);
    blue->transform().SetPosition(eng::Vec2(3.f + shot, 4.f));  // the cars drive on
    red->transform().SetPosition(eng::Vec2(20.f - shot, 5.f));
    // The camera follows in Update, so it reaches the moved cars only after another frame.
    rt->StepFrames(1);
    seen.insert(monitor->type);
    const eng::Vec2 expect = monitor->type == 0   ? eng::Vec2(12.5f, 7.f)
                             : monitor->type == 1 ? eng::Vec2(blue->transform().position())
                                                  : eng::Vec2(red->transform().position());
    EXPECT_EQ(At(), expect) << "shot " << shot << " type " << monitor->type;
    EXPECT_EQ(camera->orthographicSize(), monitor->type == 0 ? 12.f : 5.f);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

  monitor->Outcome(1);  // the computer's rider fell: the player's car is the survivor
  red->transform().SetPosition(eng::Vec2(0.f, 0.f));
  blue->transform().SetPosition(eng::Vec2(9.f, 6.f));
  // Long enough for two more cuts, so the checks below also show that Outcome stopped the chain of
  // shots.
  rt->StepSeconds(2 * MonitorManager::kShotLength);
  EXPECT_EQ(At(), eng::Vec2(9.f, 6.f));
  EXPECT_EQ(camera->orthographicSize(), 1.5f);
  EXPECT_EQ(camera->transform().position().z, -10.f);

  monitor->Init(blue, red);  // a new round opens on the arena again
  EXPECT_EQ(At(), eng::Vec2(12.5f, 7.f));
  EXPECT_EQ(camera->orthographicSize(), 12.f);
}

}  // namespace
}  // namespace test
