/*
 * Keeps spell0CD false for the length of spell0CDWait.
 */
#include "characters/player_stand.h"

eng::Routine PlayerStand::Spell0CD() {
  spell0CD = false;
  co_await spell0CDWait;
  spell0CD = true;
}
