// Software renderer: materials, placeholders, camera viewports and run-time textures.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/tilemap.h"
#include "tests/support/headless.h"

namespace {

using eng::Color;
using eng::Color32;

class RenderTest : public test::Headless {
 protected:
  eng::RenderSystem& rs() { return rt->GetService<eng::RenderSystem>(); }
  // A camera showing 2 x 2 world units around the origin on a 64 x 64 screen: 32 pixels per unit.
  eng::Camera* MakeCamera(float ortho = 1.f, Color bg = Color::Black()) {
    eng::Object* o = eng::CreateObject("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(eng::Vec3(0, 0, -10));
    auto* cam = o->Add<eng::Camera>();
    cam->SetOrthographicSize(ortho);
    cam->SetBackgroundColor(bg);
    return cam;
  }
  // A sprite of one flat colour, 1 x 1 world unit.
  static eng::SpritePtr Flat(Color32 c) {
    auto tex = std::make_shared<eng::Texture2D>(4, 4, c);
    tex->SetFilterMode(eng::FilterMode::Point);
    return eng::Sprite::Create(tex, eng::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.f);
  }
  eng::SpriteRenderer* MakeSprite(eng::SpritePtr s, eng::Vec3 pos = {0, 0, 0}) {
    eng::Object* o = eng::CreateObject("Sprite");
    o->transform().SetPosition(pos);
    auto* r = o->Add<eng::SpriteRenderer>();
    r->SetSprite(std::move(s));
    return r;
  }
  static void ExpectNear(Color32 got, Color32 want, int tol = 2) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
  }
};

TEST_F(RenderTest, HeadlessDrawsNothingUntilAskedForTheSoftwareRenderer) {
  MakeCamera();
  rt->StepFrames(1);
  EXPECT_FALSE(rs().renderingEnabled());
  test::TempFolder dir = test::TempDir("shot");
  EXPECT_FALSE(eng::Render::Screenshot(dir / "none.png"));
}

TEST_F(RenderTest, MaterialsTreatTheTexelBeforeTheColour) {
  struct Case {
    eng::Material material;
    Color32 texel;
    Color materialColor;
    Color32 want;  // over a black background
  } cases[] = {
      {eng::Material::Default(), {51, 102, 153, 255}, Color::White(), {51, 102, 153}},
      {eng::Material::White(), {51, 102, 153, 255}, Color::White(), {255, 255, 255}},
      {eng::Material::White(), {51, 102, 153, 128}, Color::White(), {128, 128, 128}},  // alpha kept
      {eng::Material::Invert(), {51, 102, 153, 255}, Color::White(), {204, 153, 102}},
      {eng::Material::Invert(), {51, 102, 153, 255}, Color(0.2f, 0.2f, 0.2f, 1), {41, 31, 20}},
      {eng::Material::Load("Material/White"), {0, 0, 0, 255}, Color::Red(), {255, 0, 0}},
  };
  rs().UseSoftwareRenderer(64, 64);
  MakeCamera();
  auto* sr = MakeSprite(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material.name());
    sr->SetSprite(Flat(c.texel));
    sr->SetMaterial(c.material);
    sr->SetMaterialColor(c.materialColor);
    rt->StepFrames(1);
    ExpectNear(rs().ReadPixel(32, 32), c.want);
    ExpectNear(rs().ReadPixel(2, 2), {0, 0, 0});  // outside the sprite: background
  }
}

TEST_F(RenderTest, FlipMirrorsAboutThePivotAndColourMultiplies) {
  rs().UseSoftwareRenderer(64, 64);
  MakeCamera();
  auto tex = std::make_shared<eng::Texture2D>(2, 1);
  tex->SetFilterMode(eng::FilterMode::Point);
  tex->SetPixel(0, 0, Color::Red());
  tex->SetPixel(1, 0, Color(0, 0, 1, 1));
  auto* sr = MakeSprite(eng::Sprite::Create(tex, eng::Rect(0, 0, 2, 1), {0.5f, 0.5f}, 2.f));
  rt->StepFrames(1);
  ExpectNear(rs().ReadPixel(24, 32), {255, 0, 0});
  ExpectNear(rs().ReadPixel(40, 32), {0, 0, 255});
  sr->SetFlipX(true);
  sr->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  rt->StepFrames(1);
  ExpectNear(rs().ReadPixel(24, 32), {0, 0, 128});
  ExpectNear(rs().ReadPixel(40, 32), {128, 0, 0});
}

