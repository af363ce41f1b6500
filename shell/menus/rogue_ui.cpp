/*
 * Runs the entry screen and the upgrade shop. Entry buttons store the chosen card and hand over to
 * the character page, while the shop opens and closes through a static event that reaches
 * PowerUpsUI only while it is enabled. Stored levels are the shop's source of truth: a purchase or
 * reset writes them, then RefreshGold derives the remaining gold and RefreshAllCell redraws the
 * rows. That order matters, because each row compares its price with the gold just computed. Rows
 * are pooled and send their purchase back to the owner by upgrade id.
 */
#include "shell/menus/rogue_ui.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "shell/data/options_sl.h"
#include "shell/data/read_all_text.h"
#include "shell/data/temp_data.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/ui_grid_layout.h"

namespace ui = eng::ui;

// ---- RogueUI ----

void RogueUI::OnStart() {
  menu::Bgm(bgm);
  stageID = TempData::GetRogueStage();
  MoveLight(stageID);
}

void RogueUI::MoveLight(int id) {
  ui::RectTransform* light = cardLight.get();
  // An id outside 0..2 finds no card, so the highlight stays where it was.
  ui::RectTransform* card = id >= 0 && id < 3 ? btnStage[static_cast<size_t>(id)].get() : nullptr;
  if (light && card) light->SetAnchoredPosition(card->anchoredPosition());
}

void RogueUI::BtnStage(int id) {
  // The selected card was already stored and lit, so a repeated click makes no sound and writes
  // nothing.
  if (id == stageID) return;
  menu::Sound(2);
  stageID = id;
  TempData::SetRogueStage(id);
  MoveLight(id);
}

void RogueUI::BtnOK() {
  menu::Sound(0);
  // Card 1 starts level 24 and card 2 level 22; card 0, or a stored value outside the cards,
  // starts 21.
  TempData::InitLevel(1, stageID == 1 ? 24 : stageID == 2 ? 22 : 21);
  CharacterUI::onUiSwitch.Raise(0);
}

void RogueUI::BtnPowerUps() {
  menu::Sound(2);
  PowerUpsUI::onUiSwitch.Raise(true);
}

void RogueUI::BtnBack() {
  menu::BackSound();
  eng::LoadScene("Main");
}

// ---- PowerUpsCell ----

void PowerUpsCell::UpdateContent(PowerUpsUI* owner, int id, std::string name, std::string description,
                                 int price, int maxLv, int curLv, bool ableLvUp) {
  powerUpsUI = owner;
  cellID = id;
  if (ui::Text* t = textName.get()) t->SetText(std::move(name));
  if (ui::Text* t = textDescription.get()) t->SetText(std::move(description));
  if (ui::Text* t = cost.get()) t->SetText(price == kNoPrice ? std::string() : std::to_string(price));
  // Pips past maxLv are hidden. With maxLv 5, curLv 2 and an affordable next level, pips 0 and 1
  // look bought, pip 2 is marked as next, 3 and 4 are plain, and the rest are inactive.
  for (int i = 0; i < static_cast<int>(lvImage.size()); ++i) {
    ui::Image* pip = lvImage[static_cast<size_t>(i)].get();
    if (!pip) continue;
    pip->object().SetActive(i < maxLv);
    int look = i < curLv ? 2 : 0;
    if (i == curLv && ableLvUp) look = 1;
    pip->SetSprite(lvSprite[static_cast<size_t>(look)]);
  }
  // A row that is too expensive keeps a visible but disabled button; at the top level the button
  // disappears altogether.
  if (ui::Button* b = btnPurchase.get()) {
    b->SetInteractable(ableLvUp);
    b->object().SetActive(curLv != maxLv);
  }
}

void PowerUpsCell::BtnPurchase() {
  menu::Sound(2);
  // The owner is set by UpdateContent, so a click on a row that was never filled does nothing.
  if (PowerUpsUI* p = powerUpsUI.get()) p->CellLvUp(cellID);
}

