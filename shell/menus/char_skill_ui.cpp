/*
 * Turns a character and a facet number into skill cards, and lets a slot card be swapped between
 * two candidates. A raise of CharSkillUI::onUiSwitch with type 0 stores both numbers; RefreshSkill
 * then asks SkillList for a list of codes, RefreshCell resolves the negative ones through the
 * choice saved in TempData, and FillSkillCard writes each card. CharSkillReplaceUI opens when a
 * slot is pressed and saves the picked candidate. The two panels share TempData, the table
 * component and static events, which they join in OnEnable and leave in OnDisable.
 */
#include "shell/menus/char_skill_ui.h"

#include "shell/data/collection_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/hud/char_skill_cell.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/ui_grid_layout.h"

namespace ui = eng::ui;

namespace {
// Makes the table component on first use when no instance exists yet. The panels store addresses
// of the tables it hands out, so those must stay in place while a panel lives.
ReadAllText& Tables() {
  ReadAllText* t = ReadAllText::Instance();
  return t ? *t : *eng::CreateObject("ReadAllText")->Add<ReadAllText>();
}

struct SkillSet {
  std::string tab0, tab1;  // tab1 empty: one skill set only
  std::vector<int> list;
};

// The cards of a character's skill set; "slot n" is -n, and some entries depend on unlocks.
SkillSet SkillList(int charID, int facets) {
  auto open = [](int skill) { return CollectionSL::GetIsUnlockedSkill(skill); };
  SkillSet s;
  auto& l = s.list;
  switch (charID) {
    case 0:
      s = {"白金之星", "白金之星·世界", {}};
      if (facets == 1) {
        s.list = {24, 25, 26, 27, 28, 29};
      } else {
        s.list.push_back(18);
        if (open(19)) s.list.push_back(19);
        s.list.insert(s.list.end(), {20, 21});
        if (open(22)) s.list.push_back(22);
        if (open(23)) s.list.push_back(23);
      }
      return s;
    case 1:
      s.tab0 = "法皇の緑";
      l.push_back(open(13) ? -3 : 10);
      l.insert(l.end(), {-4, 17, -5});
      // Slot 6 appears only when both 15 and 16 are unlocked; with one of them that skill is a
      // plain card, and with neither the list ends at slot 5.
      if (open(15) && open(16))
        l.push_back(-6);
      else if (open(15))
        l.push_back(15);
      else if (open(16))
        l.push_back(16);
      return s;
    case 2:
      return {"銀の戦車", "", {30, 31, 32, 33, -12, 35}};
    case 3:
      s = {"魔術師の赤", "", {-7, -8, 69}};
      if (open(70)) s.list.push_back(70);
      return s;
    case 4:
      return {"時よ止まれッ！", "最高にハイ",
              facets == 1 ? std::vector<int>{56, 57, -10, 64, 65, 66} : std::vector<int>{56, 57, -9, 60, 61}};
    case 5:
      return {"頭柱", "水の呼吸",
              facets == 1 ? std::vector<int>{3, 4, 5, 6, 7, 9} : std::vector<int>{0, 1, 2, 8}};
    case 6:
      return {"石之自由", "", {39, 40, 41, 42, 43, 44, 46, 45}};
    case 7:
      return {"波紋戦士", "纽约的Quib",
              facets == 1 ? std::vector<int>{78, 79, 80, 81} : std::vector<int>{73, 74, 75, 76, 77}};
    case 8:
      return {
          "骇人恶兽", "世界",
          facets == 1 ? std::vector<int>{90, 91, 92, 93, 94, 95} : std::vector<int>{83, 84, -11, 87, 89, 88}};
    case 9:
      s = {"黄金体験", "", {47, 48, 49, 50, 82, -2}};
      s.list.push_back(open(54) ? -1 : 55);
      return s;
    case 10:
      return {CharAvatarUI::kTitle10, "", {96, 97, 98}};
    case 11:
      return {"波紋タイプ", "", {99, 100, 101, 102, 103, 104}};
    case 12:
      return {"瘋狂鑽石", "", {105, 106, 107, 109, 108}};
    case 13:
      return {"波紋タイプ", "", {110, 111, 112, 113, 114}};
    default:
      // RefreshSkill calls this function twice for a set without a second tab, so the warning is
      // keyed by character and logged once. The empty set gives blank tab names and no cards.
      eng::Log::WarningOnce("CharSkillUI.char" + std::to_string(charID),
                            "Skill panel: no skill list for character " + std::to_string(charID));
      return s;
  }
}

// Tries the ID as a position first and scans only when the row there has another ID, so the table
// may have gaps or another order. With a duplicated ID the row at its own position wins, otherwise
// the first one found.
const CharSkill* FindSkill(const AllCharSkill& skills, int id) {
  if (id >= 0 && id < static_cast<int>(skills.charSkills.size()) &&
      skills.charSkills[static_cast<size_t>(id)].ID == id)
    return &skills.charSkills[static_cast<size_t>(id)];
  for (const CharSkill& s : skills.charSkills)
    if (s.ID == id) return &s;
  return nullptr;
}
}  // namespace

