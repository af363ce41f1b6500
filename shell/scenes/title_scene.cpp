#include "shell/scenes/title_scene.h"

#include "engine/ui/rect_transform.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/open_url.h"
#include "shell/menus/start_scene.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;

void TitleScene::Build() {
  eng::Object* canvas = front_end::Begin("TitleCanvas");
  MenuBuilder::FullPanel("Background", canvas, {0.07f, 0.08f, 0.13f, 1.f})->SetRaycastTarget(false);
  eng::Object* logo = ui::CreateUIObject("Logo", canvas, {0, 180}, {1400, 300});
  ui::Text* title = MenuBuilder::Label("Title", logo, "Spirit Brawl", {0, 40}, {1400, 200}, 150.f);
  title->SetColor(MenuBuilder::kAccent);
  title->SetOutlineColor({0.3f, 0.1f, 0.05f, 1.f});
  title->SetOutlineWidth(4.f);
  MenuBuilder::Label("Subtitle", logo, "替身乱斗", {0, -100}, {800, 90}, 64.f);

  auto* start = canvas->Add<StartScene>();
  auto* anim = canvas->Add<eng::Animator>("UI/Title");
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
  MenuBuilder::Label("Hint", canvas, "Enter / 点击 开始", {0, -320}, {600, 60}, 32.f)
      ->SetColor({0.6f, 0.62f, 0.7f, 1.f});

  front_end::Scope(*canvas, start, [] {})->firstSelected = btn;
  front_end::FocusLayer();
}

void TitleScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &TitleScene::Build);
}

namespace {
const bool kRegistered = (TitleScene::Register(), true);
}  // namespace
