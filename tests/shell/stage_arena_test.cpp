// The fighters stay in the arena and in the picture: every map's walls, grounds and spawn points lie
// where its camera zones can show them, and in the first story stage walking and rushing into
// either wall keeps the character and the boss between the walls and on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/story/ai_avdol.h"
#include "characters/jotaro/jotaro.h"
#include "core/player_mp.h"
#include "engine/render/camera.h"
#include "shell/stage/camera_controller.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class FirstStageFight : public StageFight<AIAvdol, 0> {};

// What the camera can show of one zone: the centre's bounds widened by half a picture, one zone
// step (25 x 14) across.
struct Reach {
  float minX, maxX, minY, maxY;
  bool Holds(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
  bool HoldsX(float x) const { return x >= minX && x <= maxX; }
  bool OverlapsY(float lo, float hi) const { return hi >= minY && lo <= maxY; }
};

std::vector<Reach> ReachOf(const nlohmann::json& map) {
  const float halfW = CameraController::kStepX * 0.5f, halfH = CameraController::kStepY * 0.5f;
  std::vector<Reach> out;
  for (const auto& z : map.value("cameraZones", nlohmann::json::array())) {
    const float x = z["pos"][0].get<float>(), y = z["pos"][1].get<float>();
    out.push_back({x - CameraController::kStepX * z.value("left", 0.f) - halfW,
                   x + CameraController::kStepX * z.value("right", 0.f) + halfW,
                   y - CameraController::kStepY * z.value("down", 0.f) - halfH,
                   y + CameraController::kStepY * z.value("up", 0.f) + halfH});
  }
  return out;
}

TEST(StageArenaMaps, NoWallGroundOrSpawnPointLiesBeyondTheCamerasReach) {
  int maps = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SB_ASSETS_DIR) / "Maps")) {
    if (e.path().extension() != ".json") continue;
    ++maps;
    const std::string name = e.path().stem().string();
    const nlohmann::json map = nlohmann::json::parse(std::ifstream(e.path()));
    const std::vector<Reach> reach = ReachOf(map);
    ASSERT_FALSE(reach.empty()) << name << " has no camera zone";
    auto any = [&](auto&& test) {
      for (const Reach& r : reach)
        if (test(r)) return true;
      return false;
    };
    const auto& walls = map.value("walls", nlohmann::json::array());
    float centre = 0.f;  // the walls face the middle of what they enclose
    for (const auto& w : walls) centre += w["pos"][0].get<float>() / static_cast<float>(walls.size());
    for (const auto& w : walls) {
      const float x = w["pos"][0].get<float>(), y = w["pos"][1].get<float>();
      const float hw = w["size"][0].get<float>() * 0.5f, hh = w["size"][1].get<float>() * 0.5f;
      const float face = x < centre ? x + hw : x - hw;
      EXPECT_TRUE(any([&](const Reach& r) { return r.HoldsX(face) && r.OverlapsY(y - hh, y + hh); }))
          << name << ": the wall at x " << x << " faces the arena off screen";
    }
    for (const auto& g : map.value("grounds", nlohmann::json::array())) {
      const float x = g["pos"][0].get<float>(), hw = g["size"][0].get<float>() * 0.5f;
      const float top = g["pos"][1].get<float>() + g["size"][1].get<float>() * 0.5f;
      EXPECT_TRUE(any([&](const Reach& r) {
        return r.maxX >= x - hw && r.minX <= x + hw && r.OverlapsY(top, top);
      })) << name
          << ": the ground at x " << x << " has its top off screen";
    }
    std::vector<std::pair<std::string, nlohmann::json>> points;
    for (const auto& s : map.value("spawnPoints", nlohmann::json::array()))
      points.emplace_back("spawn point " + s.value("name", std::string()), s["pos"]);
    for (const auto& p : map.value("respawnPoints", nlohmann::json::array()))
      points.emplace_back("respawn point", p);
    for (const auto& [what, p] : points) {
      const float x = p[0].get<float>(), y = p[1].get<float>();
      EXPECT_TRUE(any([&](const Reach& r) { return r.Holds(x, y); }))
          << name << ": the " << what << " at (" << x << ", " << y << ") is off screen";
    }
  }
  EXPECT_GE(maps, 2);
}

