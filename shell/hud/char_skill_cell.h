#pragma once
// One skill card: icon, name, description, cooldown, mana and control kind. The boss trait card
// and the skill selection screen both fill it.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class CharSkillCell : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::ui::Text> textDescription;
  eng::Ref<eng::Object> Cooldown;  // holds textCooldown
  eng::Ref<eng::ui::Text> textCooldown;
  eng::Ref<eng::Object> Mana;  // holds textMana
  eng::Ref<eng::ui::Text> textMana;
  eng::Ref<eng::Object> bgCtrl;  // optional, holds imageCtrl
  eng::Ref<eng::ui::Image> imageCtrl;
  std::vector<eng::SpritePtr> imageCtrlSprite;  // by control kind

  // The skill selection screen's parts: name and description views, the slot button and the
  // card's own button with its selected look. Absent ones are skipped.
  eng::Ref<eng::Object> goName;
  eng::Ref<eng::Object> goDes;
  eng::Ref<eng::Object> btnSlot;
  int SkillUIslotID = 0;  // 0: not a slot
  eng::Ref<eng::ui::Button> card;
  eng::Ref<eng::Object> select;

  // The skill screen listens to these: a slot's button (its slot id), the card's info button, a
  // card picked from the list (its index), then the cards to show again.
  static inline eng::Event<int> onSlotPressed;
  static inline eng::Event<> onInfoPressed;
  static inline eng::Event<int> onCardPicked;
  static inline eng::Event<> onCardsChanged;

  // -1 for cooldown, mana or ctrl hides that part.
  void UpdateContent(int _iconID, std::string _name, std::string _description, int _cooldown, int _mana,
                     int _ctrl);

  void TypeName();
  void TypeDes();
  void SlotOn(int slotID);
  void SlotOff();
  void BtnSlot();
  void OnButtonClicked();
  void InitCard(int index);
  void BtnCardSelect(int index);
  void SetSelect(bool on);
};
