/*
 * Lists the best clear time of each stage in stageGroup and totals them. Init fetches the stage
 * table, then runs SetClearTime, which fills one pooled row per stage and adds up the totals, and
 * then SetTitle, which prints them; that order matters, because SetTitle only reads what the row
 * pass left behind. IntToTime formats both the rows and the sum, keeping its working values in
 * members. CreatePanel builds the hidden panel that Init later shows.
 */
#include "shell/menus/main_score_ui.h"

#include <nlohmann/json.hpp>

#include "engine/ui/event_trigger.h"
#include "engine/ui/focus.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/data/read_all_text.h"
#include "shell/data/stage_result_sl.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/ui_grid_layout.h"

namespace ui = eng::ui;

eng::Object* MainScoreUI::AddOneObjectToThePool() {
  return pool.AddOne();
}

// SetClearTime adds to the totals without resetting them, so the inited guard is what keeps each
// stage from being counted twice.
void MainScoreUI::Init() {
  if (!inited) {
    if (!allStageInfo) {
      ReadAllText* tables = ReadAllText::Instance();
      if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
      allStageInfo = &tables->AllStageInfo();
    }
    SetClearTime();
    SetTitle();
    inited = true;
  }
  object().SetActive(true);
}

void MainScoreUI::SetClearTime() {
  pool.DeactivateAll();
  for (int id : stageGroup) {
    // An inactive row counts as free, so each row has to be activated before the next pass of the
    // loop, or it would be handed out again.
    eng::Object* row = pool.FirstInactive();
    if (!row) row = AddOneObjectToThePool();
    if (!row) break;
    go = row;
    const auto& infos = allStageInfo ? allStageInfo->stageInfos : std::vector<StageInfo>{};
    // An id outside the table leaves the name blank, yet the row is still shown and its time still
    // counts.
    _name = id >= 0 && id < static_cast<int>(infos.size()) ? infos[static_cast<size_t>(id)].Name : "";
    stageResultsClearTime = StageResultSL::GetStageClearTime(id);
    // The unclear marker is not a time, so it must stay out of both totals. With clears of 75 and
    // 130 seconds and the rest uncleared, the heading reads "2/43" and "3:25".
    if (stageResultsClearTime == StageResultSL::unclear) {
      _time = kUncleared;
    } else {
      _time = IntToTime(stageResultsClearTime);
      ++allCompleteness;
      allClearTime += stageResultsClearTime;
    }
    if (ui::Text* t = row->Get<ui::Text>()) t->SetText(_name);
    // The time goes to the first child of the row, the one that RegisterTemplate adds.
    if (!row->children().empty())
      if (ui::Text* t = row->children().front()->Get<ui::Text>()) t->SetText(_time);
    row->SetActive(true);
  }
  if (eng::Object* p = pool.parent.get())
    if (auto* grid = p->Get<UiGridLayout>()) grid->Arrange();
}

void MainScoreUI::SetTitle() {
  if (ui::Text* t = title[0].get())
    t->SetText(std::to_string(allCompleteness) + "/" + std::to_string(stageGroup.size()));
  if (ui::Text* t = title[1].get()) t->SetText(IntToTime(allClearTime));
}

// Turns seconds into minutes and two-digit seconds: 65 gives "1:05". There is no hour part, so
// 3725 gives "62:05".
std::string MainScoreUI::IntToTime(int i) {
  stageResultsM = i / 60;
  stageResultsS = i % 60;
  stageResultsString =
      std::to_string(stageResultsM) + (stageResultsS > 9 ? ":" : ":0") + std::to_string(stageResultsS);
  return stageResultsString;
}

// Only hides the panel; rows and totals stay as they are for the next Init.
void MainScoreUI::Close() {
  menu::BackSound();
  object().SetActive(false);
}

void MainScoreUI::RegisterTemplate() {
  eng::Templates::Register(kRowTemplatePath, [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({420, 44});
    ui::Text* name = root.Add<ui::Text>();
    name->SetFontSize(28.f);
    name->SetAlignment(eng::TextAnchor::MiddleLeft);
    name->SetRaycastTarget(false);
    name->SetColor(MenuBuilder::kLight);
    // Name and time share one 420 by 44 box, aligned to opposite edges. This label must stay the
    // first child, because SetClearTime finds it by position.
    ui::Text* time =
        MenuBuilder::Label("Time", &root, "", {0, 0}, {420, 44}, 28.f, eng::TextAnchor::MiddleRight);
    time->SetColor(MenuBuilder::kAccent);
  });
}

MainScoreUI* MainScoreUI::CreatePanel(eng::Object& canvas) {
  ui::Image* shade = MenuBuilder::FullPanel("MainScoreUI", &canvas, MenuBuilder::kShade);
  shade->object().Add<ui::EventTrigger>();  // the menu below takes no clicks while it is open
  auto* s = shade->object().Add<MainScoreUI>();
  ui::Image* window =
      MenuBuilder::Panel("Window", &shade->object(), {0, 0}, {1800, 1000}, MenuBuilder::kOpaque);
  MenuBuilder::Label("Heading", &window->object(), "最佳通关时间", {-500, 440}, {600, 90}, 56.f);
  s->title[0] = MenuBuilder::Label("Completeness", &window->object(), "0/43", {100, 440}, {300, 90}, 44.f);
  s->title[1] = MenuBuilder::Label("AllClearTime", &window->object(), "0:00", {420, 440}, {300, 90}, 44.f);
  s->title[0]->SetColor(MenuBuilder::kAccent);
  s->title[1]->SetColor(MenuBuilder::kAccent);
  eng::Object* list = ui::CreateUIObject("Rows", &window->object(), {0, -20}, {1760, 820});
  auto* grid = list->Add<UiGridLayout>();
  // Same size as the row template. Four columns take 4 x 420 + 3 x 16 = 1728 of the 1760 width,
  // and 43 stages need eleven lines, 11 x 44 + 10 x 6 = 544 of the 820 height.
  grid->cellSize = {420, 44};
  grid->spacing = {16, 6};
  grid->columns = 4;
  s->pool.parent = list;
  s->pool.rowTemplate = eng::Resources::LoadTemplate(kRowTemplatePath);
  // Right of the totals, clear of them.
  ui::Button* back = MenuBuilder::Button("BtnBack", &window->object(), "返回", {720, 440}, {200, 80});
  back->onClick.Join(s, [s] { s->Close(); });
  auto* scope = shade->object().Add<ui::FocusScope>();
  // Cancel takes the same path as the back button, so both play the sound and hide the panel.
  scope->onCancel.Join(s, [s] { s->Close(); });
  scope->firstSelected = back;
  shade->object().SetActive(false);
  return s;
}

namespace {
// Registers the row template during static initialisation, ahead of the LoadTemplate call in
// CreatePanel.
const bool kTemplateRegistered = (MainScoreUI::RegisterTemplate(), true);
}  // namespace
