/*
 * Builds two layers on one canvas: the page with three stage cards, and the upgrade shop that lies
 * over it. Buttons carry no logic of their own; each click is joined to a method of RogueUI or
 * PowerUpsUI, with that component as the owner. Begin has to run first, since it secures the
 * tables from which the cards take their names. The character panel and the focus frame are added
 * after both layers.
 */
#include "shell/scenes/rogue_scene.h"

#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "shell/data/read_all_text.h"
#include "shell/menus/character_panel.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/rogue_ui.h"
#include "shell/menus/ui_grid_layout.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void RogueScene::Build() {
  eng::Object* canvas = front_end::Begin("RogueCanvas");
  MenuBuilder::FullPanel("Background", canvas, {0.07f, 0.10f, 0.10f, 1.f})->SetRaycastTarget(false);
  MenuBuilder::Label("Title", canvas, "地牢模式", {-560, 460}, {600, 100}, 64.f)
      ->SetColor(MenuBuilder::kAccent);

  eng::Object* screen = eng::CreateObject("RogueUI");
  auto* r = screen->Add<RogueUI>();
  r->bgm = eng::Resources::LoadClip("Bgm/急迫");
  // At 480 by 640 the light is 20 units larger on every side than a 440 by 600 card, so it shows
  // as a rim. It starts at the position of the first card, and RogueUI keeps its rect.
  ui::Image* light = MenuBuilder::Panel("CardLight", canvas, {-520, 40}, {480, 640}, MenuBuilder::kAccent);
  light->SetRaycastTarget(false);
  r->cardLight = &ui::RectOf(light->object());
  const auto& stages = front_end::Tables().AllStageInfo().stageInfos;
  // Stage numbers in card order. They index the stage table and also name the icon files, so one
  // change here affects both.
  const int stageOf[] = {21, 24, 22};
  for (int i = 0; i < 3; ++i) {
    const int s = stageOf[i];
    // A stage past the end of the table gets an empty name instead of an out-of-range read. With
    // 23 entries, 21 and 22 would have names and 24 would not.
    const std::string name = s < static_cast<int>(stages.size()) ? stages[static_cast<size_t>(s)].Name : "";
    ui::Button* card = MenuBuilder::Button("BtnStage" + std::to_string(i), canvas, "",
                                           {-520.f + 520.f * i, 40}, {440, 600}, MenuBuilder::kOpaque);
    ui::Image* icon = MenuBuilder::Panel("Icon", &card->object(), {0, 80}, {300, 300}, eng::Color::White());
    icon->SetSprite(eng::LoadSprite("BossIcon/" + std::to_string(s)));
    icon->SetRaycastTarget(false);
    if (ui::Text* t = MenuBuilder::CaptionOf(card->object())) {
      t->SetText(name);
      // The icon covers -70 to 230 of the card's height, so the caption is moved down to -180 to
      // stay clear of it.
      ui::RectOf(t->object()).SetAnchoredPosition({0, -180});
    }
    // i is captured by value, since the loop variable is gone by the time of a click. BtnStage
    // receives the card's position, 0 to 2, not the stage number.
    card->onClick.Join(r, [r, i] { r->BtnStage(i); });
    r->btnStage[static_cast<size_t>(i)] = &ui::RectOf(card->object());
  }
  ui::Button* shop = MenuBuilder::Button("BtnPowerUps", canvas, "强化", {-400, -420}, {300, 100});
  shop->onClick.Join(r, [r] { r->BtnPowerUps(); });
  ui::Button* ok =
      MenuBuilder::Button("BtnOK", canvas, "出发", {400, -420}, {300, 100}, MenuBuilder::kAccent);
  if (ui::Text* t = MenuBuilder::CaptionOf(ok->object())) t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  ok->onClick.Join(r, [r] { r->BtnOK(); });
  ui::Button* back = MenuBuilder::Button("BtnBack", canvas, "返回", {740, -420}, {300, 100});
  back->onClick.Join(r, [r] { r->BtnBack(); });
  // Cancel does the same as the back button, and focus starts on the button that confirms.
  front_end::Scope(*canvas, r, [r] { r->BtnBack(); })->firstSelected = ok;

  // The upgrade shop.
  eng::Object* root = ui::CreateUIObject("PowerUpsUI", canvas);
  ui::RectOf(*root).SetStretch();
  eng::Object* panel = ui::CreateUIObject("Panel", root);
  ui::RectOf(*panel).SetStretch();
  // The component and its animator sit on the root, while all that is drawn hangs under the child
  // panel.
  auto* p = root->Add<PowerUpsUI>();
  auto* anim = root->Add<eng::Animator>("UI/Panel");
  // Unscaled time lets the panel's animation play at normal speed whatever the game's time scale
  // is.
  anim->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  p->anim = anim;
  ui::Image* shade = panel->Add<ui::Image>();
  shade->SetColor(MenuBuilder::kShade);
  panel->Add<ui::EventTrigger>();
  ui::Image* window = MenuBuilder::Panel("Window", panel, {0, 0}, {1640, 1000}, MenuBuilder::kOpaque);
  MenuBuilder::Label("Heading", &window->object(), "永久强化", {-560, 440}, {500, 90}, 56.f);
  MenuBuilder::Label("GoldLabel", &window->object(), "金币", {300, 440}, {160, 80}, 44.f);
  p->textGold = MenuBuilder::Label("TextGold", &window->object(), "0", {480, 440}, {240, 80}, 44.f,
                                   eng::TextAnchor::MiddleLeft);
  p->textGold->SetColor(MenuBuilder::kAccent);
  eng::Object* rows = ui::CreateUIObject("Rows", &window->object(), {0, 0}, {1500, 760});
  auto* grid = rows->Add<UiGridLayout>();
  // Each row takes 64 plus a gap of 10. Ten rows need 10 * 64 + 9 * 10 = 730 and fit in the 760 of
  // the Rows area; an eleventh would not.
  grid->cellSize = {1500, 64};
  grid->spacing = {0, 10};
  grid->columns = 1;
  // The pool needs both the parent and the row template before it can make rows for the shop.
  p->pool.parent = rows;
  p->pool.rowTemplate = eng::Resources::LoadTemplate(PowerUpsCell::kTemplatePath);
  ui::Button* reset = MenuBuilder::Button("BtnReset", &window->object(), "重置", {-200, -440}, {280, 90});
  reset->onClick.Join(p, [p] { p->BtnReset(); });
  ui::Button* close = MenuBuilder::Button("BtnBack", &window->object(), "返回", {200, -440}, {280, 90});
  close->onClick.Join(p, [p] { p->BtnBack(); });
  // The shop has its own scope, so cancel there calls the shop's BtnBack and not the page's.
  front_end::Scope(*panel, p, [p] { p->BtnBack(); })->firstSelected = close;

  character_panel::Create(*canvas);
  front_end::FocusLayer();
}

void RogueScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &RogueScene::Build);
}

namespace {
const bool kRegistered = (RogueScene::Register(), true);
}  // namespace
