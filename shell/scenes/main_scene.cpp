/*
 * Builds the main menu on one canvas: a picture and title on the left, two columns of buttons,
 * then the collection and score panels. The MainUI object comes after all of these, because it
 * looks up the buttons by name and receives the two panels as fields. Focus scopes are added last,
 * since they need the first button and the component that owns the cancel action.
 */
#include "shell/scenes/main_scene.h"

#include "engine/ui/rect_transform.h"
#include "shell/menus/main_collection_ui.h"
#include "shell/menus/main_score_ui.h"
#include "shell/menus/main_ui.h"
#include "shell/menus/menu_builder.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void MainScene::Build() {
  eng::Object* canvas = front_end::Begin("MainCanvas");
  MenuBuilder::FullPanel("Background", canvas, {0.09f, 0.10f, 0.16f, 1.f})->SetRaycastTarget(false);
  // The left half: the hero and his spirit under a spotlight, the name in pixel lettering above.
  eng::SpritePtr art = eng::LoadSprite("UI/Main/Scene");
  // The panel takes its size from the sprite's own rect, scaled by kFramePixel, so the sprite has
  // to be loaded before the panel is made.
  ui::Image* picture = MenuBuilder::Panel("Picture", canvas, {-480, -50},
                                          art->rect().size() * MenuBuilder::kFramePixel, eng::Color::White());
  picture->SetSprite(art);
  picture->SetRaycastTarget(false);
  eng::SpritePtr lettering = eng::LoadSprite("UI/Title/Logo");
  ui::Image* title =
      MenuBuilder::Panel("Title", canvas, {-480, 420}, lettering->rect().size() * 3.f, eng::Color::White());
  title->SetSprite(lettering);
  title->SetRaycastTarget(false);
  const std::pair<const char*, const char*> right[] = {
      {"BtnVantor", "故事模式"}, {"BtnVersus", "对战模式"}, {"BtnRogue", "地牢模式"}, {"BtnOptions", "设置"}};
  // y is the centre of the next button; steps of 160 give 240, 80, -80 and -240. The left column
  // restarts at 120 and steps by 140, giving 120, -20 and -160.
  float y = 240.f;
  ui::Button* first = nullptr;
  for (auto [name, caption] : right) {
    ui::Button* b = MenuBuilder::Button(name, canvas, caption, {560, y}, {520, 120});
    if (!first) first = b;
    y -= 160.f;
  }
  const std::pair<const char*, const char*> left[] = {
      {"BtnCollection", "收藏"}, {"BtnScore", "成绩"}, {"BtnCredits", "制作人员"}};
  y = 120.f;
  for (auto [name, caption] : left) {
    MenuBuilder::Button(name, canvas, caption, {-620, y}, {360, 100}, {0.30f, 0.30f, 0.40f, 1.f});
    y -= 140.f;
  }
  MainCollectionUI* collection = MainCollectionUI::CreatePanel(*canvas);
  MainScoreUI* scores = MainScoreUI::CreatePanel(*canvas);
  // Made after the buttons: it finds them by name when it is created.
  eng::Object* menu = eng::CreateObject("MainUI");
  auto* m = menu->Add<MainUI>();
  m->mainCollectionUI = collection;
  m->mainScoreUI = scores;
  // The cancel action is deliberately empty, so Escape does nothing on the menu itself. Focus
  // starts on the top right button, BtnVantor.
  front_end::Scope(*canvas, m, [] {})->firstSelected = first;
  // The collection panel gets a scope that closes it on cancel, but only if it has none yet, so
  // one cancel is not handled by two scopes.
  if (eng::Object* shade = canvas->FindChild("MainCollectionUI"))
    if (!shade->Get<ui::FocusScope>())
      front_end::Scope(*shade, collection, [collection] { collection->Close(); });
  front_end::FocusLayer();
}

void MainScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &MainScene::Build);
}

namespace {
const bool kRegistered = (MainScene::Register(), true);
}  // namespace
