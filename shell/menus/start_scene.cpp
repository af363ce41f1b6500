/*
 * Starting the game triggers the exit animation and a scene load that is kept from activating
 * until the hold time has passed.
 */
#include "shell/menus/start_scene.h"

#include "shell/menus/menu_common.h"
#include "shell/scenes/load_scene.h"

void StartScene::OnStart() {
  eng::SetTargetFrameRate(120);
  menu::Bgm(bgm);
}

void StartScene::BtnGameStart() {
  if (loading_) return;
  menu::Sound(0);
  if (eng::Animator* a = animator.get())
    a->SetTrigger("Exit");
  else
    menu::ReportMissing("StartScene", "animator", &object());
  StartRoutine(Loading());
}

eng::Routine StartScene::Loading() {
  loading_ = LoadScene::Main();
  // Must come before the wait, or the new scene could take over as soon as it has loaded.
  loading_->allowActivation = false;
  co_await eng::Wait{kHoldSeconds};
  loading_->allowActivation = true;
}