void PowerUpsCell::RegisterTemplate() {
  eng::Templates::Register(kTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({1500, 64});
    root.Add<ui::Image>()->SetColor({0.14f, 0.16f, 0.22f, 1.f});
    auto* cell = root.Add<PowerUpsCell>();
    cell->textName =
        MenuBuilder::Label("TextName", &root, "", {-600, 0}, {260, 60}, 32.f, eng::TextAnchor::MiddleLeft);
    cell->textDescription = MenuBuilder::Label("TextDescription", &root, "", {-170, 0}, {560, 60}, 28.f,
                                               eng::TextAnchor::MiddleLeft);
    for (int i = 0; i < 8; ++i) {
      ui::Image* pip = MenuBuilder::Panel("Lv" + std::to_string(i), &root, {160.f + 38.f * i, 0}, {28, 28});
      // The pips are display only and must not catch pointer input.
      pip->SetRaycastTarget(false);
      cell->lvImage.push_back(pip);
    }
    cell->lvSprite = {eng::LoadSprite("UI/PowerUps/Pip0"), eng::LoadSprite("UI/PowerUps/Pip1"),
                      eng::LoadSprite("UI/PowerUps/Pip2")};
    cell->cost = MenuBuilder::Label("Cost", &root, "", {520, 0}, {140, 60}, 32.f);
    cell->cost->SetColor(MenuBuilder::kAccent);
    ui::Button* buy = MenuBuilder::Button("BtnPurchase", &root, "强化", {660, 0}, {140, 56});
    buy->onClick.Join(cell, [cell] { cell->BtnPurchase(); });
    cell->btnPurchase = buy;
  });
}

// ---- PowerUpsUI ----

void PowerUpsUI::OnStart() {
  // The tables may not be loaded yet when this scene starts, so a loader is created on demand.
  // Until this has run, allRogueUpgrade is null and the refresh loops cover no upgrades.
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  allRogueUpgrade = &tables->AllRogueUpgrade();
  testLvUp = OptionsSL::GetOptions("DeveloperMode") == 1;
}

void PowerUpsUI::OnEnable() {
  token_ = onUiSwitch.Join(this, [this](bool on) { UiSwitch(on); });
}

void PowerUpsUI::OnDisable() {
  if (token_) onUiSwitch.Leave(token_);
  // Zero marks the listener as not joined, so a later disable does not leave twice.
  token_ = 0;
}

eng::Object* PowerUpsUI::AddOneObjectToThePool() {
  return pool.AddOne();
}

void PowerUpsUI::UiSwitch(bool on) {
  if (on) {
    if (eng::Animator* a = anim.get()) a->Play("toOn");
    RefreshGold();
    RefreshAllCell();
  } else if (eng::Animator* a = anim.get()) {
    a->Play("toOff");
  }
}

const RogueUpgrade* PowerUpsUI::Upgrade(int id) const {
  if (!allRogueUpgrade || id < 0 || id >= static_cast<int>(allRogueUpgrade->rogueUpgrades.size()))
    return nullptr;
  return &allRogueUpgrade->rogueUpgrades[static_cast<size_t>(id)];
}

// The top level is the last index of Description: six entries allow 0..5, so a stored 9 reads as
// 5. The stored value itself is not rewritten. Without a table row there is no upper limit, only
// the floor of 0.
int PowerUpsUI::GetLv(int id) const {
  const int stored = TempData::GetRogueUpgradeLv(id);
  const RogueUpgrade* u = Upgrade(id);
  if (!u) return std::max(0, stored);
  // An empty Description gives MaxLv -1; raising it to 0 keeps the bounds of std::clamp in order.
  const int top = std::max(0, MaxLv(*u));
  if (stored > top || stored < 0)
    eng::Log::WarningOnce("PowerUpsUI.lv" + std::to_string(id),
                          "PowerUpsUI: stored level " + std::to_string(stored) + " of upgrade " +
                              std::to_string(id) + " is outside 0.." + std::to_string(top) +
                              "; using the nearest");
  return std::clamp(stored, 0, top);
}

void PowerUpsUI::SetLv(int id, int lv) {
  TempData::SetRogueUpgradeLv(id, lv);
}