TEST_F(RenderTest, MissingSpriteGetsAVisibleLabelledPlaceholder) {
  eng::LogCapture log;
  rs().UseSoftwareRenderer(64, 64);
  MakeCamera(2.f);
  eng::SpritePtr a = eng::LoadSprite("Sprites/Test/NoSuchSprite");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_EQ(a, eng::LoadSprite("Sprites/Test/NoSuchSprite"));  // cached
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  // Colour from the name: another name, another colour (sampled away from the label).
  EXPECT_NE(a->texture()->GetPixel32(24, 6), eng::LoadSprite("Other/Name")->texture()->GetPixel32(24, 6));
  MakeSprite(a);
  rt->StepFrames(1);
  int lit = 0;
  for (int y = 20; y < 44; ++y)
    for (int x = 20; x < 44; ++x) {
      Color32 p = rs().ReadPixel(x, y);
      lit += (p.r + p.g + p.b) > 60;
    }
  EXPECT_GT(lit, 250);
}

TEST_F(RenderTest, CameraViewportRectangleMapsToItsPixels) {
  rs().UseSoftwareRenderer(200, 100);
  eng::Camera* back = MakeCamera(1.f, Color(0, 0, 1, 1));
  back->SetDepth(-1);
  eng::Camera* right = MakeCamera(1.f, Color(1, 0, 0, 1));
  right->SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // top-right quarter
  right->transform().SetPosition(eng::Vec3(10, 0, -10));
  MakeSprite(Flat({0, 255, 0, 255}), {10, 0, 0});
  rt->StepFrames(1);
  ExpectNear(rs().ReadPixel(50, 25), {0, 0, 255});
  ExpectNear(rs().ReadPixel(105, 55), {255, 0, 0});
  ExpectNear(rs().ReadPixel(150, 75), {0, 255, 0});  // the sprite at the right camera's centre
  ExpectNear(rs().ReadPixel(150, 25), {0, 0, 255});  // below the right camera's viewport
  eng::Vec3 s = right->WorldToScreenPoint({10, 0, 0});
  EXPECT_FLOAT_EQ(s.x, 150.f);
  EXPECT_FLOAT_EQ(s.y, 75.f);
  EXPECT_FLOAT_EQ(right->ScreenToWorldPoint(s).x, 10.f);
}

TEST_F(RenderTest, LetterboxRectangleKeepsSixteenByNine) {
  eng::Rect wide = eng::Camera::LetterboxRect(2400, 1080);
  EXPECT_NEAR(wide.x, 0.1f, 1e-5f);
  EXPECT_NEAR(wide.width, 0.8f, 1e-5f);
  eng::Rect tall = eng::Camera::LetterboxRect(1024, 768);
  EXPECT_NEAR(tall.y, 0.125f, 1e-5f);
  EXPECT_NEAR(tall.height, 0.75f, 1e-5f);
}

