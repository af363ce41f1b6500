/*
 * Works the options screen with pointer clicks and key presses, then checks both what it shows and
 * what is stored. The fixture writes the default settings and loads the scene, and a test loads it
 * again to stand for leaving and coming back. Switches and volume sliders are stored only by Done,
 * while the volumes heard and the difficulty choices change at once. Three flips of the reset
 * switch in one visit wipe the save. The control page has its own sliders and key bindings, and
 * its slider values are stored by the time its back button has returned to the first page.
 */
#include "shell/menus/options_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "shell/input/input_settings.h"
#include "shell/menus/menu_animator.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/rebind_manager.h"
#include "shell/menus/rebind_ui.h"
#include "shell/scenes/options_scene.h"
#include "tests/shell/menus_ui_driver.h"
#include "tests/support/headless.h"

namespace {

using test::ClickOn;
using test::Find;

class OptionsScreen : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    OptionsSL::GetOptions("BgmVolume");  // the title scene's first read writes the defaults
    Open();
  }
  // The scene must be registered before it is loaded by name. A second call builds new objects, so
  // ui is found again here, and anything a test got from Page earlier has to be fetched again.
  void Open() {
    OptionsScene::Register();
    rt->LoadSceneNow(OptionsScene::kName);
    rt->StepFrames(1);  // the screen's start-up
    ui = eng::FindFirst<OptionsUI>();
    ASSERT_NE(ui, nullptr);
  }
  // The path starts below OptionsPage. A missing object gives null, which ClickOn reports as a
  // failure.
  static eng::Object* Page(const std::string& path) { return Find("OptionsCanvas", "OptionsPage/" + path); }
  // No source or no clip reads as an empty name, so a test can compare without checking for null
  // first.
  static std::string SeClip() {
    eng::AudioSource* se = SoundManager::Instance()->AudioSourceSE.get();
    return se && se->clip() ? se->clip().name() : "";
  }
  std::string ResetText() const { return ui->deleteAllPrefsText->text(); }

  OptionsUI* ui = nullptr;
};

TEST_F(OptionsScreen, ControlsChangeTheStoredSettingsOnDone) {
  EXPECT_EQ(eng::ActiveSceneIndex(), OptionsScene::kBuildIndex);
  EXPECT_FLOAT_EQ(ui->bgmSlider->value(), 5.f);
  EXPECT_TRUE(ui->floatImg->isOn());
  EXPECT_FALSE(ui->targetFrameRateOn->isOn());
  EXPECT_NE(SeClip(), "blip");  // setting the slider at start plays no test sound

  // The volume sliders run from 0 to 10, so a press at 0.8 of the track gives 8: a volume of 0.8
  // now and a stored 8 after Done.
  test::PressSlider(ui->bgmSlider.get(), 0.8f);
  test::PressSlider(ui->sfxSlider.get(), 0.2f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->BgmVolume, 0.8f);  // volumes change at once
  EXPECT_FLOAT_EQ(SoundManager::Instance()->SfxVolume, 0.2f);
  EXPECT_EQ(SeClip(), "blip");
  for (const char* name : {"FloatImg", "DialogueBox", "TargetFrameRateOn", "DeveloperMode"})
    ClickOn(Page(name));
  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 5);  // written only by Done

  ClickOn(Page("BtnDone"));
  EXPECT_EQ(SeClip(), "MM6menu");
  // Four switches were clicked, so each of them holds the opposite of its default. LevelTimerOn
  // was left alone and keeps its default of 1.
  const std::pair<const char*, int> expected[] = {
      {"BgmVolume", 8},   {"SfxVolume", 2},         {"FloatImg", 0},     {"LevelTimerOn", 1},
      {"DialogueBox", 0}, {"TargetFrameRateOn", 1}, {"DeveloperMode", 1}};
  for (auto [key, value] : expected) EXPECT_EQ(OptionsSL::GetOptions(key), value) << key;
  EXPECT_FALSE(ui->on);
}

