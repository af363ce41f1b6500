/*
 * Drives the stage camera one fixed 0.02 s frame at a time and checks where it comes to rest.
 * Zones and a target are plain scene objects: the zone tests build them, run a frame, have the
 * controller look up its zones and then its hero, and from there only move the hero and let time
 * pass. The remaining tests cover the viewport arithmetic, the saved starting point, shaking, and
 * background layers that slide with the camera's position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/camera_trigger.h"
#include "shell/stage/follow_camera.h"
#include "tests/support/headless.h"

namespace {

// The step of 0.02 s matters to the numbers below: a speed of 100 units a second gives 2 units a
// frame.
class StageCamera : public test::Headless {
 protected:
  void SetUp() override { Start(0.02f); }
  // The saved point is written before the controller is added, so it is in place whenever the
  // controller first reads it. With no argument this also resets the point to the origin.
  CameraController* MakeCamera(eng::Vec2 saved = {0.f, 0.f}) {
    eng::Prefs::SetFloat("cameraPointX", saved.x);
    eng::Prefs::SetFloat("cameraPointY", saved.y);
    eng::Object* o = eng::CreateObject("Main Camera");
    o->SetTag("MainCamera");
    return o->Add<CameraController>();
  }
  // Position and size give the area the target must stand in; up, down, left and right say how far
  // the camera may leave the zone's centre, counted in screens of 25 by 14 units rather than in
  // units.
  static CameraTrigger* MakeZone(eng::Vec2 pos, eng::Vec2 size, float up, float down, float left,
                                 float right) {
    eng::Object* o = eng::CreateObject("Zone");
    o->transform().SetPosition(eng::Vec3(pos, 0.f));
    o->Add<eng::BoxCollider>(size)->SetTrigger(true);
    auto* z = o->Add<CameraTrigger>();
    z->up = up, z->down = down, z->left = left, z->right = right;
    return z;
  }
  static eng::Object* MakeHero(eng::Vec2 pos) {
    eng::Object* o = eng::CreateObject("Hero");
    o->SetTag("Player");
    o->transform().SetPosition(eng::Vec3(pos, 0.f));
    return o;
  }
  static eng::Vec3 At(const CameraController* c) { return c->transform().position(); }
};

TEST_F(StageCamera, ViewportKeepsSixteenByNine) {
  struct Row {
    float w, h;
    eng::Rect rect;
  };
  // At 2400 x 1080 a 16:9 picture is 1920 wide, 0.8 of the window, leaving a bar of 0.1 on each
  // side. At 1024 x 768 it is 576 high, 0.75 of the window, with 0.125 above and below.
  const Row rows[] = {{2400, 1080, {0.1f, 0.f, 0.8f, 1.f}},
                      {1024, 768, {0.f, 0.125f, 1.f, 0.75f}},
                      {1920, 1080, {0.f, 0.f, 1.f, 1.f}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    eng::Rect v = CameraController::ViewportFor(r.w, r.h);
    EXPECT_NEAR(v.x, r.rect.x, 1e-5f);
    EXPECT_NEAR(v.y, r.rect.y, 1e-5f);
    EXPECT_NEAR(v.width, r.rect.width, 1e-5f);
    EXPECT_NEAR(v.height, r.rect.height, 1e-5f);
  }
}

TEST_F(StageCamera, StartsAtTheSavedPointAndStandsStillWithoutZones) {
  CameraController* cam = MakeCamera({6.f, 8.f});
  MakeHero({40.f, 0.f});
  rt->StepFrames(1);
  cam->FindHero();
  rt->StepFrames(10);
  // The hero at x 40 is known to the controller, yet without a zone there are no bounds to follow
  // him in, so not even one frame's movement is allowed.
  EXPECT_EQ(At(cam), eng::Vec3(6.f, 8.f, -10.f));
  EXPECT_TRUE(cam->triggerLength0);
}

TEST_F(StageCamera, FollowsWithinTheZoneAtACappedSpeed) {
  CameraController* cam = MakeCamera();
  // The zone spans x -100 to 100, so the hero at 80 is inside it although he is beyond the
  // camera's right bound of 50.
  MakeZone({0.f, 0.f}, {200.f, 40.f}, 0.f, 0.f, 0.f, 2.f);
  eng::Object* hero = MakeHero({80.f, 5.f});
  rt->StepFrames(1);
  cam->UpdateCameraTrigger();
  cam->FindHero();
  eng::Vec3 before = At(cam);
  rt->StepFrames(1);
  EXPECT_NEAR(glm::length(At(cam) - before), 2.f, 1e-4f);  // 100 units a second at 0.02 s
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 50.f, 1e-4f);  // right bound: 2 screens of 25
  EXPECT_NEAR(At(cam).y, 0.f, 1e-4f);   // no room up or down
  EXPECT_EQ(cam->posX, 50.f);
  hero->transform().SetPosition(eng::Vec3(20.f, 5.f, 0.f));
  rt->StepSeconds(0.5f);
  // Now the hero is within the bounds of 0 to 50, so the camera settles on him and not on a limit.
  // The 30 units back take 0.3 s at full speed, well within the half second.
  EXPECT_NEAR(At(cam).x, 20.f, 1e-4f);
}

TEST_F(StageCamera, ChangesZoneByWhereTheTargetStands) {
  CameraController* cam = MakeCamera();
  MakeZone({0.f, 0.f}, {25.f, 40.f}, 0.f, 0.f, 0.f, 0.f);
  // The zones meet at x 12.5. The first gives the camera no room at all, the second one screen
  // upwards, so x and y together tell which of them is current.
  MakeZone({25.f, 0.f}, {25.f, 40.f}, 1.f, 0.f, 0.f, 0.f);
  eng::Object* hero = MakeHero({10.f, 10.f});
  rt->StepFrames(1);
  cam->UpdateCameraTrigger();
  cam->FindHero();
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 0.f, 1e-4f);
  // At 26 the hero is inside the second zone, which spans 12.5 to 37.5; its centre, not the hero,
  // sets the camera's x.
  hero->transform().SetPosition(eng::Vec3(26.f, 10.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 25.f, 1e-4f);
  EXPECT_NEAR(At(cam).y, 10.f, 1e-4f);  // the second zone lets it rise a screen
  // Standing in no zone keeps the last one.
  hero->transform().SetPosition(eng::Vec3(100.f, 10.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 25.f, 1e-4f);
}

// The shared side of two zones belongs to neither: whichever was current stays so.
TEST_F(StageCamera, TheEdgeBetweenTwoZonesKeepsTheCurrentOne) {
  CameraController* cam = MakeCamera();
  MakeZone({0.f, 0.f}, {25.f, 40.f}, 0.f, 0.f, 0.f, 0.f);
  MakeZone({25.f, 0.f}, {25.f, 40.f}, 1.f, 0.f, 0.f, 0.f);
  MakeZone({25.f, 40.f}, {25.f, 40.f}, 0.f, 0.f, 0.f, 1.f);  // above the second one
  eng::Object* hero = MakeHero({10.f, 10.f});
  rt->StepFrames(1);
  cam->UpdateCameraTrigger();
  cam->FindHero();
  rt->StepSeconds(1.f);
  // Exactly on the shared side, reached from the first zone. The same point is visited again below
  // from the second zone and must give the other answer.
  hero->transform().SetPosition(eng::Vec3(12.5f, 10.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 0.f, 1e-4f);
  EXPECT_NEAR(At(cam).y, 0.f, 1e-4f);
  hero->transform().SetPosition(eng::Vec3(26.f, 10.f, 0.f));
  rt->StepSeconds(1.f);
  hero->transform().SetPosition(eng::Vec3(12.5f, 10.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 25.f, 1e-4f);
  EXPECT_NEAR(At(cam).y, 10.f, 1e-4f);
  hero->transform().SetPosition(eng::Vec3(26.f, 20.f, 0.f));  // the top of the second, the foot of the third
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 25.f, 1e-4f);
  EXPECT_NEAR(At(cam).y, 14.f, 1e-4f);  // the second zone's one screen up
  // One unit higher is inside the third zone, whose centre is at y 40 and which has no room up or
  // down.
  hero->transform().SetPosition(eng::Vec3(26.f, 21.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).y, 40.f, 1e-4f);
  hero->transform().SetPosition(eng::Vec3(26.f, 20.f, 0.f));  // back on the edge from above
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).y, 40.f, 1e-4f);
  // This point is past the right side of both upper and lower zones at 37.5, so the current one is
  // kept. The second zone would hold the camera at x 25, which is what makes the two
  // distinguishable here.
  hero->transform().SetPosition(eng::Vec3(40.f, 20.f, 0.f));
  rt->StepSeconds(1.f);
  EXPECT_NEAR(At(cam).x, 40.f, 1e-4f);  // still the third: it may go a screen right
  EXPECT_NEAR(At(cam).y, 40.f, 1e-4f);
}

TEST_F(StageCamera, OneShakeAtATimeAndBackExactlyWhereItStood) {
  CameraController* cam = MakeCamera({3.f, 4.f});
  rt->StepFrames(1);
  const eng::Vec3 start = At(cam);
  cam->CameraShake(0.2f, 0.5f);
  EXPECT_TRUE(cam->isShake);
  rt->StepFrames(2);
  EXPECT_NE(At(cam), start);
  cam->CameraShake(5.f, 3.f);  // dropped
  // Long enough for the first shake to end, but not for the second: had that call replaced or
  // extended it, the camera would still be shaking.
  rt->StepSeconds(0.3f);
  EXPECT_FALSE(cam->isShake);
  // Compared exactly, so any offset left over from the shake fails the test.
  EXPECT_EQ(At(cam), start);
}

TEST_F(StageCamera, ParallaxLayersSlideAcrossTheAreaOnThePixelGrid) {
  CameraController* cam = MakeCamera({0.f, 0.f});
  eng::Object* area = eng::CreateObject("Area");
  area->transform().SetPosition(eng::Vec3(50.f, 0.f, 0.f));
  area->Add<eng::BoxCollider>(eng::Vec2(100.f, 20.f))->SetTrigger(true);
  eng::Object* layer = eng::CreateObject("Hills");
  layer->transform().SetPosition(eng::Vec3(0.f, 2.f, 5.f));
  auto* fc = area->Add<FollowCamera>();
  // The layer's offset from the camera runs from -3 at the area's left edge to 3 at its right
  // edge; the area spans x 0 to 100.
  fc->backgroundParallaxes.push_back({layer, -3.f, 3.f});
  rt->StepFrames(1);
  struct Row {
    float cameraX;
    float layerX;
  };
  // The first and third rows lie just inside the edges. At 33.3 the offset is -3 + 6 x 0.333 =
  // -1.002, giving 32.298, which the grid rounds to 32.3125.
  const Row rows[] = {{0.01f, 0.01f - 3.f}, {50.f, 50.f}, {99.99f, 99.99f + 3.f}, {33.3f, 33.3f - 1.002f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cameraX);
    cam->transform().SetPosition(eng::Vec3(r.cameraX, 0.f, -10.f));
    rt->StepFrames(1);
    eng::Vec3 p = layer->transform().position();
    EXPECT_NEAR(p.x, std::nearbyint(r.layerX * 16.f) / 16.f, 1e-4f);
    // Sixteenths are exact in binary floating point, so a layer on the grid leaves no remainder at
    // all.
    EXPECT_EQ(std::fmod(p.x * 16.f, 1.f), 0.f);
    EXPECT_EQ(p.y, 2.f);
    EXPECT_EQ(p.z, 5.f);
  }
  cam->transform().SetPosition(eng::Vec3(150.f, 0.f, -10.f));  // outside: stays
  float x = layer->transform().position().x;
  rt->StepFrames(1);
  EXPECT_EQ(layer->transform().position().x, x);
}
}  // namespace
