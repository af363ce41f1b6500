/*
 * Checks the pause menu and the time stop, which hold the stage in different ways. A pause sets
 * the engine's time scale to 0 and takes the controls away until the menu panel has slid shut; a
 * time stop leaves the scale at 1 and goes through tagged objects, setting animator and platform
 * speeds to 0 and flagging bullets and enemies. The pause tests press the menu's buttons and wait
 * in between, because the panel moves on real time. The time stop tests call TimeScale directly on
 * objects they make, in a stage without a character.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/ai.h"
#include "core/bullet.h"
#include "engine/ui/button.h"
#include "shell/menus/character_ui.h"
#include "shell/stage/menu_ui.h"
#include "shell/stage/moving_platform.h"
#include "shell/stage/time_scale.h"
#include "tests/shell/stage_fixture.h"

namespace {
using test::StageFixture;

class StagePause : public StageFixture {
 protected:
  // Presses the button through its component, with no pointer or hit test involved. A missing
  // button fails here, but the ASSERT leaves only this helper and the test goes on.
  static void Click(const char* name) {
    eng::Object* o = eng::FindByName(name);
    ASSERT_NE(o, nullptr) << name;
    o->Get<eng::ui::Button>()->Click();
  }
  static std::string MenuState() { return StateOf(eng::FindByName("MenuUI")); }
};

TEST_F(StagePause, PauseFreezesGameTimeAndResumeBringsItBack) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  ASSERT_TRUE(HasControl());
  Click("BtnMenu");
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_FALSE(HasControl());
  rt->StepSeconds(0.5f);  // the panel slides in on real time
  EXPECT_EQ(MenuState(), "open");
  // Taken while the panel is open. Two more seconds of stepping must leave both the stage clock
  // and the engine's game time exactly there.
  const float clock = Timer().clearTime, now = eng::Time::time();
  rt->StepSeconds(2.f);
  EXPECT_EQ(Timer().clearTime, clock);
  EXPECT_EQ(eng::Time::time(), now);

  Click("BtnResume");
  EXPECT_EQ(eng::Time::timeScale(), 0.f);  // until the panel has gone
  rt->StepSeconds(0.5f);
  EXPECT_EQ(MenuState(), "closed");
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_TRUE(HasControl());
  EXPECT_EQ(eng::ui::RectOf(*eng::FindByName("MenuUI")).anchoredPosition(), MenuUI::kClosedPosition);
  rt->StepSeconds(1.f);
  // One second has passed since the controls came back; asking for only 0.8 s leaves room for a
  // few frames.
  EXPECT_GT(Timer().clearTime, clock + 0.8f);
}

TEST_F(StagePause, PausingSavesTheStoreToDisk) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  eng::Prefs::SetInt("PauseProbe", 7);
  Click("BtnMenu");  // no frame end in between
  // Reads the file itself, because Prefs would answer from memory whether or not it had been
  // saved.
  std::ifstream in(prefsFile);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("PauseProbe"), std::string::npos);
}

TEST_F(StagePause, ResumeAfterTheStageHasEndedLeavesTheControlsOff) {
  Play(test::kStopwatch);
  rt->StepSeconds(1.5f);
  Click("BtnMenu");
  // The defeat arrives while the menu is open. Resume must then bring time back to 1 but not the
  // controls, since the stage is over.
  LevelManager::onLose.Raise();
  rt->StepSeconds(0.5f);
  Click("BtnResume");
  rt->StepSeconds(0.5f);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(HasControl());
}

TEST_F(StagePause, RestartAndBackLeaveWithNormalTime) {
  struct Row {
    const char* button;
    int levelType;
    const char* scene;
  };
  // Scenes the stage leaves for, registered here as empty ones where their screens are not built yet.
  for (const char* s : {"Vantor", "Versus", "Rogue"})
    if (!eng::Scenes::Has(s)) eng::Scenes::Register(s, -1, [] {});
  // The level type decides where the main menu button leads: 0 to Vantor, 1 to Rogue, 3 to Versus.
  // Restart loads the level again.
  const Row rows[] = {{"BtnRestart", 0, "Level"},
                      {"BtnMainMenu", 0, "Vantor"},
                      {"BtnMainMenu", 1, "Rogue"},
                      {"BtnMainMenu", 3, "Versus"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.button) + " " + r.scene);
    Start(0.1f);
    Play(test::kStopwatch);
    // Overwrites the level type after Play and before the first step; the stage itself stays the
    // same.
    TempData::InitLevel(r.levelType, test::kStopwatch);
    rt->StepSeconds(1.5f);
    Click("BtnMenu");
    rt->StepSeconds(0.5f);
    Click(r.button);
    rt->StepSeconds(0.5f);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(eng::ActiveSceneName(), r.scene);
  }
}

TEST_F(StagePause, ChangingCharacterStaysPausedUntilThePanelConfirms) {
  Play(test::kStopwatch, 4);  // no kit yet: the stage stands in the training character
  rt->StepSeconds(1.5f);
  Click("BtnMenu");
  rt->StepSeconds(0.5f);
  Click("BtnCharacter");
  rt->StepSeconds(0.5f);
  CharacterUI* panel = eng::FindFirst<CharacterUI>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anim->CurrentStateName(), "toOn");
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  // Character 0 takes the place of the 4 the stage was entered with, which is how the check on
  // GetCharacterID below can tell that the choice was stored.
  panel->SetChar(0);  // the panel confirms only characters that can be played
  panel->BtnOK();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  rt->StepSeconds(1.2f);
  // The stage again, with the new character and no new play recorded.
  EXPECT_EQ(eng::ActiveSceneName(), "Level");
  EXPECT_EQ(TempData::GetCharacterID(), 0);
  EXPECT_FALSE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(MenuState(), "closed");
}

TEST_F(StagePause, PauseWithNoCharacterTouchesNone) {
  Play(test::kNoCharacter);
  rt->StepSeconds(1.5f);
  Click("BtnMenu");
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  // With no character to hold, the pause must still stop time and find nothing to act on.
  EXPECT_EQ(TimeScale::Instance()->player.get(), nullptr);
}

class StageTimeStop : public StageFixture {
 protected:
  // Makes an object that has a tag and no components, so a test can add the matching ones or leave
  // them out on purpose.
  eng::Object* Tagged(const char* name, const char* tag) {
    eng::Object* o = eng::CreateObject(name);
    o->SetTag(tag);
    return o;
  }
};

TEST_F(StageTimeStop, FreezesWhatExistsAndRestoresIt) {
  Play(test::kNoCharacter);
  rt->StepFrames(1);
  auto* doodad = Tagged("Doodad", "Doodads")->Add<eng::Animator>("UI/Victory");
  auto* scenery = Tagged("Scenery", "TheWorldAnim")->Add<eng::Animator>("UI/Victory");
  auto* platform = Tagged("Platform", "MovingPlatform")->Add<MovingPlatform>();
  platform->MovementSpeed = 3.f;
  auto* bullet = Tagged("Shot", "Bullet")->Add<Bullet>();
  eng::Object* enemyObj = Tagged("Enemy", "AI");
  enemyObj->Add<eng::Animator>("UI/Victory");
  auto* enemy = enemyObj->Add<AI>();
  // Tags that promise what the object does not carry.
  Tagged("BareDoodad", "Doodads");
  Tagged("BareShot", "Bullet");
  Tagged("BarePlatform", "MovingPlatform");
  Tagged("BareEnemy", "AI");
  rt->StepFrames(1);

  std::vector<bool> heard;
  auto token = TimeScale::unitTheWorld.Join([&](bool on) { heard.push_back(on); });
  // Starts before the first stop, so that the warnings about all four bare objects are caught.
  eng::LogCapture log;
  TimeScale& ts = *TimeScale::Instance();
  ts.TheWorld();
  EXPECT_TRUE(ts.GetTheWorldIng());
  EXPECT_EQ(doodad->speed(), 0.f);
  EXPECT_EQ(scenery->speed(), 0.f);
  EXPECT_EQ(platform->MovementSpeed, 0.f);
  EXPECT_TRUE(bullet->theWorld);
  EXPECT_TRUE(enemy->beTheWorld);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);           // the player and the player's attacks go on
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);  // one per broken tag

  rt->StepSeconds(1.f);
  ts.TheWorldExit();
  // A second round straight after the first. It must again end with platform speed 3, not the 0
  // set by the stop, and must not repeat the warnings.
  ts.TheWorld();
  ts.TheWorldExit();
  EXPECT_FALSE(ts.GetTheWorldIng());
  EXPECT_EQ(doodad->speed(), 1.f);
  EXPECT_EQ(scenery->speed(), 1.f);
  EXPECT_EQ(platform->MovementSpeed, 3.f);
  EXPECT_FALSE(bullet->theWorld);
  EXPECT_FALSE(enemy->beTheWorld);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);  // said once
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
  // The listener refers to the local vector heard, while the event is static and outlives the
  // test. Without leaving, a later stop would write into a vector that is gone.
  TimeScale::unitTheWorld.Leave(token);
}

TEST_F(StageTimeStop, AnEnemyMadeDuringTheStopIsNotSweptButIsReleased) {
  Play(test::kNoCharacter);
  rt->StepFrames(1);
  TimeScale::Instance()->TheWorld();
  eng::Object* o = eng::CreateObject("Late");
  o->SetTag("AI");
  o->Add<eng::Animator>("UI/Victory");
  auto* late = o->Add<AI>();
  // Two frames in the stop show that the sweep happens once, at its start, and does not pick up
  // newcomers.
  rt->StepFrames(2);
  EXPECT_FALSE(late->beTheWorld);
  late->beTheWorld = true;  // as its own code would, reading theWorldIng
  TimeScale::Instance()->TheWorldExit();
  // The release is not limited to the enemies frozen at the start: one that flagged itself during
  // the stop is let go as well.
  EXPECT_FALSE(late->beTheWorld);
}
}  // namespace