TEST_F(OptionsScreen, DifficultyChoicesTakeEffectAtOnce) {
  eng::Object* popup = Find("OptionsCanvas", "DiffPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsActiveSelf());

  // Both difficulty buttons share one popup, so its title and choice texts must be set anew at
  // each opening, according to the button that was pressed.
  ClickOn(Page("BtnPlayerDiff"));
  EXPECT_TRUE(popup->IsActiveSelf());
  EXPECT_EQ(ui->popupTitle->text(), "选择玩家效果");
  EXPECT_EQ(ui->popupButtons[2]->object().GetInChildren<eng::ui::Text>()->text(), "+100能量恢复");
  ClickOn(Find("OptionsCanvas", "DiffPopup/Window/Choice2"));
  EXPECT_FALSE(popup->IsActiveSelf());
  EXPECT_EQ(OptionsSL::GetPlayerMpRegen100(), 100);
  EXPECT_FALSE(OptionsSL::GetPlayerMaxHp1());
  // The button's face is held as a general graphic, so it is cast to an image before its sprite is
  // compared with the icon of choice 2.
  auto* shown = dynamic_cast<eng::ui::Image*>(ui->BtnPlayerDiff->targetGraphic());
  EXPECT_EQ(shown->sprite(), ui->playerDifficulties[2].icon);

  ClickOn(Page("BtnEnemyDiff"));
  EXPECT_EQ(ui->popupTitle->text(), "选择敌人效果");
  EXPECT_EQ(ui->popupButtons[1]->object().GetInChildren<eng::ui::Text>()->text(), "200%生命值\n200%攻击力");
  ClickOn(Find("OptionsCanvas", "DiffPopup/Window/Choice1"));
  EXPECT_FLOAT_EQ(OptionsSL::GetEnemyMult(), 2.f);

  // The shade closes the popup and chooses nothing; the window itself keeps it open.
  ClickOn(Page("BtnEnemyDiff"));
  // Ten units in from the window's corner is on the window but on none of its choices. The point
  // {5, 5} used afterwards is outside the window, on the shade.
  const eng::Rect window = test::ScreenRect(*Find("OptionsCanvas", "DiffPopup/Window"));
  rt->GetService<eng::ui::UISystem>().Click({window.x + 10, window.y + 10});
  EXPECT_TRUE(popup->IsActiveSelf());
  rt->GetService<eng::ui::UISystem>().Click({5, 5});
  EXPECT_FALSE(popup->IsActiveSelf());
  EXPECT_FLOAT_EQ(OptionsSL::GetEnemyMult(), 2.f);

  // The next opening shows the stored choices.
  OptionsSL::SaveOptionsPlayerDiff(1);
  Open();
  EXPECT_EQ(ui->playerDiff, 1);
  EXPECT_TRUE(OptionsSL::GetPlayerMaxHp1());
  EXPECT_EQ(dynamic_cast<eng::ui::Image*>(ui->BtnEnemyDiff->targetGraphic())->sprite(),
            ui->enemyDifficulties[1].icon);
}

TEST_F(OptionsScreen, SaveResetNeedsThreeFlipsInOneVisit) {
  // An unlocked character is put in the save, so that the reset has something to remove.
  CollectionSL::SetIsUnlocked(CollectType::Character, 2);
  eng::Object* reset = Page("DeleteAllPrefs");
  EXPECT_EQ(ResetText(), "开关3次重置存档");
  ClickOn(reset);
  ClickOn(reset);
  EXPECT_EQ(ResetText(), "开关1次重置存档");
  Open();  // leaving the screen forgets the flips
  // The old pointer belonged to the scene that Open replaced.
  reset = Page("DeleteAllPrefs");
  EXPECT_EQ(ResetText(), "开关3次重置存档");
  EXPECT_TRUE(CollectionSL::GetIsUnlocked(CollectType::Character, 2));

  for (int i = 0; i < 3; ++i) ClickOn(reset);
  EXPECT_EQ(ResetText(), "已重置存档");
  // This key marks that the defaults have been written. It is checked straight after the reset,
  // because the next GetOptions call would write it again.
  EXPECT_FALSE(eng::Prefs::HasKey("OptionsSLnew"));
  EXPECT_FALSE(CollectionSL::GetIsUnlocked(CollectType::Character, 2));
  EXPECT_FALSE(ui->deleteAllPrefsToggle->interactable());
  // The switch is disabled after the third flip, so a fourth click must not raise the count.
  ClickOn(reset);
  EXPECT_EQ(ui->deleteAllPrefsCount, 3);
}

TEST_F(OptionsScreen, ChoicesMadeAfterAResetSurviveTheNextFirstRead) {
  for (int i = 0; i < 3; ++i) ClickOn(Page("DeleteAllPrefs"));
  test::PressSlider(ui->bgmSlider.get(), 0.3f);
  ClickOn(Page("LevelTimerOn"));
  ClickOn(Page("BtnEnemyDiff"));
  ClickOn(Find("OptionsCanvas", "DiffPopup/Window/Choice2"));
  ClickOn(Page("BtnDone"));
  // Done stores the choices but leaves the marker key unset, so the GetOptions call below is a
  // first read and fills in defaults. It must not write over what was chosen: the music volume
  // stays 3, where the default is 5.
  EXPECT_FALSE(eng::Prefs::HasKey("OptionsSLnew"));

  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 3);
  EXPECT_EQ(eng::Prefs::GetInt("OptionsSLnew"), 1);
  EXPECT_EQ(OptionsSL::GetOptions("LevelTimerOn"), 0);
  EXPECT_EQ(OptionsSL::GetOptions("SfxVolume"), 5);
  EXPECT_FLOAT_EQ(OptionsSL::GetEnemyMult(), 0.5f);
  EXPECT_EQ(OptionsSL::LoadOptionsPlayerDiff(), 0);
}

