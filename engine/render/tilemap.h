#pragma once
// A grid of tiles by sprite, drawn at the object's transform. Each tile fills its cell.
#include <map>
#include <string_view>
#include <utility>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class Tilemap : public Renderer {
 public:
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
  bool HasTile(int x, int y) const { return tiles_.count({y, x}) != 0; }
  void ClearAllTiles() { tiles_.clear(); }
  size_t tileCount() const { return tiles_.size(); }
  // The centre of a cell in world space.
  Vec3 GetCellCenterWorld(int x, int y) const;

  void Draw(DrawContext& ctx) override;

 private:
  Vec2 cellSize_{1, 1};
  Color color_ = Color::White();
  std::map<std::pair<int, int>, SpritePtr> tiles_;  // keyed (y, x): rows bottom to top
};

// The name the rest of the engine and the game use for the drawing side of a tile map.
using TilemapRenderer = Tilemap;

}  // namespace eng
