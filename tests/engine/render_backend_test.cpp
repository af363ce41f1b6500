// The window's SDL_Renderer back end draws the same frame as the software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl_renderer_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless.h"

namespace {

// Renders one scene through two back ends and compares pixels, then checks that texture edits
// reach a target that has already drawn. The scene is built once in the headless runtime, and
// RenderNow draws it into whichever target the render system currently holds. SDL draws into a
// plain memory surface, so the tests read its bytes directly without a window. That surface must
// outlive the renderer, and the renderer must outlive the last frame drawn through it.
class RenderBackendTest : public test::Headless {};

TEST_F(RenderBackendTest, SdlRendererMatchesTheSoftwareRenderer) {
  auto& rs = rt->GetService<eng::RenderSystem>();
  eng::Object* cam = eng::CreateObject("Camera");
  cam->transform().SetPosition(eng::Vec3(0, 0, -10));
  cam->Add<eng::Camera>()->SetOrthographicSize(2.f);  // 16 pixels per unit on 64 x 64
  // Two-colour sprite (left red, right half-transparent blue) in each material, and a UI panel.
  auto tex = std::make_shared<eng::Texture2D>(16, 8);
  tex->SetFilterMode(eng::FilterMode::Point);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      tex->SetPixel(x, y, x < 8 ? eng::Color(1, 0, 0, 1) : eng::Color(0, 0, 1, 0.5f));
  // At 8 pixels per unit the sprite is 2 x 1 units, so 32 x 16 on the target. Centred at x = -1 it
  // covers columns 0 to 31, with the two colours meeting at column 16.
  auto sprite = eng::Sprite::Create(tex, eng::Rect(0, 0, 16, 8), {0.5f, 0.5f}, 8.f);
  const eng::Material mats[] = {eng::Material::Default(), eng::Material::White(), eng::Material::Invert()};
  for (int i = 0; i < 3; ++i) {
    eng::Object* o = eng::CreateObject("S");
    // World y of 1.2, 0 and -1.2 puts the centres near rows 12.8, 32 and 51.2 from the top, so the
    // 16-row sprites don't overlap and each material can be sampled alone.
    o->transform().SetPosition(eng::Vec3(-1.f, 1.2f - 1.2f * i, 0));
    auto* sr = o->Add<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetMaterial(mats[i]);
    sr->SetFlipX(i == 2);
  }
  eng::Object* canvas = eng::CreateObject("Canvas");
  canvas->Add<eng::ui::Canvas>()->SetScaleMode(eng::ui::CanvasScaleMode::ConstantPixelSize);
  auto* panel = eng::ui::CreateUIObject("Panel", canvas, {20, 0}, {16, 40})->Add<eng::ui::Image>();
  panel->SetColor(eng::Color(0, 1, 0, 0.5f));

  rs.UseSoftwareRenderer(64, 64);
  rs.RenderNow();
  std::vector<eng::Color32> soft;
  // Copied out before UseTarget replaces the software target.
  ASSERT_TRUE(rs.target()->ReadPixels(soft));

  // RGBA32 means bytes in R, G, B, A order on any endianness, which lets the checks below index
  // p[0] to p[2] directly.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  rs.UseTarget(std::make_unique<eng::SdlRendererTarget>(renderer));
  rs.RenderNow();
  rs.DisableRendering();

  int differ = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Rows are stepped by pitch, which is in bytes and may include padding, while the software
      // copy is packed 64 to a row.
      const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + 4 * x;
      const eng::Color32& s = soft[static_cast<size_t>(y) * 64 + x];
      // Alpha is left out; a colour channel may be off by 3 for blending and rounding.
      bool same = std::abs(p[0] - s.r) <= 3 && std::abs(p[1] - s.g) <= 3 && std::abs(p[2] - s.b) <= 3;
      differ += !same;
    }
  // Edges and texel boundaries may round differently (SDL maps texels its own way); the insides agree.
  EXPECT_LT(differ, 64 * 64 / 25);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + 4 * x;
    return eng::Color32(p[0], p[1], p[2]);
  };
  // These exact checks sit well inside opaque red texels, so they also catch both back ends being
  // wrong in the same way.
  EXPECT_EQ(at(12, 12), eng::Color32(255, 0, 0));      // Default, left texel
  EXPECT_EQ(at(12, 32), eng::Color32(255, 255, 255));  // White
  EXPECT_EQ(at(20, 51), eng::Color32(0, 255, 255));    // Invert, flipped: the red texel is now on the right
  // Rendering is already disabled here, and the surface goes last because the renderer draws into
  // it.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A texture redrawn after it was drawn shows its new pixels in the next frame, in every material
// copy SDL already holds of it.
TEST_F(RenderBackendTest, SdlRendererShowsATextureRedrawnAfterItWasDrawn) {
  auto& rs = rt->GetService<eng::RenderSystem>();
  eng::Object* cam = eng::CreateObject("Camera");
  cam->transform().SetPosition(eng::Vec3(0, 0, -10));
  cam->Add<eng::Camera>()->SetOrthographicSize(2.f);  // 16 pixels per unit on 64 x 64
  auto fill = [](eng::Texture2D& t, eng::Color c) {
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, c);
    t.Apply();
  };
  auto tex = std::make_shared<eng::Texture2D>(8, 8);
  tex->SetFilterMode(eng::FilterMode::Point);
  fill(*tex, eng::Color(1, 0, 0, 1));
  auto sprite = eng::Sprite::Create(tex, eng::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8.f);
  // Both objects share one sprite and texture but differ in material, so a single edit has to show
  // up in the plain and the inverted drawing.
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = eng::CreateObject("S");
    o->transform().SetPosition(eng::Vec3(i == 0 ? -1.f : 1.f, 0, 0));
    auto* sr = o->Add<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    if (i == 1) sr->SetMaterial(eng::Material::Invert());
  }

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  rs.UseTarget(std::make_unique<eng::SdlRendererTarget>(renderer));
  auto at = [&](int x) {
    // Row 32 crosses both 16-pixel sprites; their centres are at columns 16 and 48.
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + 32 * surface->pitch + 4 * x;
    return eng::Color32(p[0], p[1], p[2]);
  };
  // This first frame makes the target draw the red texture before it changes; without it the
  // second frame would prove nothing about stale copies.
  rs.RenderNow();
  EXPECT_EQ(at(16), eng::Color32(255, 0, 0));
  EXPECT_EQ(at(48), eng::Color32(0, 255, 255));
  fill(*tex, eng::Color(0, 0, 1, 1));
  rs.RenderNow();
  EXPECT_EQ(at(16), eng::Color32(0, 0, 255));
  // Blue (0, 0, 255) inverted is yellow; a stale inverted copy would still give cyan.
  EXPECT_EQ(at(48), eng::Color32(255, 255, 0));
  rs.DisableRendering();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
