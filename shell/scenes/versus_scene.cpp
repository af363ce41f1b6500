/*
 * Lays out the boss selection screen and wires it to one VersusUI component, which receives
 * references to the widgets it works with: the card pool, the picture, the name, the info button
 * and the rating panel. Clicks go back to that component through its Btn and BossInfo methods. The
 * rating panel is built along with the rest and has its own animator and focus scope, apart from
 * those of the canvas. Build is registered at program start and does its work when called.
 */
#include "shell/scenes/versus_scene.h"

#include <cmath>

#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "shell/menus/character_panel.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/stand_radar_chart.h"
#include "shell/menus/ui_grid_layout.h"
#include "shell/menus/versus_ui.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void VersusScene::Build() {
  eng::Object* canvas = front_end::Begin("VersusCanvas");
  MenuBuilder::FullPanel("Background", canvas, {0.10f, 0.08f, 0.12f, 1.f})->SetRaycastTarget(false);
  MenuBuilder::Label("Title", canvas, "对战模式", {-560, 460}, {600, 100}, 64.f)
      ->SetColor(MenuBuilder::kAccent);

  eng::Object* screen = eng::CreateObject("VersusUI");
  auto* v = screen->Add<VersusUI>();
  v->bgm = eng::Resources::LoadClip("Bgm/拮抗する戦い");
  v->bossAnswer.resize(52);  // voice clips: none yet, each entry plays silence

  eng::Object* cards = ui::CreateUIObject("Cards", canvas, {-420, 0}, {1000, 700});
  auto* grid = cards->Add<UiGridLayout>();
  // Six columns take 6 x 150 + 5 x 14 = 970 units of the 1000 available. Four rows take 642 of 700
  // and a fifth would need 806, so the area holds 24 cards at this size.
  grid->cellSize = {150, 150};
  grid->spacing = {14, 14};
  grid->columns = 6;
  // The pool's parent is the grid's own object, so that cards made from the template fall under
  // its layout.
  v->pool.parent = cards;
  v->pool.rowTemplate = eng::Resources::LoadTemplate(VersusCell::kTemplatePath);

  // The chosen boss: picture, name and the way into its ratings.
  ui::Image* side = MenuBuilder::Panel("Side", canvas, {560, 60}, {640, 760}, MenuBuilder::kOpaque);
  ui::Image* image =
      MenuBuilder::Panel("BossImage", &side->object(), {0, 140}, {360, 360}, eng::Color::White());
  image->SetSprite(eng::LoadSprite("UI/Versus/NoBoss"));  // until a card is picked
  image->SetRaycastTarget(false);
  v->bossImage = image;
  v->bossName = MenuBuilder::Label("BossName", &side->object(), "选择一名对手", {0, -100}, {600, 90}, 52.f);
  ui::Button* infoBtn = MenuBuilder::Button("Info", &side->object(), "能力评级", {0, -260}, {320, 100});
  v->info = &infoBtn->object();
  infoBtn->onClick.Join(v, [v] {
    menu::Sound(2);
    v->BossInfoEnter();
  });

  ui::Button* ok =
      MenuBuilder::Button("BtnOK", canvas, "确认", {400, -440}, {300, 100}, MenuBuilder::kAccent);
  if (ui::Text* t = MenuBuilder::CaptionOf(ok->object())) t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  ok->onClick.Join(v, [v] { v->BtnOK(); });
  ui::Button* back = MenuBuilder::Button("BtnBack", canvas, "返回", {740, -440}, {300, 100});
  back->onClick.Join(v, [v] { v->BtnBack(); });
  front_end::Scope(*canvas, v, [v] { v->BtnBack(); });

  // The rating panel: chart, its six letters and the four notes shown by the stage's kind.
  eng::Object* infoRoot = ui::CreateUIObject("BossInfo", canvas);
  ui::RectOf(*infoRoot).SetStretch();
  eng::Object* panel = ui::CreateUIObject("Panel", infoRoot);
  ui::RectOf(*panel).SetStretch();
  // The animator sits on the root, one level above the panel that carries the focus scope.
  auto* infoAnim = infoRoot->Add<eng::Animator>("UI/PanelRight");
  infoAnim->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  v->bossInfo = infoAnim;
  // Same position and size as the side panel, so the window covers it exactly when in place.
  ui::Image* window = MenuBuilder::Panel("Window", panel, {560, 60}, {640, 760}, MenuBuilder::kOpaque);
  window->object().Add<ui::EventTrigger>();
  eng::Object* chartHolder = ui::CreateUIObject("Chart", &window->object(), {0, 80}, {100, 100});
  // A full grade then reaches 45 x 4 = 180 units, inside the ring of letters at radius 220.
  chartHolder->transform().SetLocalScale({4, 4, 1});  // the chart's units are small: 45 at full grade
  auto* chart = chartHolder->Add<StandRadarChart>();
  v->radarChart = chart;
  const char* axes[] = {"破坏力", "速度", "射程", "持久力", "精密度", "成长性"};
  eng::Object* letters = ui::CreateUIObject("Letters", &window->object(), {0, 80}, {600, 600});
  eng::Object* captions = ui::CreateUIObject("Captions", &window->object(), {0, 80}, {600, 600});
  // Starts at the top and goes clockwise in steps of 60 degrees: i = 0 lands at (0, 220), i = 1 at
  // 30 degrees, about (190.5, 110). The index ties each letter in panelText to its axis name, so a
  // reordered axes list needs the chart's values in the same new order.
  for (int i = 0; i < 6; ++i) {
    const float a = 3.14159265f / 2.f - static_cast<float>(i) * 3.14159265f / 3.f;
    const eng::Vec2 at{std::cos(a) * 220.f, std::sin(a) * 220.f};
    chart->panelText[static_cast<size_t>(i)] =
        MenuBuilder::Label("Letter" + std::to_string(i), letters, "", at, {80, 60}, 48.f);
    // The name sits 46 units below its letter, under a separate parent, so names and letters can
    // be shown or hidden independently.
    MenuBuilder::Label("Axis" + std::to_string(i), captions, axes[i], at + eng::Vec2(0, -46), {160, 40}, 26.f)
        ->SetColor({0.7f, 0.72f, 0.78f, 1.f});
  }
  ui::Text* none =
      MenuBuilder::Label("NoRating", &window->object(), "此对手没有评级", {0, 80}, {560, 80}, 40.f);
  ui::Text* phases =
      MenuBuilder::Label("Phases", &window->object(), "多阶段对手", {0, -220}, {560, 60}, 36.f);
  // The entries are told apart by position alone, so keep the order: letters, no-rating note,
  // captions, multi-phase note.
  v->rbGo = {letters, &none->object(), captions, &phases->object()};
  ui::Button* close = MenuBuilder::Button("BtnClose", &window->object(), "返回", {0, -310}, {280, 90});
  close->onClick.Join(v, [v] {
    menu::BackSound();
    v->BossInfoExit();
  });
  // Repeats the close button's steps, so either way out plays the back sound and calls
  // BossInfoExit.
  front_end::Scope(*panel, v, [v] {
    menu::BackSound();
    v->BossInfoExit();
  })->firstSelected = close;

  character_panel::Create(*canvas);
  front_end::FocusLayer();
}

void VersusScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &VersusScene::Build);
}

namespace {
const bool kRegistered = (VersusScene::Register(), true);
}  // namespace