TEST_F(OptionsScreen, DeveloperModeExplanationFollowsThePointer) {
  eng::Object* info = Page("DeveloperModeInfo");
  auto& uis = rt->GetService<eng::ui::UISystem>();
  // The pointer only rests on the switch and doesn't press it, so the text must react to hovering
  // alone.
  uis.PointerMove(0, test::ScreenRect(*Page("DeveloperMode")).center());
  EXPECT_TRUE(info->IsActiveSelf());
  uis.PointerMove(0, {5, 5});
  EXPECT_FALSE(info->IsActiveSelf());
}

TEST_F(OptionsScreen, ControlPageMovesThePreviewRebindsAndSavesTheSliders) {
  ClickOn(Page("BtnToG1"));
  // The wait lets the change of page finish. One more frame then runs the start-up of the control
  // page, which has been active only since the change.
  rt->StepSeconds(0.4f);
  eng::Object* control = Find("OptionsCanvas", "ControlPage");
  EXPECT_FALSE(Find("OptionsCanvas", "OptionsPage")->IsActiveSelf());
  ASSERT_TRUE(control->IsActiveSelf());
  rt->StepFrames(1);
  auto* page = control->Get<RebindUI>();
  ASSERT_TRUE(page->on);
  EXPECT_TRUE(page->ControlAndroid->IsActiveSelf());
  EXPECT_FALSE(page->ControlPC->IsActiveSelf());

  const eng::Vec2 start0 = page->controlBtn[0]->anchoredPosition();
  const eng::Vec2 start2 = page->controlBtn[2]->anchoredPosition();
  // A value of 3 moves the button by 12 units, 4 for each step. The same slider moves button 2 by
  // the same distance the other way.
  test::PressSlider(page->controlSliders[0].get(), 0.1f);  // 3 of 30
  EXPECT_FLOAT_EQ(page->controlSliders[0]->value(), 3.f);
  EXPECT_FLOAT_EQ(page->controlBtn[0]->anchoredPosition().x, start0.x + 12.f);
  EXPECT_FLOAT_EQ(page->controlBtn[2]->anchoredPosition().x, start2.x - 12.f);

  // Rebinding: the click itself is never taken; the next key is.
  ClickOn(Find("ControlPage", "TabPC"));
  ClickOn(Find("ControlPage", "ControlPC/RebindJump"));
  auto* manager = control->Get<RebindManager>();
  EXPECT_TRUE(manager->IsRebinding());
  EXPECT_EQ(manager->rebindItems[5].displayText->text(), "请输入新按键...");
  // The key is held down over a whole frame so that the manager's update sees it, and is released
  // only after that.
  eng::Input::Press(eng::KeyCode::L);
  rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::L);
  EXPECT_FALSE(manager->IsRebinding());
  EXPECT_EQ(InputSettings::GetBinding(InputSettings::InputAction::Jump), "Key:L");

  ClickOn(Find("ControlPage", "BtnToG0"));
  rt->StepSeconds(0.4f);
  EXPECT_TRUE(Find("OptionsCanvas", "OptionsPage")->IsActiveSelf());
  EXPECT_FALSE(control->IsActiveSelf());
  EXPECT_EQ(OptionsSL::GetOptions("ControlSlider0"), 3);
  // The default is put back so that the test leaves no changed jump key behind.
  InputSettings::SetBinding(InputSettings::InputAction::Jump,
                            InputSettings::GetDefaultBinding(InputSettings::InputAction::Jump));
}

}  // namespace

