#pragma once
// The boss trait button. So far it appears with the trait's id; its hover card comes with the
// HUD work.
#include "core/singleton.h"

class Trait : public Singleton<Trait> {
 public:
  eng::Ref<eng::Object> btn;
  int shownTrait = -1;

  void BossTraitInit(int id);
};
