/*
 * Listens for the static loading event while enabled; the first raise looks up the animator if
 * none was assigned.
 */
#include "shell/stage/loading_ui.h"

#include "shell/audio/sound_manager.h"

void LoadingUI::OnEnable() {
  token_ = onLoading.Join(this, [this] { Loading(); });
}

void LoadingUI::OnDisable() {
  onLoading.Leave(token_);
}

void LoadingUI::Loading() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(loading, {});
  if (!anim) anim = object().Get<eng::Animator>();
  if (eng::Animator* a = anim.get()) a->SetTrigger("exit");
}
