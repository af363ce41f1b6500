#include "shell/input/input_templates.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/json_read.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/input/control_manager.h"
#include "shell/input/input_manager.h"

namespace {

using Action = InputSettings::InputAction;
namespace ui = eng::ui;

struct ButtonSpec {
  const char* name;
  const char* label;
  eng::Vec2 anchor;  // bottom-left or bottom-right corner of the panel
  eng::Vec2 pos;
  Action action;
  bool shown;
};
// Left pair near the left edge; the right group near the right edge, moved inward by the sliders.
constexpr std::array<ButtonSpec, 6> kButtons = {{
    {"Btn0Left", "←", {0, 0}, {170, 170}, Action::Left, true},
    {"Btn1Right", "→", {0, 0}, {420, 170}, Action::Right, true},
    {"Btn2Attack", "攻", {1, 0}, {-170, 170}, Action::Attack, true},
    {"Btn3Jump", "跳", {1, 0}, {-420, 170}, Action::Jump, true},
    {"Btn4Ultimate", "奥", {1, 0}, {-170, 420}, Action::Ultimate, true},
    {"Btn5Right", "→", {1, 0}, {-170, 170}, Action::Right, false},
}};
constexpr eng::Vec2 kButtonSize{200, 200};
// Tall enough for the highest button (the ultimate's top edge is at 520).
constexpr float kControlAreaHeight = 540.f;

void BuildTouchControls(eng::Object& root, const nlohmann::json&) {
  auto* canvas = root.Add<ui::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(10);
  // The buttons live in a strip along the bottom that clips them: the panel's "off" position lifts
  // them out of the strip, so they vanish instead of floating over the middle of the screen.
  eng::Object* area = ui::CreateUIObject("ControlArea", &root);
  ui::RectTransform& areaRect = ui::RectOf(*area);
  areaRect.SetAnchors({0, 0}, {1, 0});
  areaRect.SetPivot({0.5f, 0.f});
  areaRect.SetSizeDelta({0, kControlAreaHeight});
  areaRect.SetAnchoredPosition({0, 0});
  area->Add<ui::RectMask2D>();
  eng::Object* panel = ui::CreateUIObject("ControlPanel", area);
  ui::RectTransform& panelRect = ui::RectOf(*panel);
  panelRect.SetStretch();
  auto* cm = root.Add<ControlManager>();
  cm->controlPanelRect = &panelRect;
  for (const ButtonSpec& s : kButtons) {
    eng::Object* b = ui::CreateUIObject(s.name, panel, s.pos, kButtonSize);
    ui::RectOf(*b).SetAnchors(s.anchor, s.anchor);
    auto* face = b->Add<ui::Image>();
    face->SetColor({1, 1, 1, 0.35f});
    face->SetSprite(eng::LoadSprite("UI/Frame/Button"));  // the menus' pixel button, see-through
    face->SetType(ui::ImageType::Sliced);
    face->SetSliceScale(6.f);
    b->Add<ui::Button>();
    eng::Object* label = ui::CreateUIObject("Label", b);
    ui::RectOf(*label).SetStretch();
    auto* text = label->Add<ui::Text>();
    text->SetText(s.label);
    text->SetFontSize(72);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetOutlineColor({0.05f, 0.04f, 0.08f, 0.8f});
    text->SetOutlineWidth(3.f);
    text->SetRaycastTarget(false);
    if (!s.shown) b->SetActive(false);
    cm->controlButtons.push_back(&ui::RectOf(*b));
  }
}

void BuildInputManager(eng::Object& root, const nlohmann::json& params) {
  auto* m = root.Add<InputManager>();
  bool touch = true;  // a map's params may hold anything: a wrong kind keeps the default
  if (auto it = params.is_object() ? params.find("touchControls") : params.end(); it != params.end()) {
    if (auto b = eng::JsonRead::Bool(*it))
      touch = *b;
    else
      eng::JsonRead::Reject(kInputManagerTemplate, "touchControls", *it, "true or false");
  }
  if (!touch) return;
  eng::Object* controls = eng::Instantiate(eng::Templates::Find(kTouchControlsTemplate), &root);
  if (!controls) return;
  // The builder just made them, so the panel's buttons are found in build order.
  eng::Object* panel = controls->FindChild("ControlArea/ControlPanel");
  for (const ButtonSpec& s : kButtons) {
    eng::Object* b = panel ? panel->FindChild(s.name) : nullptr;
    m->touchButtons.push_back(b ? b->Get<ui::Button>() : nullptr);
    m->buttonActions.push_back(s.action);
  }
}

}  // namespace

void RegisterInputTemplates() {
  eng::Templates::Register(kTouchControlsTemplate, BuildTouchControls);
  eng::Templates::Register(kInputManagerTemplate, BuildInputManager);
}

namespace {
const bool kRegistered = (RegisterInputTemplates(), true);
}  // namespace
