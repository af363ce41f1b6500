/*
 * Builds the grid of boss cards and turns a card click into the stage to be played. OnCreate fixes
 * the card order, then OnStart fetches the stage tables and has Init fill pooled rows. A click
 * runs from VersusCell to SetStageInfo, which stores stageID and loadingType; SetRadar later reads
 * both to lay out the panel, and BtnOK hands stageID on to the level data and the character
 * screen.
 */
#include "shell/menus/versus_ui.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "shell/menus/character_ui.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/stand_radar_chart.h"
#include "shell/menus/ui_grid_layout.h"

namespace ui = eng::ui;

// ---- VersusCell ----

void VersusCell::UpdateContent(eng::SpritePtr icon, bool clear, int id, VersusUI* owner) {
  if (ui::Image* i = cardIcon.get()) i->SetSprite(std::move(icon));
  if (eng::Object* c = clearGO.get()) c->SetActive(clear);
  versusUI = owner;
  cardID = id;
}

void VersusCell::BtnCard() {
  if (VersusUI* v = versusUI.get()) v->SetStageInfo(cardID);
}

void VersusCell::RegisterTemplate() {
  eng::Templates::Register(kTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({150, 150});
    ui::Image* frame = root.Add<ui::Image>();
    frame->SetColor(MenuBuilder::kButton);
    auto* cell = root.Add<VersusCell>();
    auto* button = root.Add<ui::Button>();
    button->SetTargetGraphic(frame);
    button->onClick.Join(cell, [cell] { cell->BtnCard(); });
    ui::Image* icon = MenuBuilder::Panel("CardIcon", &root, {0, 0}, {130, 130}, eng::Color::White());
    // The icon covers most of the card, so it must not take the pointer itself; clicks have to
    // reach the frame that the button targets.
    icon->SetRaycastTarget(false);
    cell->cardIcon = icon;
    ui::Image* mark = MenuBuilder::Panel("Clear", &root, {50, -50}, {44, 44}, MenuBuilder::kAccent);
    mark->SetRaycastTarget(false);
    MenuBuilder::Label("Text", &mark->object(), "✓", {0, 0}, {44, 44}, 30.f)
        ->SetColor({0.1f, 0.1f, 0.1f, 1.f});
    cell->clearGO = &mark->object();
  });
}

// ---- VersusUI ----

void VersusUI::OnCreate() {
  stageGroup = {36, 37, 31, 45, 46, 32, 41, 30, 47, 48, 43, 42, 28, 44, 29, 50, 51, 49, 40, 33, 38, 39};
}

void VersusUI::OnStart() {
  menu::Bgm(bgm);
  ReadAllText* tables = ReadAllText::Instance();
  // A scene without the tables object gets one here, so allStageInfo is set before a card can be
  // clicked.
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  allStageInfo = &tables->AllStageInfo();
  Init();
}

eng::Object* VersusUI::AddOneObjectToThePool() {
  return pool.AddOne();
}

void VersusUI::Init() {
  // Switching every row off first lets a repeated Init refill the existing rows; the pool grows
  // only when none is left inactive.
  pool.DeactivateAll();
  for (int id : stageGroup) {
    eng::Object* row = pool.FirstInactive();
    if (!row) row = AddOneObjectToThePool();
    if (!row) break;
    go = row;
    if (VersusCell* c = row->Get<VersusCell>())
      c->UpdateContent(eng::LoadSprite("BossIcon/" + std::to_string(id)), StageClear(id), id, this);
    // Must happen before the next pass: FirstInactive would otherwise return this same row again
    // and the next id would overwrite it.
    row->SetActive(true);
  }
  if (eng::Object* p = pool.parent.get())
    if (auto* grid = p->Get<UiGridLayout>()) grid->Arrange();
}

bool VersusUI::StageClear(int id) {
  stageResultsClearTime = StageResultSL::GetStageClearTime(id);
  // Any stored time other than the unclear marker counts as a win.
  return stageResultsClearTime != StageResultSL::unclear;
}

const StageInfo* VersusUI::Stage(int id) const {
  // Negative ids are rejected before the cast to size_t, which would turn -1 into a huge index.
  if (!allStageInfo || id < 0 || id >= static_cast<int>(allStageInfo->stageInfos.size())) return nullptr;
  return &allStageInfo->stageInfos[static_cast<size_t>(id)];
}

void VersusUI::SetStageInfo(int cardID) {
  // Clicking the chosen card again changes nothing and does not replay the boss's voice; curCard
  // starts at -1, so the first card gets through.
  if (cardID == curCard) return;
  curCard = cardID;
  if (const eng::AudioClip* clip = menu::EntryOf(bossAnswer, cardID, "VersusUI", "bossAnswer"); clip && *clip)
    if (SoundManager* s = SoundManager::Instance()) s->PlayBossSE(*clip);
  if (ui::Image* i = bossImage.get()) i->SetSprite(eng::LoadSprite("BossIcon/" + std::to_string(cardID)));
  const StageInfo* st = Stage(cardID);
  if (!st)
    eng::Log::WarningOnce("VersusUI.stage" + std::to_string(cardID),
                          "VersusUI: no stage " + std::to_string(cardID));
  if (ui::Text* t = bossName.get()) t->SetText(st ? st->Name : "");
  stageID = cardID;
  loadingType = st ? st->LoadingType : 0;
  // Type 2 hides the information object; an id without a table row falls back to type 0 and leaves
  // it shown.
  if (eng::Object* o = info.get()) o->SetActive(loadingType != 2);
}

void VersusUI::BossInfoEnter() {
  if (eng::Animator* a = bossInfo.get()) a->Play("toOn");
  SetRadar();
}

void VersusUI::BossInfoExit() {
  // Leaving the panel sets all six chart values to 6, so the next type 0 boss starts from that
  // shape.
  if (StandRadarChart* c = radarChart.get()) c->SetRadarData(std::vector<int>(6, 6));
  if (eng::Animator* a = bossInfo.get()) a->Play("toOff");
}

void VersusUI::SetRadar() {
  auto show = [this](size_t i, bool on) {
    if (eng::Object* o = rbGo[i].get()) o->SetActive(on);
  };
  // Type 0 shows parts 0 and 2 and feeds the chart, type 1 shows part 1 alone, type 3 shows parts
  // 2 and 3. Other types, such as 2, leave the parts as they were.
  switch (loadingType) {
    case 0: {
      show(0, true), show(1, false), show(2, true), show(3, false);
      if (const StageInfo* st = Stage(stageID))
        if (StandRadarChart* c = radarChart.get())
          c->SetRadarData(std::vector<int>{st->DestructivePower, st->Speed, st->Range, st->Persistence,
                                           st->Precision, st->DevelopmentalPotential});
      break;
    }
    case 1:
      show(0, false), show(1, true), show(2, false), show(3, false);
      break;
    case 3:
      show(0, false), show(1, false), show(2, true), show(3, true);
      break;
    default:
      break;
  }
}

void VersusUI::BtnOK() {
  // With no card chosen yet, confirm does nothing, not even a sound.
  if (stageID == -1) return;
  menu::Sound(0);
  // Stored before the event is raised, so its listeners already find the chosen stage.
  TempData::InitLevel(3, stageID);
  CharacterUI::onUiSwitch.Raise(0);
}

void VersusUI::BtnBack() {
  menu::BackSound();
  eng::LoadScene("Main");
}

namespace {
// Registers the card template during static initialization, before any scene can ask for it.
const bool kTemplateRegistered = (VersusCell::RegisterTemplate(), true);
}  // namespace
