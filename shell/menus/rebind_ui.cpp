/*
 * Builds and runs the control page, with a keyboard and gamepad panel and a touch panel behind two
 * tabs. CreatePage makes one button per action and hands these to RebindManager, which does the
 * rebinding. On the touch panel, two sliders shift a preview of the stage's buttons in pairs.
 * OnStart records where those buttons begin before it applies the stored sliders, since each later
 * shift is measured from there. BtnToG0 slides the page away and saves the slider values.
 */
#include "shell/menus/rebind_ui.h"

#include <string>
#include <utility>

#include "shell/audio/sound_manager.h"
#include "shell/data/options_sl.h"
#include "shell/input/rebind_sl.h"
#include "shell/menus/menu_animator.h"
#include "shell/menus/menu_builder.h"
#include "shell/menus/rebind_manager.h"
#include "shell/scenes/front_end.h"

namespace ui = eng::ui;
using eng::Vec2;

namespace {
void SelectSound() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySystemSE(2);
}
}  // namespace

void RebindUI::OnStart() {
  // Positions are anchored ones: they hold before the page's first layout, which may not have run yet.
  ShowPanel(true);
  auto start = [this](int i) {
    ui::RectTransform* r = controlBtn[static_cast<size_t>(i)].get();
    return r ? r->anchoredPosition() : Vec2(0, 0);
  };
  // Read before any slider is applied; a position that was already shifted would have its offset
  // added a second time.
  controlBtn0V2 = start(0);
  controlBtn2V2 = start(2);
  controlBtn1V2 = start(1);
  controlBtn3V2 = start(3);
  const char* keys[] = {"ControlSlider0", "ControlSlider1"};
  for (size_t i = 0; i < controlSliders.size(); ++i)
    if (ui::Slider* s = controlSliders[i].get())
      s->SetValue(static_cast<float>(OptionsSL::GetOptions(keys[i])));
  // Called directly so that the buttons are placed even if setting a slider raised no change.
  ControlBtnSlider(0);
  ControlBtnSlider(1);
  on = true;  // from now on moving a slider plays the select sound
}

float RebindUI::SliderValue(int i) const {
  ui::Slider* s = controlSliders[static_cast<size_t>(i)].get();
  return s ? s->value() : 0.f;
}

// Moves from the recorded start, not from the current position, so repeated calls do not add up.
// The height stays as it was.
void RebindUI::Place(int button, Vec2 start, float dx) {
  if (ui::RectTransform* r = controlBtn[static_cast<size_t>(button)].get())
    r->SetAnchoredPosition({start.x + dx, start.y});
}

void RebindUI::ControlBtnSlider(int i) {
  if (on) SelectSound();
  if (i == 0) {
    const float v = SliderValue(0);
    Place(0, controlBtn0V2, kStep * v);
    // The opposite sign brings the pair together: at 4 units a step, a slider at 30 moves button 0
    // from -720 to -600 and button 2 from 720 to 600.
    Place(2, controlBtn2V2, -kStep * v);
  } else if (i == 1) {
    const float v = SliderValue(1);
    Place(1, controlBtn1V2, kStep * v);
    Place(3, controlBtn3V2, -kStep * v);
  }
}

void RebindUI::BtnToG0() {
  SelectSound();
  if (MenuAnimator* a = anim.get())
    a->SetTrigger("g0");
  else
    eng::Log::WarningOnce("RebindUI.anim", "RebindUI: anim is not set", &object());
  // Slider values are written on leaving, even when no animator is set. New key bindings do not
  // wait for this: RebindManager passes each to InputSettings as it is made.
  RebindSL::SaveOptions(static_cast<int>(SliderValue(0)), static_cast<int>(SliderValue(1)));
}

void RebindUI::ShowPanel(bool touch) {
  if (eng::Object* o = ControlAndroid.get()) o->SetActive(touch);
  if (eng::Object* o = ControlPC.get()) o->SetActive(!touch);
  // The open panel's tab is lit.
  for (int i = 0; i < 2; ++i)
    if (ui::Image* tab = tabs[static_cast<size_t>(i)].get()) {
      // Tab 0 is the keyboard and tab 1 the touch panel. With touch true, tab 0 gives false ==
      // true and stays dark, while tab 1 gives true == true and is lit.
      const bool active = (i == 1) == touch;
      tab->SetColor(active ? MenuBuilder::kAccent : MenuBuilder::kButton);
      if (ui::Text* t = MenuBuilder::CaptionOf(tab->object()))
        t->SetColor(active ? eng::Color{0.1f, 0.1f, 0.1f, 1.f} : eng::Color::White());
    }
}

