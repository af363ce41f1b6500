/*
 * Builds the stage's interface objects in code and wires their components together. The template
 * builders each receive an empty root, give it a canvas of its own and fill in the component's
 * references; the panel builders instead add to a canvas the caller owns and return the component.
 * Both kinds create the children first where a component needs them, then store pointers to them
 * in its fields. Static initialisation registers the templates, so they can be found by path
 * afterwards.
 */
#include "shell/stage/stage_content.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/event_trigger.h"
#include "shell/menus/menu_builder.h"
#include "shell/stage/countdown_ui.h"
#include "shell/stage/dialogue_box.h"
#include "shell/stage/digit_sprites.h"
#include "shell/stage/game_event.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/lose_ui.h"
#include "shell/stage/menu_ui.h"
#include "shell/stage/not_built_ui.h"
#include "shell/stage/stats_fps.h"
#include "shell/stage/victory_ui.h"

using eng::Object;
using eng::Vec2;
namespace ui = eng::ui;

namespace {
constexpr eng::Color kDigitColor{1.f, 0.95f, 0.8f, 1.f};

// Gives a template its own canvas, laid out in units of a 1920 by 1080 screen. The order values
// set the stacking: clock 15, event banner 16, dialogue 17, countdown 30, frame counter 40, with
// higher ones in front.
ui::Canvas* OwnCanvas(Object& root, int order) {
  auto* c = root.Add<ui::Canvas>();
  c->SetReferenceResolution({1920, 1080});
  c->SetMatchWidthOrHeight(0.5f);
  c->SetSortingOrder(order);
  return c;
}

// Uses one point as both anchor and pivot, so an offset runs from a corner of the parent to the
// same corner of the object. With {1, 1} and {-30, -30} the pause button's upper right corner lies
// 30 units inside both edges.
void Anchor(Object& o, Vec2 anchor) {
  ui::RectTransform& r = ui::RectOf(o);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
}

// Pass unscaled for animations that must run while game time is stopped; the default follows the
// game's time scale.
eng::Animator* AddAnimator(Object& o, const char* controller, bool unscaled = false) {
  auto* a = o.Add<eng::Animator>(controller);
  if (unscaled) a->SetUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
  return a;
}

// Clock display: four digit places with a colon between minutes and seconds, top centre.
void BuildTimer(Object& root, const nlohmann::json&) {
  OwnCanvas(root, 15);
  Object* box = ui::CreateUIObject("TimerUI", &root, {0, -24}, {320, 90});
  Anchor(*box, {0.5f, 1.f});
  auto* timer = box->Add<GameTimer>();
  timer->Style = DigitSprites::Make(kDigitColor);
  // The middle gap is wider to hold the colon: digits are 52 wide, so the second ends at -19 and
  // the third begins at 19, leaving 38 units between them.
  const float xs[4] = {-105, -45, 45, 105};
  for (int i = 0; i < 4; ++i) {
    Object* d = ui::CreateUIObject("Digit" + std::to_string(i), box, {xs[i], 0}, {52, 80});
    auto* img = d->Add<ui::Image>();
    // Each place starts with the first digit sprite, so the clock has a full face before the timer
    // first writes to it.
    img->SetSprite(timer->Style[0]);
    img->SetRaycastTarget(false);
    timer->images[i] = img;
  }
  MenuBuilder::Label("Colon", box, ":", {0, 4}, {40, 80}, 64.f);
  timer->timerUIAnim = AddAnimator(*box, "UI/Timer");
  // The lookup happens once, while the clock is built, and the timer keeps the result.
  timer->countdown = eng::Templates::Find(CountdownUI::kTemplatePath);
}

void BuildCountdown(Object& root, const nlohmann::json&) {
  OwnCanvas(root, 30);
  auto* c = root.Add<CountdownUI>();
  c->se = eng::Resources::LoadClip("Audio/Placeholder/countdown");
  auto digits = DigitSprites::Make(kDigitColor);
  c->Style.assign(digits.begin(), digits.end());
  Object* m = ui::CreateUIObject("Miao", &root, {0, 80}, {168, 264});
  auto* img = m->Add<ui::Image>();
  img->SetRaycastTarget(false);
  // Alpha 0 keeps the picture unseen until something raises it; without this an image with no
  // sprite set here could show as a plain block.
  img->SetColor({1, 1, 1, 0});
  c->miao = img;
  c->anim = AddAnimator(*m, "UI/Countdown");
}

void BuildGameEvent(Object& root, const nlohmann::json&) {
  OwnCanvas(root, 16);
  Object* box = ui::CreateUIObject("GameEvent", &root, {0, 160}, {600, 160});
  auto* e = box->Add<GameEvent>();
  Object* pic = ui::CreateUIObject("Image", box, {-80, 0}, {360, 140});
  e->image = pic->Add<ui::Image>();
  Object* count = ui::CreateUIObject("Times", box, {180, 0}, {84, 132});
  e->times = count->Add<ui::Image>();
  MenuBuilder::Label("Tips", box, "升级！", {0, 0}, {600, 120}, 72.f);
  auto digits = DigitSprites::Make(kDigitColor);
  e->num.assign(digits.begin(), digits.end());
  // Sprites are appended in order, so index i in the list is the picture Event followed by i, from
  // 0 to 4. Changing the order changes which banner an index shows.
  for (int i = 0; i < 5; ++i)
    e->Sprites.push_back(eng::Resources::LoadSprite("Sprites/UI/Event" + std::to_string(i)));
  e->anim = AddAnimator(*box, "UI/GameEvent");
}

void BuildDialogueBox(Object& root, const nlohmann::json&) {
  OwnCanvas(root, 17);
  Object* box = ui::CreateUIObject("DialogueBox", &root, {0, 60}, {1400, 120});
  Anchor(*box, {0.5f, 0.f});
  auto* bg = box->Add<ui::Image>();
  // The background starts fully clear and ignores the pointer, so an idle dialogue box neither
  // darkens the stage nor blocks what lies beneath it.
  bg->SetColor({0, 0, 0, 0});
  bg->SetRaycastTarget(false);
  auto* d = box->Add<DialogueBox>();
  d->DialogueText = MenuBuilder::Label("Text", box, "", {0, 0}, {1360, 110}, 44.f);
  d->DialogueText->SetOutlineColor(eng::Color::Black());
  d->DialogueText->SetOutlineWidth(2.f);
  d->animator = AddAnimator(*box, "UI/DialogueBox");
}

void BuildStatsFPS(Object& root, const nlohmann::json&) {
  OwnCanvas(root, 40);
  auto* s = root.Add<StatsFPS>();
  // Top right, beside the pause button: the player's bars own the other corner.
  s->text = MenuBuilder::Label("FPS", &root, "", {-160, -30}, {200, 50}, 36.f, eng::TextAnchor::UpperRight);
  Anchor(s->text->object(), {1.f, 1.f});
}

// A dark panel over the screen whose "Content" child the animator shows.
Object* EndPanel(Object& canvas, const char* name, const char* controller, const char* title) {
  // The shade starts clear and lets the pointer through, because the panel is built active and
  // lies over the stage's controls long before the stage ends.
  ui::Image* shade = MenuBuilder::FullPanel(name, &canvas, {0, 0, 0, 0});
  shade->SetRaycastTarget(false);
  // The child's name is a contract: the victory and defeat builders find it by "Content" to add
  // their buttons.
  Object* content = ui::CreateUIObject("Content", &shade->object());
  ui::RectOf(*content).SetStretch();
  MenuBuilder::Label("Title", content, title, {0, 120}, {900, 200}, 120.f)->SetColor(MenuBuilder::kAccent);
  AddAnimator(shade->object(), controller);
  return &shade->object();
}
}  // namespace

