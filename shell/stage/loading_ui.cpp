#include "shell/stage/loading_ui.h"

#include "shell/audio/sound_manager.h"

void LoadingUI::OnEnable() {
  token_ = onLoading.Join(this, [this] { OnLoading(); });
}

void LoadingUI::OnDisable() {
  if (token_) onLoading.Leave(token_);
  token_ = 0;
}

void LoadingUI::OnLoading() {
  if (SoundManager* s = SoundManager::Instance(); s && se) s->PlaySystemSE(se);
  if (eng::Animator* a = anim.get()) a->SetTrigger("exit");
}
