// UI: text, pointer routing per finger, sliders, the snapping scroll list and mesh graphics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless.h"

namespace {

using eng::Color;
using eng::Color32;
using eng::Vec2;
namespace ui = eng::ui;

// A 200 x 100 screen with a canvas whose units are pixels (origin at the screen centre).
class UiTest : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    rs().SetScreenSize(200, 100);
    canvasObj = eng::CreateObject("Canvas");
    canvas = canvasObj->Add<ui::Canvas>();
    canvas->SetScaleMode(ui::CanvasScaleMode::ConstantPixelSize);
  }
  eng::RenderSystem& rs() { return rt->GetService<eng::RenderSystem>(); }
  ui::UISystem& uis() { return rt->GetService<ui::UISystem>(); }
  // Screen point from canvas units around the centre.
  static Vec2 At(float x, float y) { return {100 + x, 50 + y}; }

  ui::Image* MakeImage(const std::string& name, Vec2 pos, Vec2 size, eng::Object* parent = nullptr) {
    eng::Object* o = ui::CreateUIObject(name, parent ? parent : canvasObj, pos, size);
    return o->Add<ui::Image>();
  }
  // Records enter/exit/down/up/click of an object as "name:event:pointer".
  void Record(eng::Object* o) {
    auto* t = o->Add<ui::EventTrigger>();
    std::string n = o->name();
    auto add = [&](eng::Event<const ui::PointerData&>& ev, std::string what) {
      ev.Join([this, n, what](const ui::PointerData& d) {
        log.push_back(n + ":" + what + ":" + std::to_string(d.pointerId));
      });
    };
    add(t->onPointerEnter, "enter");
    add(t->onPointerExit, "exit");
    add(t->onPointerDown, "down");
    add(t->onPointerUp, "up");
    add(t->onPointerClick, "click");
  }
  eng::Object* canvasObj = nullptr;
  ui::Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(UiTest, RichTextTagsSplitTheTextIntoRuns) {
  auto runs = eng::ParseRichText("a<size=30>b</size><color=#FF000080>c</color><color=red>d</color><bad>", 14,
                                 Color::White());
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_FLOAT_EQ(runs[1].size, 30.f);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_EQ(runs[2].color, Color(1, 0, 0, 128 / 255.f));
  EXPECT_FLOAT_EQ(runs[2].size, 14.f);
  EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[4].text, "<bad>");  // unknown tags stay as written
  EXPECT_EQ(runs[4].color, Color::White());
  // A closing tag without an opening one is text too.
  EXPECT_EQ(eng::ParseRichText("x</color>", 14, Color::White())[0].text, "x</color>");
}

TEST_F(UiTest, TextRendersChineseAndJapaneseGlyphsAndColourTags) {
  ASSERT_TRUE(eng::TextFontAvailable());
  rs().UseSoftwareRenderer(200, 100);
  auto* text = ui::CreateUIObject("Text", canvasObj, {0, 0}, {200, 100})->Add<ui::Text>();
  text->SetFontSize(40);
  text->SetAlignment(eng::TextAnchor::MiddleCenter);
  auto lit = [&](int x0, int x1) {
    std::vector<bool> mask;
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = x0; x < x1; ++x) {
        Color32 p = rs().ReadPixel(x, y);
        bool on = p.r + p.g + p.b > 300;
        mask.push_back(on);
        n += on;
      }
    return std::make_pair(n, mask);
  };
  std::vector<std::vector<bool>> masks;
  for (const char* s : {"精", "神", "ス"}) {
    text->SetText(s);
    rt->StepFrames(1);
    auto [n, mask] = lit(0, 200);
    EXPECT_GT(n, 60) << s;
    masks.push_back(mask);
  }
  // Real glyphs, not one missing-glyph box for all.
  EXPECT_NE(masks[0], masks[1]);
  EXPECT_NE(masks[1], masks[2]);

  text->SetText("<color=#00FF00>精</color><color=red>神</color>");
  rt->StepFrames(1);
  int green = 0, red = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      Color32 p = rs().ReadPixel(x, y);
      if (p.g > 200 && p.r < 60) green += x < 100;
      if (p.r > 200 && p.g < 60) red += x >= 100;
    }
  EXPECT_GT(green, 30);
  EXPECT_GT(red, 30);
}