// A failed lookup leaves the cell as it was and does not hide it; the caller has to act on the
// result.
bool FillSkillCard(CharSkillCell& cell, const AllCharSkill& skills, int skillID) {
  const CharSkill* s = FindSkill(skills, skillID);
  if (!s) {
    eng::Log::Error(
        "Skill card: the skill table has no skill " + std::to_string(skillID) + "; the card stays hidden",
        &cell.object());
    return false;
  }
  cell.UpdateContent(s->ID, s->Name, s->Description, s->Cooldown, s->Mana, s->Ctrl);
  return true;
}

// Unlike a skill ID, slotID is used purely as a position: slot 3 with stored choice 1 gives
// charSlots[3].CharSkills[1]. Both numbers are tested before the casts, since a negative one would
// become a huge index.
int CharSkillUI::SlotSkill(const AllCharSlot& slots, int slotID, int k) {
  if (slotID < 0 || slotID >= static_cast<int>(slots.charSlots.size())) {
    eng::Log::Error("Skill panel: the slot table has no slot " + std::to_string(slotID));
    return -1;
  }
  const auto& c = slots.charSlots[static_cast<size_t>(slotID)].CharSkills;
  if (k < 0 || k >= static_cast<int>(c.size())) {
    eng::Log::Error("Skill panel: slot " + std::to_string(slotID) + " has no candidate " + std::to_string(k));
    return -1;
  }
  return c[static_cast<size_t>(k)];
}

// ---- CharSkillUI ----

void CharSkillUI::LoadTables() {
  // Called from OnStart and again from RefreshSkill: OnEnable already joins the switch event, so a
  // raise may come before OnStart has run.
  if (!allCharSkill) allCharSkill = &Tables().AllCharSkill();
  if (!allCharSlot) allCharSlot = &Tables().AllCharSlot();
}

void CharSkillUI::OnStart() {
  LoadTables();
  InitBtnFacetSection();
}

void CharSkillUI::OnEnable() {
  // The events are static and outlive the component, and the handlers capture this, so each token
  // is kept for OnDisable to leave with.
  token_ = onUiSwitch.Join(this, [this](int t, int c, int f) { UiSwitch(t, c, f); });
  infoToken_ = CharSkillCell::onInfoPressed.Join(this, [this] { BtnSkillInfo(); });
  changedToken_ = CharSkillCell::onCardsChanged.Join(this, [this] { RefreshSkill(); });
}

void CharSkillUI::OnDisable() {
  if (token_) onUiSwitch.Leave(token_);
  if (infoToken_) CharSkillCell::onInfoPressed.Leave(infoToken_);
  if (changedToken_) CharSkillCell::onCardsChanged.Leave(changedToken_);
  token_ = infoToken_ = changedToken_ = 0;
}

eng::Object* CharSkillUI::AddOneObjectToThePool() {
  return pool.AddOne();
}

// Adds a click handler on each call, so it belongs in OnStart and not in OnEnable, which can run
// repeatedly. The leading :: names the tab class, which the method BtnFacetSection hides in here.
void CharSkillUI::InitBtnFacetSection() {
  for (int i = 0; i < 2; ++i) {
    ::BtnFacetSection* tab = btnFacetSection[static_cast<size_t>(i)].get();
    ui::Button* b = tab ? tab->object().Get<ui::Button>() : nullptr;
    if (!b) {
      menu::ReportMissing("CharSkillUI", i == 0 ? "btnFacetSection[0]" : "btnFacetSection[1]", &object());
      continue;
    }
    b->onClick.Join(this, [this, i] { BtnFacetSection(i); });
  }
}

void CharSkillUI::UiSwitch(int type, int charID, int facets) {
  if (type == 0) {
    if (eng::Animator* a = anim.get()) a->Play("toOn");
    characterID = charID;
    facetsID = facets;
    // Set before RefreshSkill, whose last step reads it: the panel opens in the name view
    // whichever view was left.
    skillIconOn = true;
    RefreshSkill();
    RefreshStats();
    CharAvatarUI::onUiSwitch.Raise(3, -1, -1);
  } else if (type == 1) {
    if (eng::Animator* a = anim.get()) a->Play("toOff");
    CharAvatarUI::onUiSwitch.Raise(5, -1, -1);
  }
}

