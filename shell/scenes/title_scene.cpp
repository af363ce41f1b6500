/*
 * Creates the title screen's objects in code and registers the function that does so. The canvas
 * comes first, then the pictures and text, then the StartScene component with its animator and
 * music, and then the buttons whose clicks call into the components. The focus set-up closes
 * Build, once the button it selects exists.
 */
#include "shell/scenes/title_scene.h"

#include "engine/ui/rect_transform.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/open_url.h"
#include "shell/menus/start_scene.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void TitleScene::Build() {
  eng::Object* canvas = front_end::Begin("TitleCanvas");
  ui::Image* scene = MenuBuilder::FullPanel("Background", canvas, eng::Color::White());
  scene->SetSprite(eng::LoadSprite("UI/Title/Scene"));
  // Raycasts pass through the picture, so it cannot catch clicks meant for the buttons.
  scene->SetRaycastTarget(false);
  eng::Object* logo = ui::CreateUIObject("Logo", canvas, {0, 180}, {1400, 300});
  // The name in pixel lettering, 4.5 canvas units a pixel (3 screen pixels at 1280 x 720).
  eng::SpritePtr lettering = eng::LoadSprite("UI/Title/Logo");
  ui::Image* title =
      MenuBuilder::Panel("Title", logo, {0, 90}, lettering->rect().size() * 4.5f, eng::Color::White());
  title->SetSprite(lettering);
  title->SetRaycastTarget(false);
  ui::Text* sub = MenuBuilder::Label("Subtitle", logo, "替身乱斗", {0, -40}, {800, 90}, 64.f);
  sub->SetOutlineColor({0.08f, 0.04f, 0.14f, 1.f});
  sub->SetOutlineWidth(3.f);

  auto* start = canvas->Add<StartScene>();
  auto* anim = canvas->Add<eng::Animator>("UI/Title");
  // Keeps the animation moving even at a time scale of zero.
  anim->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  start->animator = anim;
  start->bgm = eng::Resources::LoadClip("Bgm/Awake");
  ui::Button* btn =
      MenuBuilder::Button("BtnStart", canvas, "开始游戏", {0, -200}, {420, 120}, MenuBuilder::kAccent);
  if (ui::Text* t = MenuBuilder::CaptionOf(btn->object())) t->SetColor({0.1f, 0.1f, 0.1f, 1.f});
  btn->onClick.Join(start, [start] { start->BtnGameStart(); });

  ui::Button* link = MenuBuilder::Button("BtnWebsite", canvas, "官方网站", {760, -460}, {280, 80});
  if (ui::Text* t = MenuBuilder::CaptionOf(link->object())) t->SetFontSize(32.f);
  auto* url = link->object().Add<OpenURL>();
  url->websiteAddress = "https://example.org/spirit-brawl";
  link->onClick.Join(url, [url] { url->OpenURLOnClick(); });
  ui::Text* hint = MenuBuilder::Label("Hint", canvas, "Enter / 点击 开始", {0, -320}, {600, 60}, 32.f);
  hint->SetColor({0.95f, 0.92f, 0.8f, 1.f});
  hint->SetOutlineColor({0.1f, 0.06f, 0.04f, 1.f});
  hint->SetOutlineWidth(2.f);

  // The callback that the story and versus screens fill with BtnBack is empty here, so it leads
  // nowhere.
  front_end::Scope(*canvas, start, [] {})->firstSelected = btn;
  front_end::FocusLayer();
}

void TitleScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &TitleScene::Build);
}

namespace {
// Runs Register during static initialisation; the comma expression only gives the constant a
// value. The scene's name and index are compile-time constants, so initialisation order does not
// affect them.
const bool kRegistered = (TitleScene::Register(), true);
}  // namespace