TEST_F(UiTest, SlidingAFingerExitsOneButtonAndEntersTheNext) {
  auto* a = MakeImage("A", {-50, 0}, {60, 60});
  auto* b = MakeImage("B", {50, 0}, {60, 60});
  Record(&a->object());
  Record(&b->object());
  uis().PointerDown(1, At(-50, 0));
  uis().PointerMove(1, At(-40, 5));  // still on A: nothing new
  uis().PointerMove(1, At(50, 0));
  uis().PointerUp(1, At(50, 0));
  // The press ends on A (where it began, so no click); lifting the finger leaves B.
  EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "A:exit:1", "B:enter:1", "A:up:1", "B:exit:1"}));
}

TEST_F(UiTest, TwoFingersHoldTwoButtonsAtOnce) {
  auto* a = MakeImage("A", {-50, 0}, {60, 60});
  auto* b = MakeImage("B", {50, 0}, {60, 60});
  Record(&a->object());
  Record(&b->object());
  uis().PointerDown(1, At(-50, 0));
  uis().PointerDown(2, At(50, 0));
  uis().PointerUp(1, At(-50, 0));
  uis().PointerMove(2, At(55, 0));
  EXPECT_EQ(log, (Log{"A:enter:1", "A:down:1", "B:enter:2", "B:down:2", "A:up:1", "A:click:1", "A:exit:1"}));
  EXPECT_TRUE(uis().IsPointerOverUI(2));
  EXPECT_FALSE(uis().IsPointerOverUI(1));
}

