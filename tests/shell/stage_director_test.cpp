/*
 * Plays stages from the fixture's own table in the stage scene and checks how a play starts, is
 * won or is lost. A test loads a stage with Play, steps time past the first second so that
 * character and clock exist, then raises the LevelManager events by hand. It reads the outcome
 * from the timer, the result panels' animators, the music or the saved results. Tests that loop
 * over rows call Start for each row, so a row begins on a new runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/player_control.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/stage_result_sl.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/countdown_ui.h"
#include "tests/shell/stage_fixture.h"

namespace {
using test::StageFixture;

class StageDirector : public StageFixture {};

// Gives an empty string when there is no sound manager or music source, so a search for a clip
// name fails as a plain mismatch.
std::string MusicPlaying() {
  SoundManager* sm = SoundManager::Instance();
  return sm && sm->AudioSourceBGM ? sm->AudioSourceBGM->clip().path() : "";
}

TEST_F(StageDirector, MusicAndMapAtOnceCharacterAndClockAfterOneSecond) {
  TempData::SetTempClearTime(0.f);
  Play(test::kStopwatch, 12);
  rt->StepFrames(1);
  EXPECT_NE(MusicPlaying().find("戦闘開始"), std::string::npos);
  EXPECT_NE(eng::FindByName("Map Training"), nullptr);
  EXPECT_FALSE(CameraController::Instance()->triggerLength0);  // the map's zone is armed
  EXPECT_EQ(Director().GetPlayer(), nullptr);
  EXPECT_FALSE(Timer().timing);

  // The steps add up to about 0.95 s here and 1.05 s after the next one, so the checks close in on
  // the one-second mark from both sides.
  rt->StepSeconds(0.85f);
  EXPECT_EQ(Director().GetPlayer(), nullptr);
  rt->StepSeconds(0.1f);
  eng::Object* p = Director().GetPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->Get<PlayerControl>(), nullptr);
  EXPECT_EQ(eng::FindWithTag("Player"), p);
  EXPECT_EQ(CameraController::Instance()->target.get(), p);
  EXPECT_TRUE(Timer().timing);
  // The first second is not counted.
  EXPECT_LT(Timer().clearTime, 0.15f);
}

TEST_F(StageDirector, TheTrainingArenaIsPlayable) {
  Play(test::kStopwatch, 0);
  rt->StepSeconds(2.f);
  eng::Object* p = Director().GetPlayer();
  ASSERT_NE(p, nullptr);
  const eng::Vec3 landed = p->transform().position();
  EXPECT_NEAR(landed.y, 2.f, 0.1f);  // standing on the ground, whose top is at 1
  eng::Input::Press(eng::KeyCode::D);
  rt->StepSeconds(4.f);
  eng::Input::Release(eng::KeyCode::D);
  rt->StepSeconds(1.f);
  const float x = p->transform().position().x;
  EXPECT_GT(x, 14.5f);
  // The camera follows it within the arena's zone: from the first screen's centre to the last one's.
  EXPECT_NEAR(CameraController::Instance()->GetPosition().x, std::min(x, 37.5f), 1e-3f);
}

TEST_F(StageDirector, CharacterRowsOfTheTable) {
  struct Row {
    const char* name;
    int stage;
    int character;
    bool stored;         // GetPlayer gives it
    const char* tagged;  // the object tagged "Player", if any
  };
  const Row rows[] = {
      {"chosen character at the respawn point", test::kStopwatch, 3, true, "Avdol"},
      {"no character", test::kNoCharacter, 3, false, nullptr},
      {"fixed character whatever was chosen", test::kFixedCharacter, 7, false, "Pol"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Start(0.1f);
    Play(r.stage, r.character);
    TempData::SetRespawnPoint({6.f, 3.f});
    rt->StepSeconds(1.05f);
    // Looked up by tag, since the fixed character carries the tag while GetPlayer stays null for
    // it.
    eng::Object* tagged = eng::FindWithTag("Player");
    EXPECT_EQ(Director().GetPlayer() != nullptr, r.stored);
    if (!r.tagged) {
      EXPECT_EQ(tagged, nullptr);
      // Without a player the camera follows its own object, so its target is not null even then.
      EXPECT_EQ(CameraController::Instance()->target.get(), &CameraController::Instance()->object());
    } else {
      ASSERT_NE(tagged, nullptr);
      EXPECT_NE(tagged->Get<PlayerControl>(), nullptr);
      EXPECT_EQ(CameraController::Instance()->target.get(), tagged);
    }
    EXPECT_TRUE(Timer().timing);  // the clock starts in every case
  }
}

TEST_F(StageDirector, CharactersStandAtTheirPoints) {
  struct Row {
    int stage;
    eng::Vec2 at;
  };
  // The saved respawn point is (6, 3); the fixed character has its own, (2, 4).
  for (const Row& r : {Row{test::kStopwatch, {6.f, 3.f}}, Row{test::kFixedCharacter, {2.f, 4.f}}}) {
    SCOPED_TRACE(r.stage);
    Start(0.1f);
    Play(r.stage, 5);
    // Set after the scene is loaded but before the character appears, which works because the
    // point is read when the character is created.
    TempData::SetRespawnPoint({6.f, 3.f});
    // Ends just after the one-second mark: stepping longer would let gravity pull the character
    // out of the 0.15 tolerance on y.
    rt->StepSeconds(1.05f);
    eng::Object* p = eng::FindWithTag("Player");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->transform().position().x, r.at.x, 1e-3f);
    EXPECT_NEAR(p->transform().position().y, r.at.y, 0.15f);  // falling for a moment
  }
}

TEST_F(StageDirector, VictoryStrikesTheCharactersPose) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  auto* pc = Director().GetPlayer()->Get<PlayerControl>();
  // No frame is stepped before the check, so the pose has to be struck inside Raise itself.
  LevelManager::onVictory.Raise();
  EXPECT_TRUE(pc->invuGameOver);
}

TEST_F(StageDirector, TwoStageEndsInOneFrameCountOnce) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  // Written straight into the timer so that the result does not depend on the frames stepped: 30.4
  // is stored as 30, and were the second victory counted it would be 10.
  Timer().clearTime = 30.4f;
  LevelManager::onVictory.Raise();
  Timer().clearTime = 10.f;  // a second victory would record this better time
  LevelManager::onVictory.Raise();
  LevelManager::onLose.Raise();
  rt->StepFrames(1);
  EXPECT_EQ(StageResultSL::GetStageClearTime(test::kStopwatch), 30);
  EXPECT_EQ(VictoryState(), "toOn");
  EXPECT_EQ(LoseState(), "off");
  EXPECT_FALSE(Timer().timing);
  EXPECT_FALSE(HasControl());
}

// The delay is bracketed: 2 + 2.9 = 4.9 s after the event both panels are still off, and at 5.1 s
// the victory panel is turning on. The defeat raised at 2 s is dropped, as a victory is already
// pending.
TEST_F(StageDirector, VictoryFiveSecondsAfterItsEventEvenIfThePlayerDiesMeanwhile) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  LevelManager::onVictorySec5.Raise();
  EXPECT_FALSE(Timer().timing);
  rt->StepSeconds(2.f);
  LevelManager::onLose.Raise();
  rt->StepSeconds(2.9f);
  EXPECT_EQ(VictoryState(), "off");
  EXPECT_EQ(LoseState(), "off");
  rt->StepSeconds(0.2f);
  EXPECT_EQ(VictoryState(), "toOn");
  EXPECT_EQ(LoseState(), "off");
  EXPECT_NE(eng::FindFirst<CountdownUI>(), nullptr);  // the five-to-one count was shown
}

TEST_F(StageDirector, DefeatPlaysGameOverMusicUnlessTheStageHasItsOwn) {
  for (int stage : {int(test::kStopwatch), int(test::kOwnLoseMusic)}) {
    SCOPED_TRACE(stage);
    Start(0.1f);
    Play(stage);
    rt->StepSeconds(1.5f);
    // Taken before the defeat, as a stage with its own music is recognised by the clip staying the
    // same.
    const std::string before = MusicPlaying();
    LevelManager::onLose.Raise();
    LevelManager::onVictory.Raise();  // a boss falling after the player: no victory
    rt->StepFrames(1);
    EXPECT_EQ(LoseState(), "toOn");
    EXPECT_EQ(VictoryState(), "off");
    if (stage == test::kOwnLoseMusic)
      EXPECT_EQ(MusicPlaying(), before);
    else
      EXPECT_NE(MusicPlaying().find("lose"), std::string::npos);
    EXPECT_FALSE(HasControl());
    EXPECT_EQ(eng::FindByName("LoseUI")->FindChild("Content/BtnLose/Text")->Get<eng::ui::Text>()->text(),
              "重新开始");
  }
}

TEST_F(StageDirector, ClearTimeIsKeptAsBestOnlyWhenBetter) {
  struct Row {
    int stored;  // -1: never cleared
    float played;
    int expected;
  };
  // Fractions are cut before storing, so 79.9 beats 80 and becomes 79. A stored -1 means no time
  // yet, so 123 replaces it although it is the larger number.
  const Row rows[] = {{80, 80.7f, 80}, {80, 79.9f, 79}, {-1, 123.9f, 123}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.stored) + " then " + std::to_string(r.played));
    Start(0.1f);
    Play(test::kStopwatch);
    rt->StepSeconds(1.5f);
    StageResultSL::GetStageClearTime(test::kStopwatch);  // the first read prepares every slot
    StageResultSL::StageCleard(test::kStopwatch, r.stored);
    Timer().clearTime = r.played;
    LevelManager::onVictory.Raise();
    EXPECT_EQ(StageResultSL::GetStageClearTime(test::kStopwatch), r.expected);
  }
}

TEST_F(StageDirector, TheEndOfAPlayIsOnDiskAtOnce) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  Timer().clearTime = 42.f;
  LevelManager::onVictory.Raise();  // no frame end in between
  std::ifstream in(prefsFile);
  ASSERT_TRUE(in.good());
  // The false turns exceptions off: a half-written file gives a discarded value, which the next
  // check reports.
  nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_NE(saved.dump().find("StageResultSLStageClearTime0"), std::string::npos);
  EXPECT_EQ(saved["values"].value("collection_character_0", nlohmann::json()), 1) << "the stage's unlock";
}

TEST_F(StageDirector, AStageThatCannotStartEndsAsLost) {
  struct Row {
    const char* name;
    int stage;
    int character;
  };
  // kRows + 3 is 9, while the table's ids run from 0 to 5.
  const Row rows[] = {{"stage beyond the table", test::kRows + 3, 0},
                      {"character id 14", test::kStopwatch, 14},
                      {"character id -1", test::kStopwatch, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Start(0.1f);
    // Opened before Play, so that errors logged while the scene loads are counted too.
    eng::LogCapture log;
    Play(r.stage, r.character);
    rt->StepSeconds(1.2f);
    EXPECT_EQ(eng::FindWithTag("Player"), nullptr);
    EXPECT_EQ(LoseState(), "toOn");
    EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
    EXPECT_FALSE(Timer().timing);
    rt->StepSeconds(1.f);
    EXPECT_FALSE(Timer().timing);
  }
}
}  // namespace
