#pragma once
// A graphic drawn from a given mesh: vertices (local units, the pivot is the origin) with colours
// and triangles by index. Subclasses may build their own mesh in OnPopulateMesh instead.
#include <vector>

#include "engine/ui/graphic.h"

namespace eng::ui {

class MeshGraphic : public Graphic {
 public:
  // Colours multiply color(); indices out of range are dropped.
  void SetMesh(std::vector<Vec2> positions, std::vector<Color> colors, std::vector<int> indices);
  const std::vector<Vec2>& positions() const { return positions_; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::vector<Vec2> positions_;
  std::vector<Color> colors_;
  std::vector<int> indices_;
};

// Marks a rectangle that clips the graphics below it.
class RectMask2D : public Component {};

}  // namespace eng::ui