TEST_F(UiTest, TopmostElementTakesThePointerAndClicksNeedUpOnTheSameButton) {
  auto* under = MakeImage("Under", {0, 0}, {100, 60});
  auto* over = MakeImage("Over", {20, 0}, {40, 40});  // drawn later: on top
  auto* button = over->object().Add<ui::Button>();
  int clicks = 0;
  button->onClick.Join([&] { ++clicks; });
  Record(&under->object());
  EXPECT_EQ(uis().Raycast(At(20, 0)), &over->object());
  EXPECT_EQ(uis().Raycast(At(-30, 0)), &under->object());
  uis().Click(At(20, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());  // the image below saw nothing
  uis().PointerDown(0, At(20, 0));
  uis().PointerUp(0, At(-30, 0));  // released elsewhere
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  uis().Click(At(20, 0));
  EXPECT_EQ(clicks, 1);
  // A graphic that does not take pointers lets them through.
  over->SetRaycastTarget(false);
  EXPECT_EQ(uis().Raycast(At(20, 0)), &under->object());
}

TEST_F(UiTest, ScriptedInputPointersReachTheUiNextFrame) {
  auto* img = MakeImage("Pad", {0, 0}, {60, 60});
  Record(&img->object());
  eng::Input::PointerDown(2, At(0, 0));
  EXPECT_TRUE(log.empty());
  rt->StepFrames(1);
  eng::Input::PointerUp(2, At(0, 0));
  rt->StepFrames(1);
  EXPECT_EQ(log, (Log{"Pad:enter:2", "Pad:down:2", "Pad:up:2", "Pad:click:2", "Pad:exit:2"}));
}

TEST_F(UiTest, MouseKeepsHoveringAfterRelease) {
  auto* a = MakeImage("A", {0, 0}, {60, 60});
  Record(&a->object());
  uis().PointerMove(0, At(0, 0));
  uis().Click(At(0, 0));
  uis().PointerMove(0, At(90, 40));
  EXPECT_EQ(log, (Log{"A:enter:0", "A:down:0", "A:up:0", "A:click:0", "A:exit:0"}));
}

TEST_F(UiTest, SliderFollowsPressAndDrag) {
  auto* bg = MakeImage("Slider", {0, 0}, {200, 20});
  auto* slider = bg->object().Add<ui::Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.Join([&](float v) { seen.push_back(v); });
  auto* fill = MakeImage("Fill", {0, 0}, {0, 0}, &bg->object());
  slider->SetFillRect(&fill->rectTransform());
  uis().PointerDown(1, At(-50, 0));  // a quarter along
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
  uis().PointerMove(1, At(0, 30));  // dragging off the slider still drags
  EXPECT_NEAR(slider->value(), 5.f, 1e-4f);
  uis().PointerMove(1, At(300, 0));
  uis().PointerUp(1, At(300, 0));
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(fill->rectTransform().anchorMax().x, 1.f);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
}

class Cell : public ui::ScrollCell {
 public:
  float place = -1;
  void UpdatePosition(float p) override { place = p; }
};

TEST_F(UiTest, ScrollListEasesToItsTargetAndSnapsOnRelease) {
  auto* view = MakeImage("List", {0, 0}, {200, 100});
  auto* list = view->object().Add<ui::ScrollList>();
  list->SetDirection(ui::ScrollDirection::Horizontal);
  list->SetCellSpacing(50);
  list->SetHideOutside(false);
  eng::Templates::Register("Test/ScrollCell", [](eng::Object& root, const nlohmann::json&) {
    ui::RectOf(root).SetSizeDelta({40, 40});
    root.Add<Cell>();
  });
  list->SetCellTemplate(eng::Resources::LoadTemplate("Test/ScrollCell"));
  list->SetItemCount(6);
  ASSERT_EQ(list->itemCount(), 6);
  auto* cell2 = static_cast<Cell*>(list->GetCell(2));

  list->ScrollTo(4, 1.f, ui::Ease::CubicOut);
  rt->StepSeconds(0.5f);
  EXPECT_NEAR(list->position(), 4.f * (1.f - 0.125f), 0.02f);  // cubic ease-out half way
  rt->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(list->position(), 4.f);
  EXPECT_FALSE(list->IsScrolling());
  EXPECT_NEAR(cell2->place, 0.5f - 2 * 0.25f, 1e-4f);  // two cells left of the centre
  EXPECT_FLOAT_EQ(ui::RectOf(cell2->object()).anchoredPosition().x, -100.f);

  // Drag 1.3 cells to the right (back towards the start), release, and it settles on cell 3.
  int selected = -1;
  list->onSelectionChanged.Join([&](int i) { selected = i; });
  uis().Drag(1, At(-60, 0), At(5, 0), 5);
  EXPECT_NEAR(list->position(), 4.f - 65.f / 50.f, 1e-3f);
  EXPECT_EQ(selected, 3);
  rt->StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(list->position(), 3.f);
}

// Each layout fits the canvas to the screen and settings of that moment, whatever came before.
TEST_F(UiTest, CanvasRefitsWhenTheScreenOrItsScalingChanges) {
  ui::Image* img = MakeImage("img", {10, 0}, {20, 20});
  canvas->SetScaleMode(ui::CanvasScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({200, 100});
  struct Step {
    const char* what;
    int w, h;
    float match;
    bool constant;
    float want;
  };
  const Step steps[] = {{"reference size", 200, 100, 0.f, false, 1.f},
                        {"same again", 200, 100, 0.f, false, 1.f},
                        {"screen doubled", 400, 200, 0.f, false, 2.f},
                        {"wide screen, match width", 400, 100, 0.f, false, 2.f},
                        {"wide screen, match height", 400, 100, 1.f, false, 1.f},
                        {"constant pixel size", 400, 100, 1.f, true, 3.f},
                        {"back to scaling", 400, 100, 1.f, false, 1.f}};
  canvas->SetScaleFactor(3.f);
  for (const Step& s : steps) {
    rs().SetScreenSize(s.w, s.h);
    canvas->SetMatchWidthOrHeight(s.match);
    canvas->SetScaleMode(s.constant ? ui::CanvasScaleMode::ConstantPixelSize
                                    : ui::CanvasScaleMode::ScaleWithScreenSize);
    uis().Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.want) << s.what;
    eng::Vec3 c[4];
    img->rectTransform().GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, s.w * 0.5f) << s.what;  // its left edge is on the centre line
    EXPECT_FLOAT_EQ(c[2].y, s.h * 0.5f + 10.f * s.want) << s.what;
  }
}

