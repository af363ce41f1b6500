// Software renderer output: a small fixed scene must look like the committed picture, and edges
// shared by quads or by a quad's two triangles are drawn exactly once.
// SB_UPDATE_GOLDEN=1 writes the picture instead of comparing (then look at it before committing).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_raster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/golden.h"
#include "tests/support/headless.h"

namespace {

using eng::Color;
using eng::Color32;
namespace ui = eng::ui;

constexpr int kWidth = 320, kHeight = 180;

// A horizontal ramp with a darker top row, so fills, flips and filtering all show.
eng::SpritePtr Ramp(int w, int h, Color from, Color to, eng::FilterMode filter) {
  auto tex = std::make_shared<eng::Texture2D>(w, h);
  tex->SetFilterMode(filter);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float t = w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0.f;
      Color c(eng::Lerp(from.r, to.r, t), eng::Lerp(from.g, to.g, t), eng::Lerp(from.b, to.b, t), 1.f);
      if (y == h - 1) c = Color(c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1.f);
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return eng::Sprite::Create(tex, eng::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f},
                             static_cast<float>(h));
}

class RenderGoldenTest : public test::Headless {
 protected:
  eng::RenderSystem& rs() { return rt->GetService<eng::RenderSystem>(); }

  void BuildSmallScene() {
    eng::Object* camObj = eng::CreateObject("Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition(eng::Vec3(0, 0, -10));
    auto* cam = camObj->Add<eng::Camera>();
    cam->SetOrthographicSize(2.f);  // 45 pixels per unit, 7.1 x 4 units
    cam->SetBackgroundColor(Color(0.15f, 0.2f, 0.3f, 1.f));

    auto sprite = [](const char* name, eng::Vec3 pos) {
      eng::Object* o = eng::CreateObject(name);
      o->transform().SetPosition(pos);
      return o->Add<eng::SpriteRenderer>();
    };
    sprite("Placeholder", {-2.2f, 0.3f, 0})->SetSprite("Sprites/Test/GoldenPlaceholder");
    auto* white = sprite("White", {0.f, 0.3f, 0});
    white->SetSprite(
        Ramp(8, 4, Color(0.2f, 0.8f, 0.2f, 1), Color(0.9f, 0.1f, 0.1f, 1), eng::FilterMode::Point));
    white->SetSize({1.6f, 0.8f});
    white->SetMaterial("White");
    white->SetMaterialColor(Color(1.f, 0.85f, 0.3f, 1.f));
    auto* invert = sprite("Invert", {2.2f, 0.3f, 0});
    invert->SetSprite(
        Ramp(4, 2, Color(0.1f, 0.3f, 0.9f, 1), Color(0.95f, 0.95f, 0.2f, 1), eng::FilterMode::Bilinear));
    invert->SetSize({1.6f, 1.2f});
    invert->SetMaterial("Invert");
    invert->SetFlipX(true);
    invert->transform().SetLocalEulerAngles(eng::Vec3(0, 0, 15));

    eng::Object* canvasObj = eng::CreateObject("Canvas");
    auto* canvas = canvasObj->Add<ui::Canvas>();
    canvas->SetReferenceResolution({kWidth, kHeight});
    auto* bar = ui::CreateUIObject("Bar", canvasObj, {0, -52}, {200, 16})->Add<ui::Image>();
    bar->SetSprite(Ramp(16, 2, Color(1, 0.2f, 0.2f, 1), Color(0.2f, 1, 0.3f, 1), eng::FilterMode::Bilinear));
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* text = ui::CreateUIObject("Label", canvasObj, {0, 66}, {300, 40})->Add<ui::Text>();
    text->SetText("精神 Test");
    text->SetFontSize(26);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetColor(Color(1, 0.95f, 0.6f, 1));
    text->SetOutlineWidth(1.5f);
  }
};

TEST_F(RenderGoldenTest, SmallSceneMatchesTheCommittedPicture) {
  ASSERT_TRUE(eng::TextFontAvailable());
  rs().UseSoftwareRenderer(kWidth, kHeight);
  BuildSmallScene();
  rt->StepFrames(1);
  test::ExpectFrameLooksLike(rs(), {"small_scene.png", kWidth, kHeight, 100, true});
}

// Half-transparent white over black reads 128 where drawn once, 191 where drawn twice, 0 in a gap.
TEST_F(RenderGoldenTest, SharedEdgesAreDrawnExactlyOnce) {
  rs().UseSoftwareRenderer(64, 64);
  eng::Object* camObj = eng::CreateObject("Camera");
  camObj->transform().SetPosition(eng::Vec3(0, 0, -10));
  auto* cam = camObj->Add<eng::Camera>();
  cam->SetOrthographicSize(1.f);  // 32 pixels per unit
  cam->SetBackgroundColor(Color::Black());
  auto tex = std::make_shared<eng::Texture2D>(4, 4, Color32(255, 255, 255, 255));
  auto white = eng::Sprite::Create(tex, eng::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 8.f);  // half a unit
  auto add = [&](eng::Vec3 pos, float rotZ, bool flipX, bool flipY) {
    eng::Object* o = eng::CreateObject("Tile");
    o->transform().SetPosition(pos);
    o->transform().SetLocalEulerAngles({0, 0, rotZ});
    auto* sr = o->Add<eng::SpriteRenderer>();
    sr->SetSprite(white);
    sr->SetColor(Color(1, 1, 1, 0.5f));
    sr->SetFlipX(flipX);
    sr->SetFlipY(flipY);
    return o;
  };
  // A 4 x 4 grid of 16-pixel tiles whose edges all fall on pixel centres (0.5, 16.5 ... 64.5 from
  // the target's top-left corner), some flipped or turned (mirrored corner order).
  std::vector<eng::Object*> tiles;
  const float left = 0.5f / 32.f - 0.75f, top = 0.75f - 0.5f / 32.f;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      tiles.push_back(
          add({left + 0.5f * i, top - 0.5f * j, 0}, (i + j) % 3 == 0 ? 180.f : 0.f, i % 2 == 1, j % 2 == 1));
  rt->StepFrames(1);
  int wrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) wrong += std::abs(rs().ReadPixel(x, y).r - 128) > 1;
  EXPECT_EQ(wrong, 0);

  // A turned quad goes through its two triangles: nothing twice along the diagonal, no gap near it.
  for (eng::Object* t : tiles) t->SetActive(false);
  add({0, 0, 0}, 30.f, false, false)->transform().SetLocalScale({3, 3, 1});
  rt->StepFrames(1);
  int twice = 0, gaps = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int r = rs().ReadPixel(x, y).r;
      twice += r > 129;
      gaps += std::abs(x - 32) < 12 && std::abs(y - 32) < 12 && r < 127;
    }
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(gaps, 0);
}

}  // namespace