// The first story stage's walls face the arena at these x.
constexpr float kLeftFace = -4.f;
constexpr float kRightFace = 30.f;

struct WallCase {
  const char* name;
  float side;  // -1 the left wall, +1 the right one
};

class StageArenaWalls : public FirstStageFight, public ::testing::WithParamInterface<WallCase> {
 protected:
  // The fighter's centre lies between the walls and inside the camera's picture.
  void ExpectInside(const Unit& u, const char* phase, int frame) {
    const eng::Vec2 p = u.Position2D();
    EXPECT_GT(p.x, kLeftFace) << u.object().name() << " " << phase << " frame " << frame;
    EXPECT_LT(p.x, kRightFace) << u.object().name() << " " << phase << " frame " << frame;
    eng::Object* cam = eng::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 c = cam->transform().position();
    const float halfH = cam->Get<eng::Camera>()->orthographicSize();
    const float halfW = halfH * CameraController::kAspect;
    EXPECT_LE(std::fabs(p.x - c.x), halfW) << u.object().name() << " off screen " << phase << " frame "
                                           << frame << " at x " << p.x << ", camera at " << c.x;
    EXPECT_LE(std::fabs(p.y - c.y), halfH)
        << u.object().name() << " off screen " << phase << " frame " << frame;
  }
  void Run(float seconds, const char* phase) {
    const int frames = static_cast<int>(seconds * 50.f);
    for (int f = 0; f < frames && !HasFailure(); ++f) {
      rt->StepFrames(1);
      ExpectInside(*Player(), phase, f);
      ExpectInside(*Boss(), phase, f);
    }
  }
};

TEST_P(StageArenaWalls, WalkingAndRushingIntoTheWallKeepBothFightersInside) {
  const float s = GetParam().side;
  const float face = s > 0.f ? kRightFace : kLeftFace;
  const eng::KeyCode toWall = s > 0.f ? eng::KeyCode::D : eng::KeyCode::A;
  Play();
  PlayerControl* pc = Player();
  AIAvdol* a = Boss();
  ASSERT_NE(pc, nullptr);
  ASSERT_NE(a, nullptr);
  pc->MaximumHP = pc->CurrentHP = 1000000;  // the test watches where they go, not the duel
  // The boss waits near the wall, its back to the character, who starts on the same side of the
  // cutscene trigger and walks up to the wall.
  a->transform().SetPosition(eng::Vec3(face - s * 3.f, 4.f, 0.f));
  a->isFacingRight = s > 0.f;
  a->ResetDirection();
  pc->transform().SetPosition(eng::Vec3(face - s * 8.f, 4.f, 0.f));
  rt->StepSeconds(0.5f);  // the camera catches up
  eng::Input::Press(toWall);
  Run(2.f, "walking");
  eng::Input::Release(toWall);
  // Back off, turn to the wall, and rush the boss as his charge starts towards it.
  pc->transform().SetPosition(eng::Vec3(face - s * 5.5f, 4.f, 0.f));
  a->transform().SetPosition(eng::Vec3(face - s * 4.f, 4.f, 0.f));
  eng::Input::Press(toWall);
  rt->StepFrames(2);
  eng::Input::Release(toWall);
  a->PlayMoveAttack();
  rt->StepSeconds(0.2f);  // the charge is under way
  ASSERT_EQ(a->animator->CurrentStateName(), "MoveAttack");
  pc->playerMP->CurrentMP = pc->playerMP->MaximumMP;
  eng::Input::Press(eng::KeyCode::I);
  rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::I);
  auto* jotaro = dynamic_cast<Jotaro*>(pc);
  ASSERT_NE(jotaro, nullptr);
  ASSERT_EQ(jotaro->alertTarget.get(), &a->object()) << "the rush caught the boss";
  Run(5.f, "rushing");
  EXPECT_NE(a->animator->CurrentStateName(), "MoveAttack");
}

INSTANTIATE_TEST_SUITE_P(Walls, StageArenaWalls,
                         ::testing::Values(WallCase{"Left", -1.f}, WallCase{"Right", 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
