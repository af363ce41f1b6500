/*
 * Stores the boss trait's id and reveals its button, if set.
 */
#include "shell/hud/trait.h"

void Trait::BossTraitInit(int id) {
  shownTrait = id;
  if (eng::Object* b = btn.get()) b->SetActive(true);
}
