/*
 * Plays the victory panel's entry animation and, on the button, loads the scene chosen from the
 * stored level type.
 */
#include "shell/stage/victory_ui.h"

#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/load_scene.h"

void VictoryUI::OnVictory() {
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("toOn");
}

void VictoryUI::BtnVictoryButton() {
  // The sound is optional: with no SoundManager the scene still loads.
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySystemSE(0);
  LoadScene::Named(ModeScene(TempData::GetLevelType()));
}

const char* VictoryUI::ModeScene(int levelType) {
  switch (levelType) {
    case 1:
      return "Rogue";
    case 3:
      return "Versus";
    default:
      return "Vantor";
  }
}
