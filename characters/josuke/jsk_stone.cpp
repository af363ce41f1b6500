/*
 * Revives the ward before switching it on, and dismisses it by playing its death.
 */
#include "characters/josuke/jsk_stone.h"

void JskStone::Upgrade() {
  IamWards(kHits);
}

void JskStone::Init() {
  Rebirth();
  object().SetActive(true);
  PlayIntro();
}

void JskStone::Unsummon() {
  PlayDeath();
}
