#pragma once
// A grid of tiles by sprite, drawn at the object's transform. Each tile fills its cell.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class Tilemap : public Renderer {
 public:
  // The grid covers the box around every tile set; a tile that would make it larger is refused
  // (logged), as is a sprite past the distinct ones a map can name.
  static constexpr int64_t kMaxCells = int64_t{1} << 22;
  static constexpr size_t kMaxSprites = 4096;

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s) { cellSize_ = s; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  using Renderer::SetMaterial;
  void SetMaterial(std::string_view name) { SetMaterial(Material::Load(name)); }

  // Cell (x, y) covers [x, x + 1) x [y, y + 1) cells from the object's origin.
  void SetTile(int x, int y, SpritePtr sprite);
  // By sprite resource path; an empty path removes the tile.
  void SetTile(int x, int y, std::string_view spritePath);
  SpritePtr GetTile(int x, int y) const;
  bool HasTile(int x, int y) const { return Cell(x, y) != 0; }
  void ClearAllTiles();
  size_t tileCount() const { return count_; }
  // The centre of a cell in world space.
  Vec3 GetCellCenterWorld(int x, int y) const;

  void Draw(DrawContext& ctx) override;

 private:
  // 0 for an empty cell or one outside the grid, else the sprite's index plus one.
  uint16_t Cell(int x, int y) const;
  // Grows the grid to hold (x, y); false when that would pass kMaxCells.
  bool Cover(int x, int y);

  Vec2 cellSize_{1, 1};
  Color color_ = Color::White();
  // Rows bottom to top, each left to right: the drawing order.
  std::vector<uint16_t> cells_;
  int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
  std::vector<SpritePtr> sprites_;  // each distinct sprite once, in first-use order
  size_t count_ = 0;
};

// The name the rest of the engine and the game use for the drawing side of a tile map.
using TilemapRenderer = Tilemap;

}  // namespace eng
