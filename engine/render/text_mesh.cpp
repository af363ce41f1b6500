/*
 * Keeps a rasterised picture of the text and draws it as a quad around the anchor. The picture is
 * redone only when the text, style or rounded resolution differs from the cached copies.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng {

// A density of 50.1 rounds to 50.0, and nothing goes below 1. The old texture and the spares are
// handed back for reuse.
const TextImage& TextMesh::Image(float ppu) {
  // Quarter steps in size keep zooming cameras from redrawing the text every frame.
  float q = std::max(1.f, std::round(ppu * 4.f) / 4.f);
  if (q != cachedPpu_ || text_ != cachedText_ || !(style_ == cachedStyle_)) {
    image_ = RasterizeText(text_, style_, q, 0.f, image_.texture, spareTextures_);
    cachedPpu_ = q;
    cachedText_ = text_;
    cachedStyle_ = style_;
  }
  return image_;
}

// The argument matters only before the first rasterisation; later calls keep the cached density to
// avoid a redraw.
Vec2 TextMesh::Measure(float ppu) {
  return Image(cachedPpu_ > 0.f ? cachedPpu_ : ppu).size;
}

void TextMesh::Draw(DrawContext& ctx) {
  if (text_.empty()) return;
  Vec3 ls = transform().lossyScale();
  // The larger axis decides, so stretched text stays sharp.
  float scale = std::max(std::fabs(ls.x), std::fabs(ls.y));
  const TextImage& img = Image(ctx.view.pixelsPerUnit * (scale > 0.f ? scale : 1.f));
  if (!img.texture) return;
  Vec2 f = AnchorFraction(anchor_);
  float x0 = -f.x * img.size.x, y0 = -f.y * img.size.y;
  float x1 = x0 + img.size.x, y1 = y0 + img.size.y;
  glm::mat4 m = transform().worldMatrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color tint = Tint(Color::White());
  DrawVertex v[4];
  Vec2 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 4; ++i) {
    Vec3 w = Vec3(m * glm::vec4(local[i], 0.f, 1.f));
    mn = glm::min(mn, Vec2(w));
    mx = glm::max(mx, Vec2(w));
    v[i] = {ctx.view.ToPixels(w), uv[i], tint};
  }
  if (!ctx.view.Overlaps(mn, mx)) return;
  ctx.list.AddQuad(img.texture, material().kind(), ctx.clip, v);
}

}  // namespace eng