eng::Object* RebindUI::CreatePage(eng::Object& canvas) {
  eng::Object* page = &MenuBuilder::FullPanel("ControlPage", &canvas, {0.10f, 0.12f, 0.18f, 1.f})->object();
  auto* r = page->Add<RebindUI>();
  // Sits on the page and not on the keyboard panel, so switching tabs does not disable it; hiding
  // the page does, and that ends a rebinding in progress.
  auto* m = page->Add<RebindManager>();
  MenuBuilder::Label("Title", page, "按键设置", {0, 460}, {600, 100}, 64.f);

  ui::Button* tabPC = MenuBuilder::Button("TabPC", page, "键盘/手柄", {-200, 340}, {320, 90});
  ui::Button* tabTouch = MenuBuilder::Button("TabTouch", page, "触屏", {200, 340}, {320, 90});
  // Same order as ShowPanel expects: keyboard first, touch second.
  r->tabs = {dynamic_cast<ui::Image*>(tabPC->targetGraphic()),
             dynamic_cast<ui::Image*>(tabTouch->targetGraphic())};
  tabPC->onClick.Join(r, [r] {
    SelectSound();
    r->ShowPanel(false);
  });
  tabTouch->onClick.Join(r, [r] {
    SelectSound();
    r->ShowPanel(true);
  });

  // Keyboard and gamepad: one row per action; the button's caption is its binding.
  ui::Image* pc = MenuBuilder::Panel("ControlPC", page, {0, -40}, {1600, 640}, eng::Color::Clear());
  pc->SetRaycastTarget(false);
  using Action = InputSettings::InputAction;
  const std::pair<Action, const char*> rows[] = {
      {Action::Left, "左"},     {Action::Right, "右"},  {Action::Up, "上"},          {Action::Down, "下"},
      {Action::Attack, "攻击"}, {Action::Jump, "跳跃"}, {Action::Ultimate, "必杀技"}};
  // Seven rows, 80 apart, run from 240 down to -240, which fits the panel's half height of 320.
  float y = 240.f;
  for (const auto& [action, caption] : rows) {
    const std::string name(InputSettings::ActionName(action));
    MenuBuilder::Label(name + "Label", &pc->object(), caption, {-300, y}, {300, 70}, 40.f,
                       eng::TextAnchor::MiddleLeft);
    ui::Button* b = MenuBuilder::Button("Rebind" + name, &pc->object(), "", {150, y}, {460, 70});
    if (ui::Text* t = MenuBuilder::CaptionOf(b->object())) t->SetFontSize(34.f);
    // The caption starts empty and doubles as the display text; the manager fills it and joins the
    // click in its own OnStart, so the list must be complete by then.
    m->rebindItems.push_back({action, b, MenuBuilder::CaptionOf(b->object())});
    y -= 80.f;
  }
  r->ControlPC = &pc->object();
  pc->object().SetActive(false);  // the page opens on the touch panel

  // Touch: a preview of the stage's buttons and the two layout sliders.
  ui::Image* touch = MenuBuilder::Panel("ControlAndroid", page, {0, -40}, {1600, 640}, eng::Color::Clear());
  touch->SetRaycastTarget(false);
  ui::Image* preview =
      MenuBuilder::Panel("Preview", &touch->object(), {0, 140}, {1600, 340}, {0.16f, 0.19f, 0.26f, 1.f});
  preview->SetRaycastTarget(false);
  // As on the stage: 0 left and 2 attack are the outer pair (slider 0), 1 right and 3 jump the inner pair.
  // Spaced so that no slider setting makes a pair overlap: each button moves at most 4 x 30 units.
  const std::pair<float, const char*> buttons[] = {{-720, "←"}, {-400, "→"}, {720, "攻"}, {400, "跳"}};
  for (size_t i = 0; i < 4; ++i) {
    ui::Image* b = MenuBuilder::Panel("PreviewBtn" + std::to_string(i), &preview->object(),
                                      {buttons[i].first, -40}, {150, 150}, {0.85f, 0.87f, 0.92f, 0.5f});
    b->SetRaycastTarget(false);
    MenuBuilder::Label("Text", &b->object(), buttons[i].second, {0, 0}, {150, 150}, 36.f);
    // The index must match the numbers used in ControlBtnSlider, where 0 and 2 move together and 1
    // and 3 do.
    r->controlBtn[i] = &ui::RectOf(b->object());
  }
  const char* sliderCaptions[] = {"外侧按键", "内侧按键"};
  for (int i = 0; i < 2; ++i) {
    const float sy = -110.f - 100.f * static_cast<float>(i);
    MenuBuilder::Label("SliderLabel" + std::to_string(i), &touch->object(), sliderCaptions[i], {-520, sy},
                       {300, 80}, 40.f, eng::TextAnchor::MiddleLeft);
    // Whole steps from 0 to 30, so the cast to int on saving loses nothing.
    ui::Slider* s = MenuBuilder::Slider("ControlSlider" + std::to_string(i), &touch->object(), {0, sy},
                                        {600, 30}, 0.f, 30.f, true);
    s->onValueChanged.Join(r, [r, i](float) { r->ControlBtnSlider(i); });
    r->controlSliders[static_cast<size_t>(i)] = s;
  }
  r->ControlAndroid = &touch->object();

  ui::Button* back = MenuBuilder::Button("BtnToG0", page, "返回", {0, -450});
  back->onClick.Join(r, [r] { r->BtnToG0(); });
  // Going back from the page runs the same BtnToG0 as the button, so the sliders are saved either
  // way.
  front_end::Scope(*page, r, [r] { r->BtnToG0(); })->firstSelected = back;
  return page;
}
