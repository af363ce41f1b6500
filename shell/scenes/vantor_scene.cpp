/*
 * Assembles the story-stage screen from a canvas and a separate VantorUI object that takes the
 * confirm and back clicks. The arrow buttons bypass it and drive the scroll view directly.
 * Register runs at program start and only hands over Build; the objects come into being when Build
 * is called.
 */
#include "shell/scenes/vantor_scene.h"

#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/menus/character_panel.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/vantor_ui.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void VantorScene::Build() {
  eng::Object* canvas = front_end::Begin("VantorCanvas");
  MenuBuilder::FullPanel("Background", canvas, {0.08f, 0.09f, 0.14f, 1.f})->SetRaycastTarget(false);
  MenuBuilder::Label("Title", canvas, "故事模式", {-560, 460}, {600, 100}, 64.f)
      ->SetColor(MenuBuilder::kAccent);

  eng::Object* screen = eng::CreateObject("VantorUI");
  auto* v = screen->Add<VantorUI>();
  v->bgm = eng::Resources::LoadClip("Bgm/戦闘開始");
  v->bossAnswer.resize(21);  // voice clips: none yet, each entry plays silence

  ui::Image* area =
      MenuBuilder::Panel("StageList", canvas, {-200, -20}, {1000, 860}, {0.05f, 0.06f, 0.09f, 0.6f});
  // Clips cells to the list's rectangle, so rows scrolling past its edge do not draw over the rest
  // of the screen.
  area->object().Add<ui::RectMask2D>();
  auto* view = area->object().Add<StageScrollView>();
  // In a list 860 units high this leaves room for about five rows: 5 x 170 = 850.
  view->SetCellSpacing(170.f);
  view->SetCellTemplate(eng::Resources::LoadTemplate(VantorStageCell::kTemplatePath));
  auto* list = area->object().Add<VantorStageList>();
  list->scrollView = view;

  ui::Button* prev = MenuBuilder::Button("BtnPrev", canvas, "▲", {480, 200}, {160, 110});
  prev->onClick.Join(view, [view] { view->SelectPrevCell(); });
  ui::Button* next = MenuBuilder::Button("BtnNext", canvas, "▼", {480, 60}, {160, 110});
  next->onClick.Join(view, [view] { view->SelectNextCell(); });
  ui::Button* ok =
      MenuBuilder::Button("BtnOK", canvas, "确认", {720, -300}, {320, 110}, MenuBuilder::kAccent);
  if (ui::Text* t = MenuBuilder::CaptionOf(ok->object())) t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  ok->onClick.Join(v, [v] { v->BtnOK(); });
  ui::Button* back = MenuBuilder::Button("BtnBack", canvas, "返回", {720, -440}, {320, 110});
  back->onClick.Join(v, [v] { v->BtnBack(); });
  // The scope's callback and the back button call the same handler, so both leave the screen the
  // same way. Confirm is the first selection.
  front_end::Scope(*canvas, v, [v] { v->BtnBack(); })->firstSelected = ok;

  character_panel::Create(*canvas);
  front_end::FocusLayer();
}

void VantorScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &VantorScene::Build);
}

namespace {
const bool kRegistered = (VantorScene::Register(), true);
}  // namespace
