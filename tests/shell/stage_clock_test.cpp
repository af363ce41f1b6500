#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/data/stage_result_sl.h"
#include "shell/stage/confetti.h"
#include "shell/stage/countdown_ui.h"
#include "shell/stage/digit_sprites.h"
#include "shell/stage/stats_fps.h"
#include "tests/shell/stage_fixture.h"

namespace {
using test::StageFixture;

class StageClock : public StageFixture {
 protected:
  // The digits the clock shows, by place; '-' for a place whose picture is not a digit.
  std::string Shown() const {
    std::string s;
    for (const auto& img : Timer().images) {
      char c = '-';
      for (int d = 0; d < 10; ++d)
        if (img && img->sprite() == Timer().Style[d]) c = static_cast<char>('0' + d);
      s += c;
    }
    return s;
  }
  int victories = 0;
};

TEST_F(StageClock, CountdownEndsTheStageOnceAndNeverGoesBelowZero) {
  Play(test::kCountdown);
  std::vector<std::string> order;
  auto token = LevelManager::onVictory.Join([&] {
    ++victories;
    order.push_back("victory");
  });
  auto confetti = ConfettiManager::onVictory.Join([&] { order.push_back("confetti"); });
  rt->StepFrames(1);
  EXPECT_EQ(Shown().substr(1), "003");  // shown at once
  EXPECT_EQ(eng::FindFirst<CountdownUI>(), nullptr);
  rt->StepSeconds(1.15f);  // the clock runs from the character's creation
  ASSERT_TRUE(Timer().timing);
  // Fewer than five seconds left: the five-to-one count comes in the clock's first frame.
  EXPECT_EQ(eng::FindAll<CountdownUI>().size(), 1u);
  rt->StepSeconds(2.5f);
  EXPECT_EQ(victories, 0);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"confetti", "victory"}));
  EXPECT_EQ(Timer().timeStart, 0.f);
  EXPECT_EQ(Shown().substr(1), "000");
  EXPECT_NE(VictoryState(), "off");
  // Whoever sets the clock running again, it stays at zero and wins no second time.
  Timer().timing = true;
  rt->StepSeconds(2.f);
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(Timer().timeStart, 0.f);
  EXPECT_EQ(eng::FindAll<CountdownUI>().size(), 1u);
  EXPECT_EQ(StageResultSL::GetStageClearTime(test::kCountdown), 0);  // a survived countdown records 0 s
  LevelManager::onVictory.Leave(token);
  ConfettiManager::onVictory.Leave(confetti);
}

TEST_F(StageClock, StopwatchGoesOnFromTheCheckpointAndStopsAtTheEnd) {
  // A retry from a checkpoint: the play's records stay, the clock resumes from its saved time.
  TempData::InitLevel(0, test::kStopwatch);
  TempData::SetTempClearTime(125.f);
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepSeconds(1.05f);
  EXPECT_NEAR(Timer().clearTime, 125.f, 0.11f);
  rt->StepSeconds(10.f);
  EXPECT_NEAR(Timer().clearTime, 135.f, 0.11f);
  EXPECT_EQ(Shown(), "0215");
  LevelManager::onLose.Raise();
  float atEnd = Timer().clearTime;
  Timer().Timing(true);  // e.g. the end of a combo time stop
  rt->StepSeconds(1.f);
  EXPECT_EQ(Timer().clearTime, atEnd);
}

TEST_F(StageClock, DisplaysOfBothKinds) {
  Play(test::kStopwatch);
  rt->StepFrames(1);
  struct Row {
    float seconds;
    bool countdown;
    const char* shown;  // places 1-3 only for the countdown
  };
  const Row rows[] = {{0.f, false, "0000"},    {59.9f, false, "0059"},  {754.f, false, "1234"},
                      {3599.f, false, "5959"}, {5000.f, false, "6000"}, {90.f, true, "090"},
                      {85.3f, true, "086"},    {4.2f, true, "005"},     {0.f, true, "000"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    if (r.countdown) {
      Timer().FloatToTimeCountdown(r.seconds);
      EXPECT_EQ(Shown().substr(1), r.shown);
    } else {
      Timer().FloatToTimeStopwatch(r.seconds);
      EXPECT_EQ(Shown(), r.shown);
    }
  }
}

TEST_F(StageClock, FiveToOneShowsOneNumberASecond) {
  Play(test::kStopwatch);
  rt->StepFrames(1);
  Timer().PlayCountdown(5);
  CountdownUI* c = eng::FindFirst<CountdownUI>();
  ASSERT_NE(c, nullptr);
  std::vector<int> shown;
  auto number = [&] {
    for (int d = 0; d < 10; ++d)
      if (c->miao->sprite() == c->Style[d]) return d;
    return -1;
  };
  for (int i = 0; i < 7; ++i) {
    shown.push_back(number());
    rt->StepSeconds(1.f);
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 1, 1}));
  EXPECT_EQ(c->sec, 0);
}

TEST_F(StageClock, FramesPerSecondCountFromTheCounterCreation) {
  Play(test::kStopwatch);
  rt->StepSeconds(30.f);  // a stage well under way
  eng::Object* o = eng::Instantiate(Director().StatsFPS);
  ASSERT_NE(o, nullptr);
  auto* fps = o->Get<StatsFPS>();
  rt->StepSeconds(0.55f);
  EXPECT_EQ(fps->text->text(), "");  // not one frame a line for thirty frames
  rt->StepSeconds(0.5f);
  EXPECT_EQ(fps->text->text(), "10");  // ten frames of 0.1 s in the first second
  rt->StepSeconds(1.f);
  EXPECT_EQ(fps->text->text(), "10");
}
}  // namespace
