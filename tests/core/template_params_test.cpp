// Template parameters of the wrong kind: the template is still built with its default, and one
// warning names the template, the object and the key.
#include "core/template_params.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bosses/story/ai_avdol.h"
#include "engine/core/engine.h"
#include "shell/stage/abysm_manager.h"
#include "shell/stage/moving_platform.h"
#include "tests/support/headless.h"

namespace {

// Builds a runtime by hand for each test, with a frame of 0.02 s and a preferences folder of its
// own, so saved settings can't pass from one test to another.
class TemplateParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::RuntimeConfig cfg;
    cfg.frameTime = 1.f / 50.f;
    prefsDir_ = test::TempDir("prefs");
    cfg.prefsPath = prefsDir_ / "prefs.json";
    rt_ = std::make_unique<eng::Runtime>(cfg);
  }
  // Ends the runtime while prefsDir_ still exists. The order of the members gives the same result,
  // as rt_ is declared last and so destroyed first.
  void TearDown() override { rt_.reset(); }

  static eng::Object* Build(const std::string& path, const char* params) {
    // The parameters have to be valid JSON, as parse throws on a syntax error. It is the kind of a
    // value that is wrong in these tests, not the text.
    eng::Template t = eng::Resources::LoadTemplate(path).WithParams(nlohmann::json::parse(params));
    return eng::Instantiate(t, eng::Vec3(0.f));
  }
  // Matches a part of the line and counts warnings only, so a row can leave out the template and
  // object names, and an error with the same text doesn't count.
  static int Warnings(const eng::LogCapture& log, const std::string& part) {
    int n = 0;
    for (const eng::LogLine& l : log.lines())
      if (l.level == eng::LogLevel::Warning && l.text.find(part) != std::string::npos) ++n;
    return n;
  }

  test::TempFolder prefsDir_;
  std::unique_ptr<eng::Runtime> rt_;
};

struct WrongKind {
  const char* name;
  const char* path;
  const char* params;
  const char* warning;  // what the one warning says
  // Returns nothing, which ASSERT needs. A failed ASSERT leaves only this lambda, and the test
  // goes on to the second build.
  std::function<void(eng::Object&)> keepsDefault;
};

class WrongKindCases : public TemplateParamsTest, public ::testing::WithParamInterface<WrongKind> {};

TEST_P(WrongKindCases, BuildsWithTheDefaultAndWarnsOnce) {
  const WrongKind& c = GetParam();
  eng::CreateObject("JosGO");  // the boss's bystander by its default name
  // Has to exist before the first build, or the warning would be missed.
  eng::LogCapture log;
  eng::Object* first = Build(c.path, c.params);
  ASSERT_NE(first, nullptr);
  c.keepsDefault(*first);
  Build(c.path, c.params);  // a second one says nothing new
  EXPECT_EQ(Warnings(log, c.warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, WrongKindCases,
    ::testing::Values(
        WrongKind{"BossBystanderFlag", "Bosses/Avdol", R"({"josGO": true})",
                  "Bosses/Avdol on 'Avdol': parameter \"josGO\" should be a text (boolean given)",
                  [](eng::Object& o) {
                    ASSERT_NE(o.Get<AIAvdol>(), nullptr);
                    // The value true is refused and the default name is used instead, which finds
                    // the JosGO object made by the test.
                    EXPECT_TRUE(o.Get<AIAvdol>()->josGO);
                  }},
        WrongKind{"ShotSideNumber", "Bullets/Straight", R"({"side": 1})",
                  "parameter \"side\" should be a text (number given)",
                  [](eng::Object& o) { EXPECT_EQ(o.layer(), eng::Layers::NameToLayer("Player2")); }},
        WrongKind{"ShotSideUnknown", "Bullets/Homing", R"({"side": "Nobody"})",
                  "parameter \"side\" should be \"Player1\" or \"Player2\", not \"Nobody\"",
                  [](eng::Object& o) { EXPECT_EQ(o.layer(), eng::Layers::NameToLayer("Player2")); }},
        WrongKind{"HugeWholeNumber", "Managers/AbysmManager", R"({"type": 1e20, "times": 2})",
                  "parameter \"type\" should be a whole number (number given)",
                  [](eng::Object& o) {
                    ASSERT_NE(o.Get<AbysmManager>(), nullptr);
                    EXPECT_EQ(o.Get<AbysmManager>()->type, 0);
                    // One bad key doesn't spoil its neighbours: times is still read from the same
                    // parameters.
                    EXPECT_EQ(o.Get<AbysmManager>()->times, 2);
                  }},
        WrongKind{"FractionForWholeNumber", "Props/MovingPlatform", R"({"cycle": 1.5, "speed": 1e300})",
                  "parameter \"cycle\" should be a whole number",
                  [](eng::Object& o) {
                    // 1.5 is refused outright and not cut to 1, so the default cycle stays.
                    EXPECT_EQ(o.Get<MovingPlatform>()->CycleOption,
                              MovingPlatform::CycleOptions::BackAndForth);
                    EXPECT_FLOAT_EQ(o.Get<MovingPlatform>()->MovementSpeed, 1.f);  // 1e300 is no float
                  }},
        WrongKind{"BadPointInAList", "Props/MovingPlatform",
                  R"({"points": [[0, 0], [1, "up"], [2, 0, 0.5]]})",
                  "parameter \"points[1]\" should be [x, y] (array given)",
                  [](eng::Object& o) {
                    const auto& pts = o.Get<MovingPlatform>()->PathElements;
                    // The bad middle point is dropped and the others move up, so pts[1] is the
                    // third one given, [2, 0, 0.5], whose last number is the delay. The warning's
                    // index still counts in the list as written.
                    ASSERT_EQ(pts.size(), 2u);
                    EXPECT_FLOAT_EQ(pts[1].PathElementPosition.x, 2.f);
                    EXPECT_FLOAT_EQ(pts[1].Delay, 0.5f);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateParamsTest, WholeNumbersReadAtTheEdgesOfTheirRange) {
  const nlohmann::json p = nlohmann::json::parse(
      R"({"max": 2147483647, "over": 2147483648, "min": -2147483648, "under": -2147483649, "three": 3.0})");
  TemplateParams v("Test/Edges", nullptr, p);
  eng::LogCapture log;
  EXPECT_EQ(v.Int("max", 7), 2147483647);
  EXPECT_EQ(v.Int("over", 7), 7);
  // Written as a subtraction because 2147483648 doesn't fit an int before the minus is applied.
  EXPECT_EQ(v.Int("min", 7), -2147483647 - 1);
  EXPECT_EQ(v.Int("under", 7), 7);
  // 3.0 has no fraction, so it passes as a whole number.
  EXPECT_EQ(v.Int("three", 7), 3);
  EXPECT_EQ(v.Int("missing", 7), 7);
  // The two are "over" and "under", each one step outside the range of int.
  EXPECT_EQ(Warnings(log, "Test/Edges"), 2) << "a missing key is quiet";
}

}  // namespace
