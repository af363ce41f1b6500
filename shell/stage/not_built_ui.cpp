/*
 * Puts the stage's name into the notice before activating it; going back plays a sound and loads
 * the scene VictoryUI::ModeScene gives for the stored level type.
 */
#include "shell/stage/not_built_ui.h"

#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/load_scene.h"
#include "shell/stage/victory_ui.h"

void NotBuiltUI::Show(const std::string& stageName) {
  if (eng::ui::Text* t = text.get()) t->SetText("「" + stageName + "」还在制作中，暂时不能挑战");
  object().SetActive(true);
}

void NotBuiltUI::BtnBack() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySystemBack();
  LoadScene::Named(VictoryUI::ModeScene(TempData::GetLevelType()));
}
