#include "shell/stage/digit_sprites.h"

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace {
// 3 x 5 glyphs, top row first, one bit per pixel (bit 2 is the left column).
constexpr unsigned char kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int kCell = 4;  // texels per font pixel
constexpr int kW = 3 * kCell + 2, kH = 5 * kCell + 2;
}  // namespace

std::array<eng::SpritePtr, 10> DigitSprites::Make(eng::Color color) {
  std::array<eng::SpritePtr, 10> out{};
  const eng::Color shadow{0.f, 0.f, 0.f, 0.85f};
  for (int d = 0; d < 10; ++d) {
    auto tex = std::make_shared<eng::Texture2D>(kW, kH);
    tex->SetFilterMode(eng::FilterMode::Point);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) tex->SetPixel(x, y, eng::Color(0, 0, 0, 0));
    // Texture rows run bottom-up; the outline is the glyph grown by one texel.
    for (int pass = 0; pass < 2; ++pass)
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
          if (!(kGlyphs[d][row] & (4 >> col))) continue;
          for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
              int px = 1 + col * kCell + x, py = kH - 2 - row * kCell - y;
              if (pass == 0) {
                for (int oy = -1; oy <= 1; ++oy)
                  for (int ox = -1; ox <= 1; ++ox) tex->SetPixel(px + ox, py + oy, shadow);
              } else {
                tex->SetPixel(px, py, color);
              }
            }
        }
    tex->SetName("Digit" + std::to_string(d));
    out[d] = eng::Sprite::Create(tex, eng::Rect(0, 0, kW, kH), {0.5f, 0.5f}, 16.f);
  }
  return out;
}
