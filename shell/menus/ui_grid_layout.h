#pragma once
// Places the active children of its object in rows of a fixed number of cells, left to right and
// top to bottom, centred on the object.
#include "engine/core/engine.h"

class UiGridLayout : public eng::Component {
 public:
  eng::Vec2 cellSize{400, 100};
  eng::Vec2 spacing{20, 20};
  int columns = 3;

  void LateUpdate() override { Arrange(); }
  void Arrange();
};
