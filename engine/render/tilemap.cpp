#include "engine/render/tilemap.h"

#include "engine/core/object.h"

namespace eng {

void Tilemap::SetTile(int x, int y, SpritePtr sprite) {
  if (sprite)
    tiles_[{y, x}] = std::move(sprite);
  else
    tiles_.erase({y, x});
}

void Tilemap::SetTile(int x, int y, std::string_view path) {
  SetTile(x, y, path.empty() ? nullptr : LoadSprite(path));
}

SpritePtr Tilemap::GetTile(int x, int y) const {
  auto it = tiles_.find({y, x});
  return it == tiles_.end() ? nullptr : it->second;
}

Vec3 Tilemap::GetCellCenterWorld(int x, int y) const {
  return transform().TransformPoint({(x + 0.5f) * cellSize_.x, (y + 0.5f) * cellSize_.y, 0.f});
}

void Tilemap::Draw(DrawContext& ctx) {
  Color tint = Tint(color_);
  if (tint.a <= 0.f || tiles_.empty()) return;
  glm::mat4 m = transform().worldMatrix();
  for (const auto& [cell, sprite] : tiles_) {
    float x0 = cell.second * cellSize_.x, y0 = cell.first * cellSize_.y;
    const Vec2 local[4] = {
        {x0, y0}, {x0 + cellSize_.x, y0}, {x0 + cellSize_.x, y0 + cellSize_.y}, {x0, y0 + cellSize_.y}};
    Vec3 w[4];
    Vec2 mn(1e30f), mx(-1e30f);
    for (int i = 0; i < 4; ++i) {
      w[i] = Vec3(m * glm::vec4(local[i], 0.f, 1.f));
      mn = glm::min(mn, Vec2(w[i]));
      mx = glm::max(mx, Vec2(w[i]));
    }
    if (!ctx.view.Overlaps(mn, mx)) continue;
    Vec2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    DrawVertex v[4] = {{ctx.view.ToPixels(w[0]), {uv0.x, uv0.y}, tint},
                       {ctx.view.ToPixels(w[1]), {uv1.x, uv0.y}, tint},
                       {ctx.view.ToPixels(w[2]), {uv1.x, uv1.y}, tint},
                       {ctx.view.ToPixels(w[3]), {uv0.x, uv1.y}, tint}};
    ctx.list.AddQuad(sprite->texture(), material().kind(), ctx.clip, v);
  }
}

}  // namespace eng
