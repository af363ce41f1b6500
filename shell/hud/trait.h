#pragma once
// The boss trait button on the boss HUD; pointing at it shows the trait's skill card.
#include <optional>

#include "core/singleton.h"
#include "shell/data/records.h"
#include "shell/hud/char_skill_cell.h"

class Trait : public Singleton<Trait> {
 public:
  eng::Ref<eng::ui::Image> btn;
  eng::Ref<eng::Object> card;  // hidden unless a pointer rests on btn
  eng::Ref<CharSkillCell> charSkillCell;
  std::optional<AllCharSkill> allCharSkill;  // read on first use

  // Shows the button for the skill-table row id (115 debuff immunity, 116 vampire).
  void BossTraitInit(int id);
  void ShowTooltip();
  void HideTooltip();
};
