#include "shell/hud/trait.h"

#include <string>

#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "shell/data/read_all_text.h"

void Trait::BossTraitInit(int id) {
  if (!allCharSkill) {
    ReadAllText* tables = ReadAllText::Instance();
    if (!tables) {
      eng::Log::Error("Trait " + std::to_string(id) + ": the data tables are not loaded", &object());
      return;
    }
    allCharSkill = tables->AllCharSkill();
  }
  const auto& rows = allCharSkill->charSkills;
  if (id < 0 || id >= static_cast<int>(rows.size())) {
    eng::Log::Warning("Trait " + std::to_string(id) + " is not in the skill table", &object());
    return;
  }
  eng::ui::Image* button = btn.get();
  if (!button) return;
  button->object().SetActive(true);
  const CharSkill& row = rows[static_cast<size_t>(id)];
  if (CharSkillCell* cell = charSkillCell.get())
    cell->UpdateContent(id, row.Name, row.Description, row.Cooldown, row.Mana, row.Ctrl);
  eng::ui::EventTrigger* relay = button->object().Get<eng::ui::EventTrigger>();
  if (!relay) relay = button->object().Add<eng::ui::EventTrigger>();
  relay->Clear();
  relay->onPointerEnter.Join(this, [this](const eng::ui::PointerData&) { ShowTooltip(); });
  relay->onPointerExit.Join(this, [this](const eng::ui::PointerData&) { HideTooltip(); });
}

void Trait::ShowTooltip() {
  if (eng::Object* c = card.get()) c->SetActive(true);
}

void Trait::HideTooltip() {
  if (eng::Object* c = card.get()) c->SetActive(false);
}
