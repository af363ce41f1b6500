/*
 * Runs a pit rescue in two halves: IggyStart lowers the count and attaches the vehicle to the
 * player, and IggyEnd takes it back and sets the exit trigger for the same type.
 */
#include "shell/stage/abysm_manager.h"

#include "characters/player_control.h"

void AbysmManager::OnStart() {
  if (eng::Object* v = vehicles.get()) vehiclesAnim = v->Get<eng::Animator>();
}

void AbysmManager::IggyStart(PlayerControl* pc) {
  if (eng::Animator* a = vehiclesAnim.get()) a->SetTrigger(type == 1 ? "pop" : "iggy");
  --times;
  playerControl = pc;
  eng::Object* v = vehicles.get();
  if (v && pc) {
    v->transform().SetPosition(pc->transform().position());
    v->SetParent(&pc->object(), true);  // rides along during the pull
  }
}

void AbysmManager::IggyEnd() {
  // Undoes the parenting from IggyStart, so the vehicle stops moving with the player.
  if (eng::Object* v = vehicles.get()) v->SetParent(&object(), true);
  if (eng::Animator* a = vehiclesAnim.get()) a->SetTrigger(type == 1 ? "popExit" : "none");
}