// Recomputes the remainder from the full earned amount each time, so repeated calls cannot
// subtract twice. AllCost is indexed by the current level: with 100 earned and a single upgrade at
// level 2 whose AllCost[2] is 30, 70 is left. A level without an AllCost entry subtracts nothing.
void PowerUpsUI::RefreshGold() {
  gold = TempData::GetRogueGold();
  const int n = allRogueUpgrade ? allRogueUpgrade->upgradeNum : 0;
  for (int id = 0; id < n; ++id) {
    const RogueUpgrade* u = Upgrade(id);
    const int c = GetLv(id);
    if (u && c < static_cast<int>(u->AllCost.size())) gold -= u->AllCost[static_cast<size_t>(c)];
  }
  if (ui::Text* t = textGold.get()) t->SetText(std::to_string(gold));
}

void PowerUpsUI::RefreshAllCell() {
  // All rows go back to the pool first, so the loop below reuses them and adds new ones only when
  // they run out.
  pool.DeactivateAll();
  const int n = allRogueUpgrade ? allRogueUpgrade->upgradeNum : 0;
  for (int id = 0; id < n; ++id) {
    const RogueUpgrade* u = Upgrade(id);
    if (!u || u->Description.empty()) {
      eng::Log::WarningOnce("PowerUpsUI.row" + std::to_string(id),
                            "PowerUpsUI: upgrade " + std::to_string(id) + " has no table row or no levels");
      continue;
    }
    eng::Object* row = pool.FirstInactive();
    if (!row) row = AddOneObjectToThePool();
    if (!row) break;
    updateContentGo = row;
    const int c = GetLv(id), m = MaxLv(*u);
    updateContentCurLv = c;
    updateContentMaxLv = m;
    const auto& d = u->Description;
    // Below the top level, c + 1 is at most m, the last valid index, so the next level's text
    // exists. At the top only the current text is shown, in the highlight colour.
    updateContentData = c == m ? "<color=#52dd71>" + d[static_cast<size_t>(c)] + "</color>"
                               : d[static_cast<size_t>(c)] + " 至 <color=#52dd71>" +
                                     d[static_cast<size_t>(c + 1)] + "</color>";
    // At the top level there is no next price: nothing to show and nothing to buy.
    const bool hasPrice = c < m && c < static_cast<int>(u->Cost.size());
    const int price = hasPrice ? u->Cost[static_cast<size_t>(c)] : PowerUpsCell::kNoPrice;
    // testLvUp lifts the gold condition but not the need for a price, so a level without a Cost
    // entry cannot be bought in either mode.
    updateContentAbleLvUp = hasPrice && (testLvUp || gold >= price);
    if (PowerUpsCell* cell = row->Get<PowerUpsCell>())
      cell->UpdateContent(this, id, u->Name, updateContentData, price, m, c, updateContentAbleLvUp);
    // Activating the row also claims it: left inactive, it would be returned by FirstInactive
    // again for the next upgrade.
    row->SetActive(true);
  }
  if (eng::Object* p = pool.parent.get())
    if (auto* grid = p->Get<UiGridLayout>()) grid->Arrange();
}

void PowerUpsUI::CellLvUp(int id) {
  const RogueUpgrade* u = Upgrade(id);
  const int c = GetLv(id);
  // Only the level limit is checked here; whether the gold suffices was settled when the row's
  // button was enabled. An unknown id also ends here.
  if (!u || c >= MaxLv(*u)) {
    eng::Log::Warning("PowerUpsUI: upgrade " + std::to_string(id) + " is already at its top level",
                      &object());
    return;
  }
  SetLv(id, c + 1);
  RefreshGold();
  RefreshAllCell();
}

void PowerUpsUI::BtnReset() {
  menu::Sound(2);
  const int n = allRogueUpgrade ? allRogueUpgrade->upgradeNum : 0;
  // Gold needs no refund step, since RefreshGold derives it again from the lowered levels.
  for (int id = 0; id < n; ++id) SetLv(id, 0);
  RefreshGold();
  RefreshAllCell();
}

void PowerUpsUI::BtnBack() {
  menu::BackSound();
  // Closing goes through the same event as opening, so UiSwitch plays the closing animation.
  onUiSwitch.Raise(false);
}

namespace {
// The comma expression runs the registration during static initialisation and yields true, a value
// that exists only to trigger the call.
const bool kTemplateRegistered = (PowerUpsCell::RegisterTemplate(), true);
}  // namespace
