/*
 * Labels and plays the defeat panel on a loss; its button plays a sound and loads the Level scene
 * again.
 */
#include "shell/stage/lose_ui.h"

#include "shell/audio/sound_manager.h"
#include "shell/scenes/load_scene.h"

void LoseUI::OnLose() {
  if (eng::ui::Text* t = text.get()) t->SetText("重新开始");
  if (eng::Animator* a = object().Get<eng::Animator>()) a->Play("toOn");
}

void LoseUI::BtnLoseButton() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySystemSE(0);
  LoadScene::Named("Level");
}
