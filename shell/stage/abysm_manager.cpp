#include "shell/stage/abysm_manager.h"

#include <string>

#include "characters/player_control.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/game_event.h"

void AbysmManager::OnStart() {
  if (eng::Object* v = vehicles.get()) vehiclesAnim = v->Get<eng::Animator>();
}

void AbysmManager::PlayDieSE(int index) {
  // A sound list shorter than the rescue count stays silent for the missing entries.
  if (index < 0 || index >= static_cast<int>(dieSE.size())) {
    eng::Log::WarningOnce("AbysmManager.dieSE." + std::to_string(index),
                          "AbysmManager: no rescue sound " + std::to_string(index), &object());
    return;
  }
  eng::Vec3 p = transform().position();
  if (SoundManager* sm = SoundManager::Instance(); sm && dieSE[static_cast<size_t>(index)])
    sm->PlaySE(dieSE[static_cast<size_t>(index)], {p.x, p.y});
}

void AbysmManager::IggyStart(PlayerControl* pc) {
  GameEvent* banner = GameEvent::Instance();
  if (type == 1) {
    if (banner) banner->PlayAnim(4, times);
    PlayDieSE(0);
    if (eng::Animator* a = vehiclesAnim.get()) a->SetTrigger("pop");
  } else {
    if (banner) banner->PlayAnim(3, times);
    PlayDieSE(times);
    if (eng::Animator* a = vehiclesAnim.get()) a->SetTrigger("iggy");
  }
  --times;
  StartRoutine(ShowCountLater(times));
  playerControl = pc;
  eng::Object* v = vehicles.get();
  if (v && pc) {
    v->transform().SetPosition(pc->transform().position());
    v->SetParent(&pc->object(), true);  // rides along during the pull
  }
}

eng::Routine AbysmManager::ShowCountLater(int count) {
  co_await eng::Wait{kCountDelay};
  if (GameEvent* banner = GameEvent::Instance()) banner->SetNum(count);
}

void AbysmManager::IggyEnd() {
  if (eng::Object* v = vehicles.get()) v->SetParent(&object(), true);
  if (eng::Animator* a = vehiclesAnim.get()) a->SetTrigger(type == 1 ? "popExit" : "none");
}