bool CharSkillUI::TabOneShown() const {
  ::BtnFacetSection* t = btnFacetSection[1].get();
  return t && t->object().IsActiveSelf();
}

void CharSkillUI::RefreshSkill() {
  LoadTables();
  // The previous character may have had one set and left this tab hidden, so it comes back on
  // before the new set decides.
  if (::BtnFacetSection* t = btnFacetSection[1].get()) t->object().SetActive(true);
  SetFacetSectionName("", "");
  charSkills.clear();
  SkillSet set = SkillList(characterID, facetsID);
  if (set.tab1.empty()) {
    SetFacetSectionName(set.tab0);
    facetsID = 0;  // shown, not saved
    set = SkillList(characterID, 0);
  } else {
    SetFacetSectionName(set.tab0, set.tab1);
  }
  charSkills = set.list;
  // Has to follow the naming above, because it reads whether tab 1 is still shown.
  SetFacetSectionSelect(facetsID);
  RefreshCell(charSkills);
  ReSkillInfo();
}

void CharSkillUI::SetFacetSectionName(const std::string& s0, const std::string& s1) {
  for (int i = 0; i < 2; ++i)
    if (::BtnFacetSection* t = btnFacetSection[static_cast<size_t>(i)].get())
      if (ui::Text* label = t->textName.get()) label->SetText(i == 0 ? s0 : s1);
}

void CharSkillUI::SetFacetSectionName(const std::string& s0) {
  if (::BtnFacetSection* t = btnFacetSection[0].get())
    if (ui::Text* label = t->textName.get()) label->SetText(s0);
  if (::BtnFacetSection* t = btnFacetSection[1].get()) t->object().SetActive(false);
}

// With tab 1 hidden the mark goes on tab 0 whatever i is. With both tabs shown, an i other than 0
// or 1 leaves the marks alone.
void CharSkillUI::SetFacetSectionSelect(int i) {
  auto mark = [this](int tab, bool on) {
    if (::BtnFacetSection* t = btnFacetSection[static_cast<size_t>(tab)].get())
      if (eng::Object* s = t->select.get()) s->SetActive(on);
  };
  if (!TabOneShown()) {
    mark(0, true);
    mark(1, false);
  } else if (i == 0 || i == 1) {
    mark(0, i == 0);
    mark(1, i == 1);
  }
}

void CharSkillUI::RefreshCell(const std::vector<int>& list) {
  pool.DeactivateAll();
  for (int e : list) {
    // A code of -12 asks for slot 12; if the saved choice is 1, the card shows that slot's second
    // candidate.
    const int skill = e >= 0 ? e : SlotSkill(*allCharSlot, -e, TempData::GetSlotIndex(-e));
    if (skill < 0) continue;  // a slot the table lacks: logged, no card
    eng::Object* row = pool.FirstInactive();
    if (!row) row = AddOneObjectToThePool();
    if (!row) break;
    updateContentGo = row;
    CharSkillCell* cell = row->GetInChildren<CharSkillCell>(true);
    // The row is switched on only at the end of the pass, so a reused row that fails here stays
    // hidden and can serve the next entry.
    if (!cell || !FillSkillCard(*cell, *allCharSkill, skill)) continue;
    if (e >= 0)
      cell->SlotOff();
    else
      cell->SlotOn(-e);
    row->SetActive(true);
  }
  if (eng::Object* p = pool.parent.get())
    if (auto* grid = p->Get<UiGridLayout>()) grid->Arrange();
}

void CharSkillUI::ReSkillInfo() {
  for (const auto& r : pool.rows)
    if (eng::Object* o = r.get())
      if (CharSkillCell* c = o->GetInChildren<CharSkillCell>(true))
        skillIconOn ? c->TypeName() : c->TypeDes();
  if (eng::Object* s = stats.get()) s->SetActive(!skillIconOn);
}

void CharSkillUI::BtnSkillInfo() {
  skillIconOn = !skillIconOn;
  ReSkillInfo();
}

void CharSkillUI::BtnFacetSection(int facets) {
  if (facets == facetsID || (facets == 1 && !TabOneShown())) return;
  // For character 5 going from facet 0 to 1, the saved facet becomes 1, the cards change from 0,
  // 1, 2, 8 to 3, 4, 5, 6, 7, 9, and the type 4 raise refreshes the avatar.
  facetsID = facets;
  TempData::SetCharFacetsID(characterID, facets);
  menu::Sound(2);
  RefreshSkill();
  CharAvatarUI::onUiSwitch.Raise(4, characterID, facets);
}

