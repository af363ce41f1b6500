#pragma once
// The options screen: volumes, display switches, developer mode, the two difficulty choices in a
// shared popup, a save reset that needs three flips, the way to the control page and Done.
// The scene sets every field; the screen binds the difficulty buttons, the popup and the reset
// switch itself when it starts.
#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class MenuAnimator;

class OptionsUI : public eng::Component {
 public:
  struct DifficultyItem {
    eng::SpritePtr icon;
    std::string desc;
  };

  static constexpr int DELETEALLPREFS_COUNT = 3;

  eng::Ref<MenuAnimator> anim;
  bool on = false;

  std::array<DifficultyItem, 3> playerDifficulties{};
  std::array<DifficultyItem, 3> enemyDifficulties{};
  eng::Ref<eng::ui::Button> BtnPlayerDiff;
  eng::Ref<eng::ui::Button> BtnEnemyDiff;
  eng::Ref<eng::ui::Button> diffPopup;  // the popup's background: a click on it closes the popup
  eng::Ref<eng::ui::Text> popupTitle;
  std::array<eng::Ref<eng::ui::Button>, 3> popupButtons{};
  int playerDiff = 0;
  int enemyDiff = 0;
  bool isSelectingPlayer = false;

  eng::Ref<eng::ui::Toggle> developerMode;
  eng::Ref<eng::Object> developerModeInfo;
  eng::Ref<eng::ui::Toggle> deleteAllPrefsToggle;
  eng::Ref<eng::ui::Text> deleteAllPrefsText;
  int deleteAllPrefsCount = 0;

  eng::Ref<eng::ui::Slider> bgmSlider;
  eng::Ref<eng::ui::Slider> sfxSlider;
  eng::AudioClip josSE;
  eng::Ref<eng::ui::Toggle> floatImg;
  eng::Ref<eng::ui::Toggle> levelTimerOn;
  eng::Ref<eng::ui::Toggle> DialogueBox;
  eng::Ref<eng::ui::Toggle> targetFrameRateOn;

  void OnStart() override;

  void BgmVolumeChanged();
  void SfxVolumeChanged();
  void OpenPopup(bool forPlayer);
  void OnClickDifficulty(int index);
  void ClosePopup();
  void DeveloperModeEnter();
  void DeveloperModeExit();
  void OnToggleValueChanged(bool isOn);
  void ClearAllPrefs();
  void BtnToG1();
  void BtnDone();

  // Builds the whole screen (main page, control page, popup) under a canvas; the scene calls it.
  static OptionsUI* CreateScreen(eng::Object& canvas);

 private:
  void ShowIcon(eng::ui::Button* button, const DifficultyItem& item);
  void ShowResetText();
};
