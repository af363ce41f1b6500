#include "characters/player_summon.h"

void PlayerSummon::OnEnable() {
  alreadyTriggered = false;
  StartRoutine(Destruction());
  Rebirth();
  AlertTarget = nullptr;  // Rebirth aims at the player; an ally must not
}

eng::Routine PlayerSummon::Destruction() {
  co_await wfs;
  object().SetActive(false);  // back to its pool
}
