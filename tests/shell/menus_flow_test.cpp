// From the title to the main menu and on to every mode screen, by pointer and by keys.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/menus/main_ui.h"
#include "shell/menus/start_scene.h"
#include "tests/shell/front_end_fixture.h"

namespace {

using eng::KeyCode;

class Flow : public test::FrontEnd {};

TEST_F(Flow, TitleIsBuildIndexZeroAndHoldsTheMenuForOneSecond) {
  EXPECT_EQ(eng::Scenes::NameOf(0), "Title");
  EXPECT_EQ(eng::Scenes::NameOf(1), "Main");
  Open("Title");
  EXPECT_EQ(rt->clock().targetFrameRate(), 120);
  Click("BtnStart");
  eng::AudioSource* se = SoundManager::Instance()->AudioSourceSE.get();
  ASSERT_EQ(se->clip().name(), "MM6ok");
  // Emptying the clip makes a second confirm visible: if the next call were accepted, the confirm
  // sound would be set here again.
  se->SetClip({});
  eng::FindFirst<StartScene>()->BtnGameStart();  // a second tap during the hold (the button has gone)
  EXPECT_FALSE(se->clip()) << "latched: no second confirm, no second load";
  // 0.8 seconds is still inside the one second hold, and the further 0.4 brings it to 1.2, just
  // past it.
  rt->StepSeconds(0.8f);
  EXPECT_EQ(eng::ActiveSceneName(), "Title") << "not before one second";
  rt->StepSeconds(0.4f);
  ASSERT_EQ(eng::ActiveSceneName(), "Main");
  // A second load of the menu would destroy this MainUI and empty the reference, while the scene
  // name would still read the same. The 1.5 seconds outlast another full hold.
  eng::Ref<MainUI> menu = eng::FindFirst<MainUI>();
  rt->StepSeconds(1.5f);
  EXPECT_TRUE(menu.get()) << "the second tap started no second load of the menu";
}

TEST_F(Flow, MainMenuShowsTheLeftButtonsByUnlocks) {
  Open("Main");
  for (const char* b : {"BtnVantor", "BtnVersus", "BtnRogue", "BtnOptions"}) EXPECT_TRUE(Shown(b)) << b;
  for (const char* b : {"BtnCollection", "BtnScore", "BtnCredits"}) EXPECT_FALSE(Shown(b)) << b;
  // System entry 2 opens the collection button alone. The menu reads unlocks only while it is
  // being made, so the change shows after the scene is opened again.
  CollectionSL::SetIsUnlocked(CollectType::System, 2);
  EXPECT_FALSE(Shown("BtnCollection")) << "decided when the menu was made";
  Open("Main");
  EXPECT_TRUE(Shown("BtnCollection"));
  EXPECT_FALSE(Shown("BtnScore"));
  OptionsSL::SaveOptions1(true);
  Open("Main");
  for (const char* b : {"BtnCollection", "BtnScore", "BtnCredits"}) EXPECT_TRUE(Shown(b)) << b;
}

TEST_F(Flow, EveryModeScreenByPointerAndBackByEscape) {
  const std::pair<const char*, const char*> screens[] = {
      {"BtnVantor", "Vantor"}, {"BtnVersus", "Versus"}, {"BtnRogue", "Rogue"}, {"BtnOptions", "Options"}};
  for (auto [button, scene] : screens) {
    Open("Main");
    Click(button);
    // The scene change is not immediate, so frames are stepped before the active scene is read.
    rt->StepFrames(2);
    ASSERT_EQ(eng::ActiveSceneName(), scene) << button;
    Key(KeyCode::Escape);
    EXPECT_EQ(eng::ActiveSceneName(), "Main") << "Escape leaves " << scene;
  }
}

TEST_F(Flow, KeysAloneReachTheStoryScreen) {
  Open("Title");
  Key(KeyCode::Return);  // confirm with nothing focused takes the start button
  rt->StepSeconds(1.2f);
  ASSERT_EQ(eng::ActiveSceneName(), "Main");
  rt->StepFrames(2);
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "BtnVantor") << "the first key shows the focus on the first choice";
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "BtnVersus");
  // Moves the focus back from Versus to Vantor, so the confirm that follows has to open the story
  // screen.
  Key(KeyCode::UpArrow);
  Key(KeyCode::Return);
  rt->StepFrames(2);
  EXPECT_EQ(eng::ActiveSceneName(), "Vantor");
}

TEST_F(Flow, TabWalksTheButtonsInReadingOrderAndAGamepadConfirms) {
  Open("Main");
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "BtnVantor");
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "BtnVersus");
  // Button 0 is the gamepad's confirm. It is held for one frame and then released, and the extra
  // frames let the scene change finish.
  eng::Input::SetGamepadButton(0, true);
  rt->StepFrames(1);
  eng::Input::SetGamepadButton(0, false);
  rt->StepFrames(3);
  EXPECT_EQ(eng::ActiveSceneName(), "Versus");
}

}  // namespace