// Builds the opening button on the canvas itself, outside the panel, so it stays in its corner
// when the panel moves. The four panel buttons stand 120 units apart, from 140 down to -220, and
// get no click handlers here, unlike those of the end panels.
MenuUI* BuildPauseMenu(Object& canvas) {
  ui::Button* menu = MenuBuilder::Button("BtnMenu", &canvas, "II", {-30, -30}, {110, 110});
  Anchor(menu->object(), {1.f, 1.f});
  ui::Image* panel = MenuBuilder::Panel("MenuUI", &canvas, MenuUI::kClosedPosition, {760, 720});
  panel->SetRaycastTarget(false);  // clear while closed; only its buttons take the pointer
  Object* content = ui::CreateUIObject("Content", &panel->object());
  ui::RectOf(*content).SetStretch();
  MenuBuilder::Label("Title", content, "暂停", {0, 270}, {600, 100}, 64.f);
  MenuBuilder::Button("BtnResume", content, "继续游戏", {0, 140}, {440, 100});
  MenuBuilder::Button("BtnCharacter", content, "更换角色", {0, 20}, {440, 100});
  MenuBuilder::Button("BtnRestart", content, "重新开始", {0, -100}, {440, 100});
  MenuBuilder::Button("BtnMainMenu", content, "返回", {0, -220}, {440, 100});
  // The panel animates while the game is paused.
  AddAnimator(panel->object(), "UI/PauseMenu", true);
  // The component comes last, when the buttons and the animator are already in place under the
  // panel.
  return panel->object().Add<MenuUI>();
}

