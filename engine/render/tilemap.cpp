/*
 * Stores tiles in one dense row-major grid that grows to take in the cells being set, and draws a
 * quad for each filled cell in view. A cell holds 0 when empty, else a one-based index into the
 * list of distinct sprites. Setting a tile first makes the grid cover the cell, then finds or adds
 * the sprite, then writes its index. A running count of filled cells lets drawing stop early on an
 * empty map.
 */
#include "engine/render/tilemap.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {

uint16_t Tilemap::Cell(int x, int y) const {
  // Widened to 64 bits because the difference of two distant int coordinates can overflow int.
  const int64_t cx = int64_t{x} - x0_, cy = int64_t{y} - y0_;
  if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return 0;
  return cells_[static_cast<size_t>(cy * width_ + cx)];
}

// Returns false with the grid untouched when the cell cannot be added; on success the origin, the
// size and the cell storage may all have changed.
bool Tilemap::Cover(int x, int y) {
  if (width_ > 0 && x >= x0_ && y >= y0_ && int64_t{x} < int64_t{x0_} + width_ &&
      int64_t{y} < int64_t{y0_} + height_)
    return true;
  // The box that holds the old grid and the new cell. Growing by the old size as well keeps a
  // grid filled cell by cell from being copied once per cell.
  int64_t lx = x, ly = y, hx = int64_t{x} + 1, hy = int64_t{y} + 1;
  if (width_ > 0) {
    lx = std::min<int64_t>(lx, x0_);
    ly = std::min<int64_t>(ly, y0_);
    hx = std::max<int64_t>(hx, int64_t{x0_} + width_);
    hy = std::max<int64_t>(hy, int64_t{y0_} + height_);
  }
  if ((hx - lx) * (hy - ly) > kMaxCells) {
    Log::WarningOnce("tilemap:size",
                     "Tilemap: a tile at (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") would make the grid larger than " + std::to_string(kMaxCells) +
                         " cells; left out",
                     &object());
    return false;
  }
  if (width_ > 0) {
    const int64_t sx = width_, sy = height_;
    auto grow = [](int64_t& lo, int64_t& hi, int64_t oldLo, int64_t oldHi, int64_t by) {
      // Extends only a side that had to move, by at least the old size: columns 0 to 7 asked for
      // column 8 need an end of 9 and get 16. The clamps keep coordinates within int; the high end
      // is exclusive, hence INT_MAX + 1.
      if (lo < oldLo) lo = std::max<int64_t>(INT_MIN, std::min(lo, oldLo - by));
      if (hi > oldHi) hi = std::min<int64_t>(int64_t{INT_MAX} + 1, std::max(hi, oldHi + by));
    };
    int64_t gx0 = lx, gx1 = hx, gy0 = ly, gy1 = hy;
    grow(gx0, gx1, x0_, int64_t{x0_} + width_, sx);
    grow(gy0, gy1, y0_, int64_t{y0_} + height_, sy);
    // The spare room is optional: if it would pass the limit, the exact box is used.
    if ((gx1 - gx0) * (gy1 - gy0) <= kMaxCells) lx = gx0, hx = gx1, ly = gy0, hy = gy1;
  }
  const int64_t w = hx - lx, h = hy - ly;
  std::vector<uint16_t> cells(static_cast<size_t>(w * h), 0);
  // The row width may differ, so each old row is copied separately, shifted by the distance
  // between the origins. This has to happen before x0_, y0_ and the sizes are overwritten.
  for (int64_t r = 0; r < height_; ++r)
    std::copy_n(cells_.begin() + r * width_, width_, cells.begin() + ((y0_ - ly + r) * w + (x0_ - lx)));
  cells_ = std::move(cells);
  x0_ = static_cast<int>(lx);
  y0_ = static_cast<int>(ly);
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  return true;
}

