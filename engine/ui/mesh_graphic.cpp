/*
 * Stores a caller's vertices, colours and triangle indices and copies them into the graphic's mesh
 * at the next rebuild, multiplied by color(). Indices go in without an offset, which relies on the
 * helper being empty when the fill starts.
 */
#include "engine/ui/mesh_graphic.h"

#include "engine/core/log.h"

namespace eng::ui {

void MeshGraphic::SetMesh(std::vector<Vec2> positions, std::vector<Color> colors, std::vector<int> indices) {
  if (indices.size() % 3 != 0)
    Log::WarningOnce("meshgraphic:indices", "MeshGraphic: index count is not a multiple of 3");
  positions_ = std::move(positions);
  colors_ = std::move(colors);
  indices_ = std::move(indices);
  SetVerticesDirty();
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) {
  Color base = color();
  for (size_t i = 0; i < positions_.size(); ++i) {
    // Vertices beyond the end of the colour list count as white and so show color() itself.
    Color c = i < colors_.size() ? colors_[i] : Color::White();
    vh.AddVert(Vec3(positions_[i], 0),
               Color32::FromColor({c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a}), {0, 0});
  }
  int n = static_cast<int>(positions_.size());
  // One or two leftover indices at the end are ignored.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    vh.AddTriangle(a, b, c);
  }
}

}  // namespace eng::ui
