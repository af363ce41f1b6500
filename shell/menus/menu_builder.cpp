/*
 * Creates menu objects in code and returns the component that the caller goes on to configure.
 * Panel makes an object with an image and is the base of the full page, button, toggle and slider;
 * Dress then gives an image its sliced sprite. Click and change handlers are left to the caller.
 */
#include "shell/menus/menu_builder.h"

#include <algorithm>
#include <utility>

#include "engine/render/camera.h"

using eng::Object;
using eng::Vec2;
namespace ui = eng::ui;

Object* MenuBuilder::Camera(eng::Color background) {
  Object* o = eng::CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetLocalPosition(eng::Vec3(0, 0, -10));
  eng::Camera* cam = o->Add<eng::Camera>();
  cam->SetBackgroundColor(background);
  return o;
}

Object* MenuBuilder::Canvas(std::string name, int sortingOrder) {
  Object* o = eng::CreateObject(std::move(name));
  ui::Canvas* c = o->Add<ui::Canvas>();
  // Positions and sizes given to the other builders are in these reference units, so a 1800 by
  // 1000 window nearly fills the screen.
  c->SetReferenceResolution({1920, 1080});
  c->SetMatchWidthOrHeight(0.5f);
  c->SetSortingOrder(sortingOrder);
  return o;
}

// Leaves the image's colour alone, so a tint set before or after this call stays in force.
void MenuBuilder::Dress(ui::Image& img, const char* sprite, float scale) {
  img.SetSprite(eng::LoadSprite(sprite));
  img.SetType(ui::ImageType::Sliced);
  img.SetSliceScale(scale);
}

ui::Image* MenuBuilder::Panel(std::string name, Object* parent, Vec2 pos, Vec2 size, eng::Color color) {
  Object* o = ui::CreateUIObject(std::move(name), parent, pos, size);
  ui::Image* img = o->Add<ui::Image>();
  // The two window colours get the drawn window frame, which carries its own colours.
  if (color == kPanel || color == kOpaque) {
    Dress(*img, color == kOpaque ? "UI/Frame/Window" : "UI/Frame/WindowClear");
    // White leaves the frame's colours untinted. The match is exact: a slightly different colour
    // gets a plain fill and no frame.
    color = eng::Color::White();
  }
  img->SetColor(color);
  return img;
}

ui::Image* MenuBuilder::FullPanel(std::string name, Object* parent, eng::Color color) {
  // The zero size is only a placeholder; SetStretch below fits the page to its parent.
  ui::Image* img = Panel(std::move(name), parent, {0, 0}, {0, 0}, color);
  if (color.a >= 1.f) {
    // An opaque page gets the drawn backdrop: its mid grey doubled is the page's own colour.
    img->SetSprite(eng::LoadSprite("UI/Frame/Backdrop"));
    // A channel of 0.1 becomes 0.2, and half of that is 0.1 again. The clamp limits this to
    // channels up to 0.5; brighter ones all come out at 0.5.
    img->SetColor(
        {std::min(1.f, color.r * 2.f), std::min(1.f, color.g * 2.f), std::min(1.f, color.b * 2.f), 1.f});
  }
  ui::RectOf(img->object()).SetStretch();
  return img;
}

ui::Text* MenuBuilder::Label(std::string name, Object* parent, std::string text, Vec2 pos, Vec2 size,
                             float fontSize, eng::TextAnchor alignment) {
  Object* o = ui::CreateUIObject(std::move(name), parent, pos, size);
  ui::Text* t = o->Add<ui::Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetAlignment(alignment);
  t->SetRaycastTarget(false);  // labels never take the pointer from what they sit on
  return t;
}

ui::Button* MenuBuilder::Button(std::string name, Object* parent, std::string caption, Vec2 pos, Vec2 size,
                                eng::Color color) {
  ui::Image* bg = Panel(std::move(name), parent, pos, size, color);
  // Comes after Panel so that the button sprite replaces whatever Panel has set.
  Dress(*bg, "UI/Frame/Button");  // tinted by the button's colour
  Object& o = bg->object();
  ui::Button* b = o.Add<ui::Button>();
  b->SetTargetGraphic(bg);
  // CaptionOf looks the caption up by the name "Text", so the two must stay in step.
  ui::Text* t = Label("Text", &o, std::move(caption), {0, 0}, size, 40.f);
  ui::RectOf(t->object()).SetStretch();
  return b;
}