VictoryUI* BuildVictoryPanel(Object& canvas) {
  Object* o = EndPanel(canvas, "VictoryUI", "UI/Victory", "胜利");
  auto* v = o->Add<VictoryUI>();
  ui::Button* b = MenuBuilder::Button("BtnVictory", o->FindChild("Content"), "继续", {0, -140}, {440, 110});
  // The handler keeps a bare pointer to the component, which must be alive when the button is
  // clicked; the button sits below the component's own object.
  b->onClick.Join(v, [v] { v->BtnVictoryButton(); });
  return v;
}

LoseUI* BuildLosePanel(Object& canvas) {
  Object* o = EndPanel(canvas, "LoseUI", "UI/Lose", "失败");
  auto* l = o->Add<LoseUI>();
  // The button is made without words, and its caption is handed to LoseUI, which can then set the
  // text to suit the defeat.
  ui::Button* b = MenuBuilder::Button("BtnLose", o->FindChild("Content"), "", {0, -140}, {440, 110});
  l->text = MenuBuilder::CaptionOf(b->object());
  b->onClick.Join(l, [l] { l->BtnLoseButton(); });
  return l;
}

NotBuiltUI* BuildNotBuiltPanel(Object& canvas) {
  // Alpha 1 makes this panel opaque from the start, unlike the end panels, so hiding it depends on
  // the object being inactive.
  ui::Image* shade = MenuBuilder::FullPanel("NotBuiltUI", &canvas, {0.03f, 0.03f, 0.05f, 1.f});
  shade->object().Add<ui::EventTrigger>();  // the stage's buttons below take nothing
  auto* n = shade->object().Add<NotBuiltUI>();
  n->text = MenuBuilder::Label("Text", &shade->object(), "", {0, 80}, {1400, 120}, 56.f);
  ui::Button* b = MenuBuilder::Button("BtnNotBuiltBack", &shade->object(), "返回", {0, -120}, {440, 110});
  b->onClick.Join(n, [n] { n->BtnBack(); });
  // Switched off only after everything is wired; NotBuiltUI::Show fills in the text and switches
  // it on.
  shade->object().SetActive(false);
  return n;
}

void RegisterStageContent() {
  // The countdown first: the clock display takes it when built.
  eng::Templates::Register(CountdownUI::kTemplatePath, BuildCountdown);
  eng::Templates::Register(GameTimer::kTemplatePath, BuildTimer);
  eng::Templates::Register(GameEvent::kTemplatePath, BuildGameEvent);
  eng::Templates::Register(DialogueBox::kTemplatePath, BuildDialogueBox);
  eng::Templates::Register(StatsFPS::kTemplatePath, BuildStatsFPS);
}

namespace {
// The comma expression runs the registration and then yields a value for the constant. The
// language does not fix its order against static objects in other source files, so their
// initialisers must not count on these templates.
const bool kRegistered = (RegisterStageContent(), true);
}  // namespace