namespace {

TEST_F(OptionsScreen, PopupIsOpaqueAndEscapeClosesItBeforeThePage) {
  ClickOn(Page("BtnEnemyDiff"));
  eng::Object* popup = Find("OptionsCanvas", "DiffPopup");
  ASSERT_TRUE(popup->IsActiveSelf());
  EXPECT_EQ(popup->FindChild("Window")->Get<eng::ui::Image>()->color().a, 1.f);
  // The three frames give a wrongly handled Escape time to leave the scene as well, which the
  // scene name below would show.
  eng::Input::Tap(eng::KeyCode::Escape);
  rt->StepFrames(3);
  EXPECT_FALSE(popup->IsActiveSelf());
  EXPECT_EQ(eng::ActiveSceneName(), OptionsScene::kName) << "only the popup closed";
}

TEST_F(OptionsScreen, ControlTabsShowTheOpenPanelAndThePreviewNeverOverlaps) {
  ClickOn(Page("BtnToG1"));
  rt->StepSeconds(0.4f);
  auto* page = Find("OptionsCanvas", "ControlPage")->Get<RebindUI>();
  EXPECT_EQ(page->tabs[1]->color(), MenuBuilder::kAccent) << "the touch panel opens first";
  ClickOn(Find("ControlPage", "TabPC"));
  EXPECT_EQ(page->tabs[0]->color(), MenuBuilder::kAccent);
  EXPECT_EQ(page->tabs[1]->color(), MenuBuilder::kButton);

  // Steps of 3 from 0 to 30 give 11 values for each slider, 121 pairs in all, with both ends
  // included. In each pair the two neighbours must be at least one button width apart, or they
  // would overlap.
  for (int v0 = 0; v0 <= 30; v0 += 3)
    for (int v1 = 0; v1 <= 30; v1 += 3) {
      page->controlSliders[0]->SetValue(static_cast<float>(v0));
      page->controlSliders[1]->SetValue(static_cast<float>(v1));
      auto x = [page](int i) { return page->controlBtn[static_cast<size_t>(i)]->anchoredPosition().x; };
      const float width = page->controlBtn[0]->sizeDelta().x;
      EXPECT_GE(x(1) - x(0), width) << v0 << " " << v1;
      EXPECT_GE(x(2) - x(3), width) << v0 << " " << v1;
    }
}

}  // namespace
