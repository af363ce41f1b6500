/*
 * Fills a skill card and passes its presses on as events. UpdateContent sets what the card says,
 * while TypeName and TypeDes switch between its two views. SkillUIslotID links the slot methods:
 * SlotOn and SlotOff set it, TypeName reads it and BtnSlot sends it. The events are static, so all
 * cards share them and listeners tell cards apart by the number sent.
 */
#include "shell/hud/char_skill_cell.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"

namespace {
void ClickSound() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemSE(2);
}

void SetText(const eng::Ref<eng::ui::Text>& t, std::string s) {
  if (eng::ui::Text* text = t.get()) text->SetText(std::move(s));
}
// Hidden for -1, else shown with the number.
void ShowNumber(const eng::Ref<eng::Object>& holder, const eng::Ref<eng::ui::Text>& text, int n) {
  if (eng::Object* o = holder.get()) o->SetActive(n != -1);
  if (n != -1) SetText(text, std::to_string(n));
}
}  // namespace

void CharSkillCell::UpdateContent(int _iconID, std::string _name, std::string _description, int _cooldown,
                                  int _mana, int _ctrl) {
  if (eng::ui::Image* i = icon.get()) i->SetSprite(eng::LoadSprite("CharSkill/" + std::to_string(_iconID)));
  SetText(textName, std::move(_name));
  SetText(textDescription, std::move(_description));
  ShowNumber(Cooldown, textCooldown, _cooldown);
  ShowNumber(Mana, textMana, _mana);
  eng::Object* bg = bgCtrl.get();
  if (!bg) return;
  bg->SetActive(_ctrl != -1);
  if (_ctrl == -1) return;
  // The kind indexes imageCtrlSprite directly: with 3 sprites, 0 to 2 pass, while 3 or -2 stop
  // here. The kind is part of the warning's key, so different bad kinds have separate keys.
  if (_ctrl < 0 || _ctrl >= static_cast<int>(imageCtrlSprite.size())) {
    eng::Log::WarningOnce("CharSkillCell.ctrl" + std::to_string(_ctrl),
                          "Skill control kind " + std::to_string(_ctrl) + " has no sprite on the skill card",
                          &object());
    return;
  }
  if (eng::ui::Image* i = imageCtrl.get()) i->SetSprite(imageCtrlSprite[static_cast<size_t>(_ctrl)]);
}

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (eng::Object* p = o.get()) p->SetActive(on);
}
}  // namespace

void CharSkillCell::TypeName() {
  Show(goName, true);
  Show(goDes, false);
  // TypeDes hides the slot button without clearing the id, so coming back here restores it for a
  // card in a slot.
  Show(btnSlot, SkillUIslotID != 0);
}

void CharSkillCell::TypeDes() {
  Show(goName, false);
  Show(btnSlot, false);
  Show(goDes, true);
}

void CharSkillCell::SlotOn(int slotID) {
  SkillUIslotID = slotID;
  Show(btnSlot, true);
}

void CharSkillCell::SlotOff() {
  SkillUIslotID = 0;
  Show(btnSlot, false);
}

void CharSkillCell::BtnSlot() {
  ClickSound();
  onSlotPressed.Raise(SkillUIslotID);
}

void CharSkillCell::OnButtonClicked() {
  onInfoPressed.Raise();
}

void CharSkillCell::InitCard(int index) {
  if (eng::ui::Button* b = card.get()) b->onClick.Join(this, [this, index] { BtnCardSelect(index); });
}

void CharSkillCell::BtnCardSelect(int index) {
  ClickSound();
  // The pick goes out before the refresh, so listeners that redraw on onCardsChanged can already
  // see the new choice.
  onCardPicked.Raise(index);
  onCardsChanged.Raise();
}

void CharSkillCell::SetSelect(bool on) {
  Show(select, on);
}
