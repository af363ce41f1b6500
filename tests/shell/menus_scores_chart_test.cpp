// The scores panel of the main menu and the versus screen's rating chart.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/menus/main_score_ui.h"
#include "shell/menus/stand_radar_chart.h"
#include "tests/shell/front_end_fixture.h"

namespace {

class Scores : public test::FrontEnd {
 protected:
  // Developer mode has to be saved before the menu opens, since the menu decides on its buttons
  // while it is made. The result is null if no panel exists.
  MainScoreUI* OpenScores() {
    OptionsSL::SaveOptions1(true);  // shows the scores button
    Open("Main");
    Click("BtnScore");
    auto* s = eng::FindFirst<MainScoreUI>();
    return s;
  }
  // A row carries the stage name in its own text and the clear time in its first child.
  static std::string RowText(eng::Object* row, bool time) {
    eng::Object* o = time ? row->children().front() : row;
    return o->Get<eng::ui::Text>()->text();
  }
};

TEST_F(Scores, NothingClearedReadsUnclearedEverywhere) {
  MainScoreUI* s = OpenScores();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->pool.rows.size(), 43u);
  EXPECT_EQ(s->pool.rows[0]->name(), "ScoreRow-0");
  const auto& stages = ReadAllText::Instance()->AllStageInfo().stageInfos;
  EXPECT_EQ(RowText(s->pool.rows[0].get(), false), stages[0].Name);
  // Row number and stage id part here: the row after row 20 shows stage 36.
  EXPECT_EQ(RowText(s->pool.rows[21].get(), false), stages[36].Name) << "versus stages follow in card order";
  for (const auto& r : s->pool.rows) EXPECT_EQ(RowText(r.get(), true), "未通关");
  EXPECT_EQ(s->title[0]->text(), "0/43");
  EXPECT_EQ(s->title[1]->text(), "0:00");
}

TEST_F(Scores, ClearTimesAreCountedSummedAndReadOnceAVisit) {
  // The arguments are stage and seconds. The three listed stages sum to 0 + 65 + 600 = 665
  // seconds, shown as 11:05, and the 30 seconds of stage 60 stay out of both count and sum. A
  // clear in 0 seconds still counts as cleared and reads 0:00.
  StageResultSL::StageCleard(0, 0);
  StageResultSL::StageCleard(5, 65);
  StageResultSL::StageCleard(36, 600);
  StageResultSL::StageCleard(60, 30);  // not a listed stage
  MainScoreUI* s = OpenScores();
  EXPECT_EQ(RowText(s->pool.rows[0].get(), true), "0:00");
  EXPECT_EQ(RowText(s->pool.rows[5].get(), true), "1:05");
  EXPECT_EQ(RowText(s->pool.rows[21].get(), true), "10:00");
  EXPECT_EQ(s->title[0]->text(), "3/43");
  EXPECT_EQ(s->title[1]->text(), "11:05");

  StageResultSL::StageCleard(1, 10);
  Click("BtnBack");
  Click("BtnScore");
  EXPECT_EQ(s->title[0]->text(), "3/43") << "built once per visit of the menu";
  EXPECT_TRUE(s->object().IsActiveSelf());
}

TEST(ScoreTime, MinutesAndTwoDigitSeconds) {
  // The conversion uses no scene, so a bare instance will do. Minutes are not carried into hours:
  // 3600 seconds read 60:00.
  MainScoreUI s;
  const std::pair<int, const char*> cases[] = {{0, "0:00"},  {9, "0:09"},    {10, "0:10"},
                                               {75, "1:15"}, {600, "10:00"}, {3600, "60:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(s.IntToTime(seconds), text) << seconds;
}

class Chart : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    eng::Object* canvas = eng::CreateObject("Canvas");
    canvas->Add<eng::ui::Canvas>();
    eng::Object* o = eng::ui::CreateUIObject("Chart", canvas);
    chart = o->Add<StandRadarChart>();
    // One label for each of the six values. They are set before any data is, because SetRadarData
    // writes the letters into them.
    for (int i = 0; i < 6; ++i)
      chart->panelText[static_cast<size_t>(i)] =
          eng::ui::CreateUIObject("L" + std::to_string(i), canvas)->Add<eng::ui::Text>();
  }
  std::vector<std::string> Letters() {
    std::vector<std::string> out;
    for (const auto& t : chart->panelText) out.push_back(t->text());
    return out;
  }
  StandRadarChart* chart = nullptr;
};

