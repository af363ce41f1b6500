#pragma once
// The skill panel (the character's skill set tabs and skill cards, slots included) and the slot
// chooser that swaps a slot between its two candidate skills. Every choice is saved at once.
#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/data/records.h"
#include "shell/menus/menu_common.h"

class CharSkillCell;

class BtnFacetSection : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::Object> select;
};

class CharSkillUI : public Singleton<CharSkillUI> {
 public:
  static inline eng::Event<int, int, int> onUiSwitch;

  const AllCharSkill* allCharSkill = nullptr;
  const AllCharSlot* allCharSlot = nullptr;
  const AllCharStats* allCharStats = nullptr;
  int characterID = 0, facetsID = 0;
  std::vector<int> charSkills;  // skill id, or -n for slot n
  std::array<eng::Ref<::BtnFacetSection>, 2> btnFacetSection{};
  eng::Ref<eng::Object> stats;
  eng::Ref<eng::ui::Text> textName;
  bool skillIconOn = true;
  eng::Ref<eng::Animator> anim;
  menu::RowPool pool;
  eng::Ref<eng::Object> updateContentGo;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual eng::Object* AddOneObjectToThePool();

  void InitBtnFacetSection();
  void UiSwitch(int type, int charID, int facets);
  void RefreshSkill();
  void SetFacetSectionName(const std::string& s0, const std::string& s1);
  void SetFacetSectionName(const std::string& s0);
  void SetFacetSectionSelect(int i);
  void RefreshCell(const std::vector<int>& list);
  void ReSkillInfo();
  void BtnSkillInfo();
  void BtnFacetSection(int facets);
  void RefreshStats();
  void BtnBack();

  // The skill a slot shows: entry k of its candidates, k the stored choice; -1 when the table lacks it.
  static int SlotSkill(const AllCharSlot& slots, int slotID, int k);

 private:
  void LoadTables();
  bool TabOneShown() const;
  eng::Event<int, int, int>::Token token_ = 0;
  eng::Event<>::Token infoToken_ = 0, changedToken_ = 0;
};

class CharSkillReplaceUI : public Singleton<CharSkillReplaceUI> {
 public:
  static inline eng::Event<int, int> onUiSwitch;

  eng::Ref<eng::ui::Button> ReplacePanel;
  std::array<eng::Ref<CharSkillCell>, 2> charSkillCells{};
  const AllCharSkill* allCharSkill = nullptr;
  const AllCharSlot* allCharSlot = nullptr;
  int slotID = 0;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void UiSwitch(int type, int slot);
  void RefreshSkill();
  void RefreshSelect();
  void BtnReplace(int index);
  void BtnBack();

 private:
  eng::Event<int, int>::Token token_ = 0;
  eng::Event<int>::Token slotToken_ = 0, pickToken_ = 0;
};

// Fills a skill card from the skill table; false (logged) when the table has no such skill.
bool FillSkillCard(CharSkillCell& cell, const AllCharSkill& skills, int skillID);
