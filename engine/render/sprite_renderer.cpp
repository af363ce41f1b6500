/*
 * Places a sprite's rectangle in the world and queues it as one textured quad. Corners is the
 * shared step: it takes the size and pivot, applies flips and then the world matrix, and both the
 * bounds query and the drawing build on its four points.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"

namespace eng {

void SpriteRenderer::SetSprite(std::string_view path) {
  sprite_ = path.empty() ? nullptr : LoadSprite(path);
}

Vec2 SpriteRenderer::size() const {
  if (hasSize_) return size_;
  return sprite_ ? sprite_->size() : Vec2(0, 0);
}

// Needs a non-null sprite_, which both callers check first. The order is bottom left, bottom
// right, top right, top left, and Draw pairs texture coordinates by the same index.
void SpriteRenderer::Corners(Vec3 (&out)[4]) const {
  Vec2 sz = size();
  Vec2 pv = sprite_->pivot();
  float x0 = -pv.x * sz.x, x1 = (1.f - pv.x) * sz.x;
  float y0 = -pv.y * sz.y, y1 = (1.f - pv.y) * sz.y;
  // Flips mirror about the pivot.
  if (flipX_) x0 = -x0, x1 = -x1;
  if (flipY_) y0 = -y0, y1 = -y1;
  glm::mat4 m = transform().worldMatrix();
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * glm::vec4(local[i], 0.f, 1.f));
}

// Without a sprite the box collapses to the object's position.
void SpriteRenderer::GetBounds(Vec2& min, Vec2& max) const {
  Vec3 p = transform().position();
  min = max = Vec2(p);
  if (!sprite_) return;
  Vec3 c[4];
  Corners(c);
  min = max = Vec2(c[0]);
  for (const Vec3& v : c) {
    min = glm::min(min, Vec2(v));
    max = glm::max(max, Vec2(v));
  }
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite_ || color_.a * materialColor().a <= 0.f) return;
  Vec3 c[4];
  Corners(c);
  Vec2 mn = Vec2(c[0]), mx = mn;
  for (const Vec3& v : c) {
    mn = glm::min(mn, Vec2(v));
    mx = glm::max(mx, Vec2(v));
  }
  // Testing the box of the transformed corners keeps rotated sprites from being culled too early.
  if (!ctx.view.Overlaps(mn, mx)) return;
  Vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
  // A flip mirrored the corners' positions; their texture coordinates stay with them.
  Color tint = Tint(color_);
  DrawVertex v[4] = {{ctx.view.ToPixels(c[0]), {uv0.x, uv0.y}, tint},
                     {ctx.view.ToPixels(c[1]), {uv1.x, uv0.y}, tint},
                     {ctx.view.ToPixels(c[2]), {uv1.x, uv1.y}, tint},
                     {ctx.view.ToPixels(c[3]), {uv0.x, uv1.y}, tint}};
  ctx.list.AddQuad(sprite_->texture(), material().kind(), ctx.clip, v);
}

}  // namespace eng