TEST_F(Chart, ClampsACopyAndWritesTheLetters) {
  // Values are clamped to 0 to 6, so 7 becomes 6 and -2 becomes 0. Letters run from A for 1 to E
  // for 5, and both ends of the range show a question mark.
  std::vector<int> data = {7, -2, 3, 1, 5, 0};
  chart->SetRadarData(data);
  EXPECT_EQ(chart->_radarData, (std::vector<int>{6, 0, 3, 1, 5, 0}));
  EXPECT_EQ(data, (std::vector<int>{7, -2, 3, 1, 5, 0})) << "the caller's array is its own";
  EXPECT_EQ(Letters(), (std::vector<std::string>{"?", "?", "C", "A", "E", "?"}));
  EXPECT_EQ(StandRadarChart::IntToString(2.f), "B");
  EXPECT_EQ(StandRadarChart::IntToString(4.f), "D");
  EXPECT_EQ(StandRadarChart::IntToString(2.5f), "");
}

TEST_F(Chart, WrongSizeIsReportedAndChangesNothing) {
  // A valid set goes in first, so the checks can tell that the old values and letters survived.
  // The short array and the null each log one error.
  chart->SetRadarData(std::vector<int>{1, 1, 1, 1, 1, 1});
  eng::LogCapture capture;
  chart->SetRadarData(std::vector<int>{2, 2, 2, 2});
  chart->SetRadarData(nullptr);
  EXPECT_EQ(capture.Count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, StandRadarChart::kWrongSize));
  EXPECT_EQ(chart->_radarData, std::vector<int>(6, 1));
  EXPECT_EQ(Letters(), std::vector<std::string>(6, "A"));
}

TEST_F(Chart, MeshHasSixFillTrianglesAndSixOutlineQuadsWhateverTheValues) {
  for (const auto& values : {std::vector<int>{1, 2, 3, 4, 5, 0}, std::vector<int>(6, 6)}) {
    chart->SetRadarData(values);
    const eng::ui::VertexHelper& vh = chart->mesh();
    // The fill uses 3 vertices of its own for each of 6 triangles, 18 in all, and the outline 4
    // for each of 6 quads, 24 more. Each quad takes 6 indices, which gives 18 + 36 = 54.
    EXPECT_EQ(vh.currentVertCount(), 18 + 24);
    EXPECT_EQ(vh.currentIndexCount(), 6 * 3 + 6 * 6);
  }
  // Six 6s: every corner at the centre, so nothing covers any area.
  for (const auto& v : chart->mesh().vertices()) EXPECT_EQ(glm::length(eng::Vec2(v.position)), 0.f);

  // A lower value reaches further out: 0 gives a radius of 45, 3 gives half of that, 22.5, and 6
  // gives 0. Corner 0 points straight up and the next one lies 60 degrees clockwise, so its x is
  // cos(30°) * 22.5, about 19.49.
  chart->SetRadarData(std::vector<int>{0, 3, 3, 3, 3, 3});
  const auto& verts = chart->mesh().vertices();
  EXPECT_NEAR(verts[1].position.y, 45.f, 1e-4f) << "value 0 draws the largest corner, straight up";
  EXPECT_NEAR(verts[2].position.x, std::cos(3.14159265f / 2.f - 3.14159265f / 3.f) * 22.5f, 1e-4f);
  // Vertex 0 is the first of the fill and vertex 18 the first of the outline, so these two show
  // both colours.
  EXPECT_EQ(verts[0].color, (eng::Color32{211, 165, 101, 255}));
  EXPECT_EQ(verts[18].color, (eng::Color32{254, 237, 161, 255}));

  // Sets the fill colour only. The mesh is fetched again afterwards to read the new vertices.
  chart->SetColor({0.f, 0.f, 1.f, 1.f});
  EXPECT_EQ(chart->mesh().vertices()[0].color, (eng::Color32{0, 0, 255, 255}));
  EXPECT_EQ(chart->mesh().vertices()[18].color, (eng::Color32{254, 237, 161, 255}))
      << "the outline keeps its colour";
}

}  // namespace