TEST_F(UiTest, MeshGraphicDrawsItsTriangles) {
  rs().UseSoftwareRenderer(200, 100);
  auto* o = ui::CreateUIObject("Mesh", canvasObj, {0, 0}, {100, 100});
  auto* mesh = o->Add<ui::MeshGraphic>();
  mesh->SetMesh({{-40, -40}, {40, -40}, {0, 40}}, {Color::Red(), Color::Red(), Color::Red()}, {0, 1, 2});
  rt->StepFrames(1);
  auto px = [&](float x, float y) {
    return rs().ReadPixel(static_cast<int>(At(x, y).x), static_cast<int>(At(x, y).y));
  };
  EXPECT_EQ(px(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(px(0, -35), Color32(255, 0, 0, 255));
  EXPECT_EQ(px(-35, 35), Color32(0, 0, 0, 255));  // outside the triangle
  EXPECT_EQ(mesh->mesh().currentVertCount(), 3);
  mesh->SetColor(Color(0, 0, 1, 1));  // the graphic colour multiplies the vertex colours
  rt->StepFrames(1);
  EXPECT_EQ(px(0, 0), Color32(0, 0, 0, 255));
}

TEST_F(UiTest, FilledImagesShowTheirAmount) {
  rs().UseSoftwareRenderer(200, 100);
  auto* img = MakeImage("Bar", {0, 0}, {100, 40});
  img->SetFillMethod(ui::FillMethod::Horizontal);
  img->SetFillAmount(0.3f);
  rt->StepFrames(1);
  EXPECT_EQ(rs().ReadPixel(static_cast<int>(At(-45, 0).x), 50).r, 255);
  EXPECT_EQ(rs().ReadPixel(static_cast<int>(At(-15, 0).x), 50).r, 0);
  img->SetFillMethod(
      ui::FillMethod::Radial360);  // from the bottom, clockwise: a quarter covers the lower left
  img->SetFillAmount(0.25f);
  rt->StepFrames(1);
  EXPECT_EQ(rs().ReadPixel(static_cast<int>(At(-30, -10).x), static_cast<int>(At(-30, -10).y)).r, 255);
  EXPECT_EQ(rs().ReadPixel(static_cast<int>(At(30, -10).x), static_cast<int>(At(30, -10).y)).r, 0);
  EXPECT_EQ(rs().ReadPixel(static_cast<int>(At(-30, 10).x), static_cast<int>(At(-30, 10).y)).r, 0);
}

// A 6 x 2 picture: two red columns, two blue, two green; a border of two pixels left and right.
eng::SpritePtr StripedFrame() {
  auto tex = std::make_shared<eng::Texture2D>(6, 2);
  tex->SetFilterMode(eng::FilterMode::Point);
  const Color cols[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) tex->SetPixel(x, y, cols[x / 2]);
  auto s = eng::Sprite::Create(tex, eng::Rect(0, 0, 6, 2));
  s->SetBorder({2, 0, 2, 0});
  return s;
}

TEST_F(UiTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  rs().UseSoftwareRenderer(200, 100);
  auto* img = MakeImage("Frame", {0, 0}, {100, 40});
  img->SetSprite(StripedFrame());
  img->SetType(ui::ImageType::Sliced);
  img->SetSliceScale(5.f);  // a border of 10 canvas units on each side
  auto colourAt = [&](float x) {
    Color32 c = rs().ReadPixel(static_cast<int>(At(x, 0).x), 50);
    return c.r ? 'r' : c.g ? 'g' : c.b ? 'b' : '-';
  };
  rt->StepFrames(1);
  EXPECT_EQ(std::string() + colourAt(-49) + colourAt(-41) + colourAt(-39) + colourAt(39) + colourAt(41) +
                colourAt(49),
            "rrbbgg");
  img->SetFillCenter(false);
  rt->StepFrames(1);
  EXPECT_EQ(std::string() + colourAt(-41) + colourAt(0) + colourAt(41), "r-g");
  // Narrower than both borders: they share the width, nothing of the middle is left.
  eng::ui::RectOf(img->object()).SetSizeDelta({10, 40});
  img->SetFillCenter(true);
  rt->StepFrames(1);
  EXPECT_EQ(std::string() + colourAt(-4) + colourAt(-1) + colourAt(0) + colourAt(4), "rrgg");
}

// Pixel lettering is drawn on whole multiples of the font's 16 px grid with hard edges; the regular
// font at the same size is smoothed (so the count below tells the two apart).
TEST_F(UiTest, PixelFontTextHasHardEdgesOnItsGrid) {
  if (!eng::PixelFontAvailable()) GTEST_SKIP() << "no pixel font installed";
  auto partlyCovered = [](const eng::TextImage& img) {
    int n = 0;
    for (const Color32& c : img.texture->pixels32()) n += c.a > 0 && c.a < 255;
    return n;
  };
  eng::TextStyle style;
  style.fontSize = 20.f;  // 20 px asks for 16, the nearest whole grid
  style.pixelFont = true;
  eng::TextImage pixel = eng::RasterizeText("Hp 42", style, 1.f);
  ASSERT_TRUE(pixel.texture);
  EXPECT_EQ(partlyCovered(pixel), 0);
  style.fontSize = 28.f;  // rounds up to two grids
  EXPECT_GT(eng::RasterizeText("Hp 42", style, 1.f).size.y, 1.8f * pixel.size.y);
  style.pixelFont = false;
  style.fontSize = 20.f;
  EXPECT_GT(partlyCovered(eng::RasterizeText("Hp 42", style, 1.f)), 0);
}

}  // namespace