ui::Toggle* MenuBuilder::Toggle(std::string name, Object* parent, std::string caption, Vec2 pos,
                                float captionWidth) {
  constexpr float kBox = 64.f;
  // Box, a gap of 20, then the caption. With a caption width of 300 the row is 384 wide: the box
  // is centred at -160 and covers -192 to -128, and the label is centred at 42 and covers -108 to
  // 192.
  const float width = kBox + 20.f + captionWidth;
  // The whole row takes the pointer, caption included.
  ui::Image* row = Panel(std::move(name), parent, pos, {width, kBox + 16.f}, eng::Color::Clear());
  Object& o = row->object();
  ui::Image* box = Panel("Background", &o, {-width * 0.5f + kBox * 0.5f, 0}, {kBox, kBox}, kLight);
  Dress(*box, "UI/Frame/Button", 4.f);
  ui::Image* check = Panel("Checkmark", &box->object(), {0, 0}, {kBox - 16.f, kBox - 16.f}, kAccent);
  check->SetSprite(eng::LoadSprite("UI/Frame/Check"));
  // The mark lies over the box and leaves the pointer to what is below it.
  check->SetRaycastTarget(false);
  Label("Label", &o, std::move(caption), {(kBox + 20.f) * 0.5f, 0}, {captionWidth, kBox}, 40.f,
        eng::TextAnchor::MiddleLeft);
  ui::Toggle* t = o.Add<ui::Toggle>();
  t->SetTargetGraphic(box);
  t->SetGraphic(check);
  return t;
}

ui::Slider* MenuBuilder::Slider(std::string name, Object* parent, Vec2 pos, Vec2 size, float minValue,
                                float maxValue, bool wholeNumbers) {
  // White shows the track sprite in its own colours.
  ui::Image* track = Panel(std::move(name), parent, pos, size, eng::Color::White());
  Dress(*track, "UI/Bar/Back", 4.f);
  Object& o = track->object();

  ui::Image* fillArea = Panel("Fill Area", &o, {0, 0}, {0, 0}, eng::Color::Clear());
  // This area only frames the fill. It is transparent and ignores the pointer, so presses go to
  // the track.
  fillArea->SetRaycastTarget(false);
  ui::RectOf(fillArea->object()).SetStretch();
  ui::Image* fill = Panel("Fill", &fillArea->object(), {0, 0}, {0, 0}, kButton);
  fill->SetSprite(eng::LoadSprite("UI/Bar/Fill"));
  fill->SetRaycastTarget(false);
  ui::RectOf(fill->object()).SetStretch();

  ui::Image* handleArea = Panel("Handle Slide Area", &o, {0, 0}, {0, 0}, eng::Color::Clear());
  handleArea->SetRaycastTarget(false);
  ui::RectOf(handleArea->object()).SetStretch();
  ui::Image* handle = Panel("Handle", &handleArea->object(), {0, 0}, {40, size.y + 24.f}, kLight);
  Dress(*handle, "UI/Frame/Button", 4.f);
  ui::RectTransform& hr = ui::RectOf(handle->object());
  hr.SetSizeDelta({40, 24});  // anchored top and bottom: 12 px past the track on each side

  ui::Slider* s = o.Add<ui::Slider>();
  s->SetTargetGraphic(handle);
  s->SetFillRect(&ui::RectOf(fill->object()));
  s->SetHandleRect(&hr);
  s->SetMinValue(minValue);
  s->SetMaxValue(maxValue);
  s->SetWholeNumbers(wholeNumbers);
  // The start value comes last, when the rects, range and whole-number mode are in place, and it
  // raises no change event while the menu is being built.
  s->SetValueWithoutNotify(minValue);
  return s;
}

// Works for objects made by Button. A toggle's caption is named "Label", so a toggle gives null,
// as does a "Text" child without a text component.
ui::Text* MenuBuilder::CaptionOf(Object& o) {
  Object* c = o.FindChild("Text");
  return c ? c->Get<ui::Text>() : nullptr;
}