TEST_F(RenderTest, RuntimeTextureIsSampledBilinearlyAndClamped) {
  auto tex = std::make_shared<eng::Texture2D>(2, 1);
  tex->SetPixel(0, 0, Color::Black());
  tex->SetPixel(1, 0, Color::White());
  tex->Apply();
  EXPECT_NEAR(tex->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
  EXPECT_NEAR(tex->GetPixelBilinear(0.0f, 0.5f).r, 0.f, 1e-3f);  // clamped, not wrapped
  EXPECT_NEAR(tex->GetPixelBilinear(1.0f, 0.5f).r, 1.f, 1e-3f);

  // Stretched over 64 pixels the sprite ramps smoothly from black to white between texel centres.
  rs().UseSoftwareRenderer(64, 64);
  MakeCamera();
  MakeSprite(eng::Sprite::Create(tex, eng::Rect(0, 0, 2, 1), {0.5f, 0.5f}, 1.f))->SetSize({2, 2});
  rt->StepFrames(1);
  EXPECT_NEAR(rs().ReadPixel(2, 32).r, 0, 2);
  EXPECT_NEAR(rs().ReadPixel(32, 32).r, 128, 5);
  EXPECT_NEAR(rs().ReadPixel(24, 32).r, 64, 5);
  EXPECT_NEAR(rs().ReadPixel(61, 32).r, 255, 2);
}

TEST_F(RenderTest, ScreenshotWritesAPng) {
  rs().UseSoftwareRenderer(32, 32);
  MakeCamera();
  rt->StepFrames(1);
  test::TempFolder dir = test::TempDir("shot");
  auto path = dir / "frame.png";
  ASSERT_TRUE(eng::Render::Screenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 50u);
}

TEST_F(RenderTest, WorldTextDrawsWithGradientAndOutline) {
  rs().UseSoftwareRenderer(128, 64);
  MakeCamera(1.f);
  eng::Object* o = eng::CreateObject("Number");
  auto* tm = o->Add<eng::TextMesh>();
  tm->SetText("88");
  tm->SetFontSize(1.6f);
  tm->SetColorGradient(eng::ColorGradient::Vertical(Color(1, 1, 0, 1), Color(1, 0, 0, 1)));
  tm->SetOutlineColor(Color(0, 0, 1, 1));
  tm->SetOutlineWidth(0.06f);
  rt->StepFrames(1);
  int yellowish = 0, reddish = 0, blue = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      Color32 p = rs().ReadPixel(x, y);
      if (p.r > 200 && p.b < 60) {
        yellowish += y > 34 && p.g > 150;
        reddish += y < 30 && p.g < 110;
      }
      blue += p.b > 200 && p.r < 60;
    }
  EXPECT_GT(yellowish, 10);  // upper half leans yellow
  EXPECT_GT(reddish, 10);    // lower half leans red
  EXPECT_GT(blue, 10);       // outline
}

// Tiles set in any order, on both sides of the origin, overwritten and removed: each cell shows
// the last sprite set in it, and empty cells show the background.
TEST_F(RenderTest, TilemapDrawsEachCellItsLastSprite) {
  rs().UseSoftwareRenderer(64, 64);
  MakeCamera(2.f);  // 4 x 4 units, 16 pixels per unit, cells -2..1 on each axis
  const eng::SpritePtr red = Flat({255, 0, 0, 255}), blue = Flat({0, 0, 255, 255}),
                       green = Flat({0, 255, 0, 255});
  auto* map = eng::CreateObject("Tiles")->Add<eng::Tilemap>();
  map->SetTile(1, 1, blue);
  map->SetTile(-2, -2, red);
  map->SetTile(0, -1, green);
  map->SetTile(-1, 0, green);
  map->SetTile(0, -1, red);
  map->SetTile(1, -2, blue);
  map->SetTile(1, -2, eng::SpritePtr());
  EXPECT_EQ(map->tileCount(), 4u);
  EXPECT_EQ(map->GetTile(0, -1), red);
  EXPECT_FALSE(map->HasTile(1, -2));
  EXPECT_FALSE(map->HasTile(5, 5));
  rt->StepFrames(1);
  struct Cell {
    int x, y;
    Color32 want;
  } cells[] = {{1, 1, {0, 0, 255}},  {-2, -2, {255, 0, 0}}, {0, -1, {255, 0, 0}},
               {-1, 0, {0, 255, 0}}, {1, -2, {0, 0, 0}},    {0, 0, {0, 0, 0}}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ExpectNear(rs().ReadPixel(32 + 16 * c.x + 8, 32 + 16 * c.y + 8), c.want);
  }
}

// The grid holds the box around its tiles: one far from the rest is refused with a warning
// instead of growing it without bound; the ends of the int range are cells like any other.
TEST_F(RenderTest, TilemapRefusesATileThatWouldMakeTheGridHuge) {
  const eng::SpritePtr red = Flat({255, 0, 0, 255});
  auto* map = eng::CreateObject("Tiles")->Add<eng::Tilemap>();
  eng::LogCapture log;
  map->SetTile(0, 0, red);
  map->SetTile(2047, 2047, red);  // 2048 x 2048 cells: at the bound
  map->SetTile(2048, 0, red);     // one column more
  map->SetTile(-1000000, 0, red);
  EXPECT_EQ(map->tileCount(), 2u);
  EXPECT_FALSE(map->HasTile(2048, 0));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  map->ClearAllTiles();
  map->SetTile(INT_MAX, INT_MIN, red);
  map->SetTile(INT_MAX - 1, INT_MIN + 1, red);
  EXPECT_EQ(map->GetTile(INT_MAX, INT_MIN), red);
  EXPECT_EQ(map->tileCount(), 2u);
}

}  // namespace