void Tilemap::SetTile(int x, int y, SpritePtr sprite) {
  if (!sprite) {
    // Also catches cells outside the grid, so erasing never grows it and the index below is valid.
    if (Cell(x, y) == 0) return;
    cells_[static_cast<size_t>((int64_t{y} - y0_) * width_ + (int64_t{x} - x0_))] = 0;
    --count_;
    return;
  }
  if (!Cover(x, y)) return;
  auto it = std::find(sprites_.begin(), sprites_.end(), sprite);
  if (it == sprites_.end()) {
    if (sprites_.size() >= kMaxSprites) {
      Log::WarningOnce(
          "tilemap:sprites",
          "Tilemap: more than " + std::to_string(kMaxSprites) + " distinct sprites; the rest are left out",
          &object());
      return;
    }
    sprites_.push_back(std::move(sprite));
    it = sprites_.end() - 1;
  }
  // Shifted by one because 0 means empty: the first sprite is stored as 1.
  const auto index = static_cast<uint16_t>(it - sprites_.begin() + 1);
  uint16_t& c = cells_[static_cast<size_t>((int64_t{y} - y0_) * width_ + (int64_t{x} - x0_))];
  // Replacing an existing tile leaves the count unchanged.
  count_ += c == 0;
  c = index;
}

void Tilemap::SetTile(int x, int y, std::string_view path) {
  SetTile(x, y, path.empty() ? nullptr : LoadSprite(path));
}

SpritePtr Tilemap::GetTile(int x, int y) const {
  const uint16_t c = Cell(x, y);
  return c == 0 ? nullptr : sprites_[c - 1];
}

void Tilemap::ClearAllTiles() {
  // Cells refer to sprites by position, so both lists are emptied together. With a zero width, the
  // next Cover starts a new grid at its own cell.
  cells_.clear();
  sprites_.clear();
  x0_ = y0_ = width_ = height_ = 0;
  count_ = 0;
}

Vec3 Tilemap::GetCellCenterWorld(int x, int y) const {
  return transform().TransformPoint({(x + 0.5f) * cellSize_.x, (y + 0.5f) * cellSize_.y, 0.f});
}

void Tilemap::Draw(DrawContext& ctx) {
  Color tint = Tint(color_);
  if (tint.a <= 0.f || count_ == 0) return;
  glm::mat4 m = transform().worldMatrix();
  for (int r = 0; r < height_; ++r) {
    const uint16_t* row = cells_.data() + static_cast<size_t>(r) * static_cast<size_t>(width_);
    for (int i = 0; i < width_; ++i) {
      if (row[i] == 0) continue;
      const Sprite& sprite = *sprites_[row[i] - 1];
      float x0 = static_cast<float>(int64_t{x0_} + i) * cellSize_.x;
      float y0 = static_cast<float>(int64_t{y0_} + r) * cellSize_.y;
      const Vec2 local[4] = {
          {x0, y0}, {x0 + cellSize_.x, y0}, {x0 + cellSize_.x, y0 + cellSize_.y}, {x0, y0 + cellSize_.y}};
      Vec3 w[4];
      // Starts inverted so the first corner sets both bounds. All four corners are needed because
      // a rotated map can put the extremes at any of them.
      Vec2 mn(1e30f), mx(-1e30f);
      for (int k = 0; k < 4; ++k) {
        w[k] = Vec3(m * glm::vec4(local[k], 0.f, 1.f));
        mn = glm::min(mn, Vec2(w[k]));
        mx = glm::max(mx, Vec2(w[k]));
      }
      if (!ctx.view.Overlaps(mn, mx)) continue;
      Vec2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
      DrawVertex v[4] = {{ctx.view.ToPixels(w[0]), {uv0.x, uv0.y}, tint},
                         {ctx.view.ToPixels(w[1]), {uv1.x, uv0.y}, tint},
                         {ctx.view.ToPixels(w[2]), {uv1.x, uv1.y}, tint},
                         {ctx.view.ToPixels(w[3]), {uv0.x, uv1.y}, tint}};
      ctx.list.AddQuad(sprite.texture(), material().kind(), ctx.clip, v);
    }
  }
}

}  // namespace eng
