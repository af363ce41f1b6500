// The story mode unattended: the story screen hands the road each stage the last win opened, a
// road run prints what the single autoplay run of that stage prints, and a stage lost on every
// try ends the road there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/autoplay_story.h"
#include "tests/support/headless.h"

namespace test {
namespace {

class StoryRoadAutoplay : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetQuiet(true); }
  StoryRoadResult Road(StoryRoadOptions o) {
    o.prefsPath = save / "prefs.json";
    return RunStoryRoad(o, [this](const std::string& l) { lines.push_back(l); });
  }
  // A runtime on the road's save, to read what it holds.
  std::unique_ptr<eng::Runtime> OpenSave() {
    eng::RuntimeConfig cfg;
    cfg.prefsPath = save / "prefs.json";
    return std::make_unique<eng::Runtime>(cfg);
  }
  TempFolder save = TempDir("road");
  std::vector<std::string> lines;
};

TEST_F(StoryRoadAutoplay, TheFirstWinOpensTheNextStageOnTheStoryScreen) {
  StoryRoadOptions o;
  o.stages = 1;
  const StoryRoadResult r = Road(o);
  EXPECT_EQ(r.end, StoryRoadEnd::finished) << r.message;
  EXPECT_EQ(r.stage, 1) << "the screen's pick after the win";
  EXPECT_EQ(r.won, 1);
  EXPECT_EQ(r.tries, 1);
  ASSERT_EQ(lines.size(), 1u);

  // The run is the one `--autoplay --stage 0` makes: a fresh start, the same line.
  AutoplayOptions single;
  single.seed = StoryRoadSeed(0);
  AutoplayResult alone;
  {
    const TempFolder own = TempDir("single");
    eng::RuntimeConfig cfg;
    cfg.frameTime = kAutoplayFrameTime;
    cfg.prefsPath = own / "prefs.json";
    eng::Runtime rt(cfg);
    alone = RunAutoplay(rt, single);
  }
  EXPECT_EQ(lines[0], FormatAutoplay(single, alone));
  EXPECT_EQ(alone.outcome, "victory");
  const std::string summary =
      "story character=0 outcome=finished won=1 tries=1 frames=" + std::to_string(alone.frames) +
      " clear=" + eng::FormatFloat(alone.clearTime) + " hash=";
  EXPECT_EQ(FormatStoryRoad(0, r).rfind(summary, 0), 0u) << FormatStoryRoad(0, r);

  auto rt = OpenSave();
  EXPECT_NE(StageResultSL::GetStageClearTime(0), StageResultSL::unclear);
  EXPECT_EQ(StageResultSL::GetStageClearTime(1), StageResultSL::unclear);
  // The screen's confirm took stage 1 and the list kept its place there.
  EXPECT_EQ(TempData::GetLevelType(), 0);
  EXPECT_EQ(TempData::GetStageID(), 1);
  EXPECT_EQ(TempData::GetVantorStage(), 1);
}

TEST_F(StoryRoadAutoplay, AStageLostOnEveryTryEndsTheRoadThereAfterTheLastSeed) {
  StoryRoadOptions o;
  o.seed = 41;
  o.tries = 2;
  o.frames = 60;  // nobody wins a stage in a second: each try runs out of time
  const StoryRoadResult r = Road(o);
  EXPECT_EQ(r.end, StoryRoadEnd::defeat);
  EXPECT_EQ(r.stage, 0);
  EXPECT_EQ(r.won, 0);
  EXPECT_EQ(r.tries, 2);
  EXPECT_EQ(r.frames, 120);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("autoplay stage=0 character=0 seed=41 outcome=timeout frames=60 ", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("autoplay stage=0 character=0 seed=42 outcome=timeout frames=60 ", 0), 0u)
      << lines[1];
  EXPECT_EQ(
      FormatStoryRoad(0, r).rfind("story character=0 outcome=defeat stage=0 won=0 tries=2 frames=120 ", 0),
      0u);
  auto rt = OpenSave();
  EXPECT_EQ(StageResultSL::GetStageClearTime(0), StageResultSL::unclear);
}

// The road only plays what the screen offers when that is the stage due: a save that already
// holds wins is not the start of a road.
TEST_F(StoryRoadAutoplay, AScreenThatOffersAnotherStageThanTheOneDueStopsTheRoad) {
  {
    auto rt = OpenSave();
    StageResultSL::GetStageClearTime(0);  // sets the store up, as every first read does
    for (int s = 0; s < 3; ++s) StageResultSL::StageCleard(s, 30);
  }
  const StoryRoadResult r = Road({});
  EXPECT_EQ(r.end, StoryRoadEnd::fault);
  EXPECT_EQ(r.stage, 0);
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_NE(r.message.find("opened stage 3"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace test