void CharSkillUI::RefreshStats() {
  if (!allCharStats) allCharStats = &Tables().AllCharStats();
  const auto& rows = allCharStats->charStats;
  if (characterID >= 0 && characterID < static_cast<int>(rows.size())) {
    const CharStats& s = rows[static_cast<size_t>(characterID)];
    // One number per line, in the order of the Captions label that SkillPanel builds beside it;
    // the two must change together.
    if (ui::Text* t = textName.get())
      t->SetText(std::to_string(s.MaximumHP) + "\n" + std::to_string(s.ManaRegeneration) + "\n" +
                 std::to_string(s.Attack));
  } else {
    eng::Log::WarningOnce("CharSkillUI.stats" + std::to_string(characterID),
                          "Skill panel: the character table has no row " + std::to_string(characterID));
  }
  if (eng::Object* s = stats.get()) s->SetActive(false);
}

void CharSkillUI::BtnBack() {
  menu::BackSound();
  onUiSwitch.Raise(1, -1, -1);
  CharacterUI::onUiSwitch.Raise(3);
}

// ---- CharSkillReplaceUI ----

void CharSkillReplaceUI::OnStart() {
  if (ui::Button* b = ReplacePanel.get())
    b->onClick.Join(this, [this] { BtnBack(); });
  else
    menu::ReportMissing("CharSkillReplaceUI", "ReplacePanel", &object());
  allCharSkill = &Tables().AllCharSkill();
  allCharSlot = &Tables().AllCharSlot();
  for (int i = 0; i < 2; ++i)
    if (CharSkillCell* c = charSkillCells[static_cast<size_t>(i)].get()) c->InitCard(i);
}

void CharSkillReplaceUI::OnEnable() {
  token_ = onUiSwitch.Join(this, [this](int t, int s) { UiSwitch(t, s); });
  slotToken_ = CharSkillCell::onSlotPressed.Join(this, [this](int slot) { UiSwitch(0, slot); });
  pickToken_ = CharSkillCell::onCardPicked.Join(this, [this](int index) { BtnReplace(index); });
}

void CharSkillReplaceUI::OnDisable() {
  if (token_) onUiSwitch.Leave(token_);
  if (slotToken_) CharSkillCell::onSlotPressed.Leave(slotToken_);
  if (pickToken_) CharSkillCell::onCardPicked.Leave(pickToken_);
  token_ = 0;
  slotToken_ = pickToken_ = 0;
}

void CharSkillReplaceUI::UiSwitch(int type, int slot) {
  // Only the shade is switched. This component's own object stays active, since OnDisable would
  // cut it off from the events that open it.
  eng::Object* chooser = ReplacePanel.get() ? &ReplacePanel->object() : nullptr;
  if (type == 0) {
    // Stored first, because both refreshes and a later BtnReplace read it.
    slotID = slot;
    RefreshSkill();
    RefreshSelect();
    if (chooser) chooser->SetActive(true);
  } else if (type == 1) {
    if (chooser) chooser->SetActive(false);
  }
}

void CharSkillReplaceUI::RefreshSkill() {
  if (!allCharSkill) allCharSkill = &Tables().AllCharSkill();
  if (!allCharSlot) allCharSlot = &Tables().AllCharSlot();
  for (int i = 0; i < 2; ++i) {
    CharSkillCell* c = charSkillCells[static_cast<size_t>(i)].get();
    if (!c) continue;
    const int skill = CharSkillUI::SlotSkill(*allCharSlot, slotID, i);
    // The test on skill comes first so that -1 is not looked up. A missing candidate hides its own
    // card and leaves the other usable.
    const bool ok = skill >= 0 && FillSkillCard(*c, *allCharSkill, skill);
    c->object().SetActive(ok);
  }
}

void CharSkillReplaceUI::RefreshSelect() {
  const int k = TempData::GetSlotIndex(slotID);
  for (int i = 0; i < 2; ++i)
    if (CharSkillCell* c = charSkillCells[static_cast<size_t>(i)].get()) c->SetSelect(k == i);
}

void CharSkillReplaceUI::BtnReplace(int index) {
  TempData::SetSlotIndex(slotID, index);
  onUiSwitch.Raise(1, -1);
}

void CharSkillReplaceUI::BtnBack() {
  onUiSwitch.Raise(1, -1);
}
