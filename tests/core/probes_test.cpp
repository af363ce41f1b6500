/*
 * Checks sensing against real colliders: landing rays, an area sensor, nearest-enemy queries and a
 * trap that hits on a timer, with an animator parameter check at the end. Detectors are moved by
 * setting their position and then stepping a frame, because they compare where they are with where
 * they were. Small subclasses record hook calls, so a test can count them and see the state in
 * which they ran.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/detector_ray.h"
#include "core/overlap_area.h"
#include "tests/core/combat_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

using test::RecordingFighter;

class Probes : public test::Combat {};

// A bomb that writes down where it landed.
class Bomb : public DetectorRay_Platforms {
 public:
  std::vector<eng::Vec2> landings;
  // Each starts as the opposite of what the hook should record, so a hook that never ran cannot
  // pass for a correct one.
  bool groundedInHook = false, detectedInHook = true;
  void DetectedGroundThen() override {
    landings.push_back(contactPoint);
    groundedInHook = isGrounded;
    detectedInHook = hasDetectedGround;
  }
};

TEST_F(Probes, AFastBombThroughAThinPlatformLandsOnceOnItsSurface) {
  MakeGround(-5, 5, 0);
  eng::Object* o = eng::CreateObject("Bomb");
  o->transform().SetPosition(eng::Vec3(0, 3, 0));
  auto* bomb = o->Add<Bomb>();
  // This frame gives the detector its earlier position at y = 3. The move to -4 then spans the
  // platform, and the contact point lies where that path meets its surface, at y = 0.
  rt->StepFrames(1);
  o->transform().SetPosition(eng::Vec3(0, -4, 0));  // through the platform in one frame
  rt->StepFrames(1);
  ASSERT_EQ(bomb->landings.size(), 1u);
  EXPECT_NEAR(bomb->landings[0].y, 0.f, 1e-4f);
  EXPECT_TRUE(bomb->isGrounded);
  EXPECT_TRUE(bomb->groundedInHook);
  EXPECT_FALSE(bomb->detectedInHook) << "the hook runs before the landing is marked as done";
  EXPECT_TRUE(bomb->hasDetectedGround);
  // Repeats the same fall with hasDetectedGround still set, which must keep the count at 1.
  o->transform().SetPosition(eng::Vec3(0, 3, 0));
  rt->StepFrames(1);
  o->transform().SetPosition(eng::Vec3(0, -4, 0));
  rt->StepFrames(1);
  EXPECT_EQ(bomb->landings.size(), 1u) << "no more rays until re-armed";
  // Switching the object off and on clears the finished landing. It is at y = -4 at that moment,
  // so the single move up to 3 crosses the platform again and gives the second landing.
  o->SetActive(false);
  o->SetActive(true);
  o->transform().SetPosition(eng::Vec3(0, 3, 0));
  rt->StepFrames(1);
  EXPECT_EQ(bomb->landings.size(), 2u) << "re-armed by the pool's reactivation";
}

// Without movement there is no path that crosses the surface. isGrounded therefore stays false
// even for an object resting at ground height: it tells of a detected landing, not of contact.
TEST_F(Probes, ADetectorStandingOnTheGroundNeverFires) {
  MakeGround(-5, 5, 0);
  eng::Object* o = eng::CreateObject("Bomb");
  o->transform().SetPosition(eng::Vec3(0, 0, 0));
  auto* bomb = o->Add<Bomb>();
  rt->StepFrames(20);
  EXPECT_TRUE(bomb->landings.empty());
  EXPECT_FALSE(bomb->isGrounded);
}

TEST_F(Probes, TheBaseDetectorWritesItsLandingToTheLog) {
  MakeGround(-5, 5, 0);
  // Capturing starts before the fall, because the line is written during the frame of the landing.
  // The path from (1, 2) to (1, -2) meets the ground at (1, 0), the point named in the text.
  eng::LogCapture log;
  eng::Object* o = eng::CreateObject("Bottle");
  o->transform().SetPosition(eng::Vec3(1, 2, 0));
  o->Add<DetectorRay_PlatformsAndPlayer1>();
  rt->StepFrames(1);
  o->transform().SetPosition(eng::Vec3(1, -2, 0));
  rt->StepFrames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "物体 Bottle 接触地面（仅触发一次），接触点：(1, 0)"));
}

// Writes down every fighter reported, by name.
class Sensor : public OverlapArea {
 public:
  std::vector<std::string> seen;
  // A report without a fighter is recorded as a name of its own, so it shows up in the list
  // instead of dereferencing null.
  void OnTargetDetected() override { seen.push_back(targetUnit ? targetUnit->object().name() : "(none)"); }
};

// Twelve fighters and a crate lie in the area, which spans x from -20 to 20, but a scan has ten
// slots. The crate takes one of them, leaving nine reports. It is made right after E0, so a target
// left over from the previous slot would show as a second E0.
TEST_F(Probes, AreaSensorReportsFightersOnlyAndAtMostTen) {
  eng::Object* o = eng::CreateObject("Sensor");
  auto* s = o->Add<Sensor>();
  s->_detectionSize = {40, 4};
  s->_targetLayers = eng::Layers::GetMask({"Player2"});
  MakeFighter<RecordingFighter>("E0", {-10, 0});
  MakeBox({-9, 0}, {0.5f, 0.5f}, "Player2");  // no fighter on it: skipped, not reported as E0 again
  for (int i = 1; i < 12; ++i) MakeFighter<RecordingFighter>("E" + std::to_string(i), {-9.f + i, 0});
  rt->StepFrames(1);
  ASSERT_EQ(s->seen.size(), 9u);  // ten slots, one of them the crate
  EXPECT_EQ(s->seen[0], "E0");
  EXPECT_EQ(s->seen[1], "E1");
  s->seen.clear();
  rt->StepFrames(1);
  EXPECT_EQ(s->seen.size(), 9u) << "without a list, every frame";
  // Over two frames the count stays at nine, so the three fighters beyond the slots are not
  // reached later either. Fighters already on the list still take up their slots.
  s->_ignoredUnitsList = o->Add<IgnoredUnitsList>();
  s->seen.clear();
  rt->StepFrames(2);
  EXPECT_EQ(s->seen.size(), 9u) << "with a list, once each";
}

// Decoy has the right tag on the wrong layer and Prop the right layer without the tag. Both are
// nearer than Minion, so leaving out either condition would return one of them.
TEST_F(Probes, NearestEnemyIsOnTheEnemyLayerAndTaggedAI) {
  auto make = [&](const char* name, eng::Vec2 p, const char* side, const char* tag) {
    auto* u = MakeFighter<RecordingFighter>(name, p, side);
    u->object().SetTag(tag);
  };
  make("Boss", {4, 0}, "Player2", "AI");
  make("Minion", {1, 0}, "Player2", "AI");
  make("Decoy", {0.5f, 0}, "Player1", "AI");
  make("Prop", {0.2f, 0}, "Player2", "Untagged");
  rt->StepFrames(1);
  eng::Object* hit = Physics2DBox::Detect({2, 0}, {10, 4}, {0, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Minion");
  // The last argument is the point that distance is measured from, apart from the centre of the
  // box. From x = 5 Boss is 1 away and Minion 4.
  hit = Physics2DBox::Detect({2, 0}, {10, 4}, {5, 0});
  EXPECT_EQ(hit->name(), "Boss");
  hit = Physics2DCircle::Detect({0, 0}, 2.f);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Minion");
  EXPECT_EQ(Physics2DCircle::Detect({20, 0}, 1.f), nullptr);
}

// More foes in the box than a query holds at once: the one nearest still wins, made last or first.
TEST_F(Probes, NearestEnemyInACrowdBeyondOneQuery) {
  // The crowd stands from x = 2 to 2 + 6.9 = 8.9, and the box covers -1 to 11, so it holds all of
  // them and Last as well. Seen from x = 20 the nearest is Crowd69, and from 0 it is Last at 0.5.
  // A query that stopped at its first batch could miss one of the two.
  for (int i = 0; i < 70; ++i) {
    auto* u = MakeFighter<RecordingFighter>("Crowd" + std::to_string(i),
                                            {2.f + 0.1f * static_cast<float>(i), 0}, "Player2");
    u->object().SetTag("AI");
  }
  MakeFighter<RecordingFighter>("Last", {0.5f, 0}, "Player2")->object().SetTag("AI");
  rt->StepFrames(1);
  eng::Object* hit = Physics2DBox::Detect({5, 0}, {12, 4}, {0, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Last");
  hit = Physics2DBox::Detect({5, 0}, {12, 4}, {20, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Crowd69");
  hit = Physics2DCircle::Detect({0, 0}, 12.f);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Last");
}

// The trap's interval is 2 s whichever start hook runs first.
TEST_F(Probes, TrapIntervalDoesNotDependOnStartOrder) {
  for (bool setterFirst : {false, true}) {
    SCOPED_TRACE(setterFirst ? "setter first" : "damager first");
    auto* hero = MakeFighter<RecordingFighter>("Hero", {0, 0}, "Player1");
    eng::Object* trap = eng::CreateObject("Trap");
    // Both components are added while the trap is inactive, so they start together on activation
    // and the order of adding is the only difference between the two rounds.
    trap->SetActive(false);
    if (setterFirst) trap->Add<DamagerSetTrapDmg>();
    auto* d = trap->Add<DamagerListAutoClear>();
    if (!setterFirst) trap->Add<DamagerSetTrapDmg>();
    d->Layers = eng::Layers::GetMask({"Player1"});
    trap->SetActive(true);
    rt->StepSeconds(4.5f);
    // Three hits of 15 leave 55. A different interval would change the number of hits within the
    // 4.5 s.
    EXPECT_EQ(hero->CurrentHP, 100 - 3 * 15);  // at 0, 2 and 4 s
    // The old trap and fighter must be gone before the next round puts new ones in the same place.
    // The extra frame lets the destruction take effect.
    eng::Destroy(trap);
    eng::Destroy(&hero->object());
    rt->StepFrames(1);
  }
}

// A fighter animator whose "Combo" is a float, asked for the integer: one warning, nothing changes.
TEST_F(Probes, AnimatorParameterOfTheOtherKindWarnsOnceAndIsIgnored) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite name, test name and process id must give the very directory that the fixture loads its
  // assets from, or the animator would not find the file. The stream below does not create
  // directories, so Animators has to exist already.
  std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("sb_assets_" + std::string(info->test_suite_name()) + "_" +
                                                info->name() + "_" + std::to_string(::getpid()));
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before an animator asks for it.
  std::ofstream(assets / "Animators" / "ComboFloat.json")
      << R"({"parameters": [{"name": "Combo", "type": "float"}],
             "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})";
  eng::Object* o = eng::CreateObject("Combo");
  o->Add<eng::SpriteRenderer>();
  auto* a = o->Add<eng::Animator>("ComboFloat");
  auto* u = o->Add<RecordingFighter>();
  ASSERT_TRUE(a->HasParameter("Combo", eng::AnimParamKind::Float));
  eng::LogCapture log;
  // Two integer calls on the float parameter should give a single warning between them. The float
  // call afterwards shows that the parameter itself still works.
  u->SetIntegerCombo(2);
  u->SetIntegerCombo(3);
  u->SetFloatCombo(1);
  EXPECT_EQ(a->GetFloat("Combo"), 1.f);
  int comboWarnings = 0;
  for (const auto& l : log.lines())
    if (l.level == eng::LogLevel::Warning && l.text.find("Combo") != std::string::npos) ++comboWarnings;
  EXPECT_EQ(comboWarnings, 1);
}

}  // namespace
