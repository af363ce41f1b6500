/*
 * Positions are computed from the number of active children alone, so hiding one closes its gap at
 * the next pass.
 */
#include "shell/menus/ui_grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/rect_transform.h"

void UiGridLayout::Arrange() {
  std::vector<eng::Object*> cells;
  for (eng::Object* c : object().children())
    if (c->IsActiveSelf() && !c->IsDestroyPending()) cells.push_back(c);
  if (cells.empty()) return;
  const int cols = std::max(1, columns);
  // Rounds up: 7 cells in 3 columns need 3 rows.
  const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
  const eng::Vec2 step = cellSize + spacing;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // A short last row is centred by its own count; the single seventh cell sits at x 0.
    const int inRow = std::min(cols, static_cast<int>(cells.size()) - row * cols);
    eng::Vec2 p{(static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * step.x,
                (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y};
    eng::ui::RectTransform& r = eng::ui::RectOf(*cells[i]);
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetSizeDelta(cellSize);
    // This runs every LateUpdate, so an unchanged position is not written again.
    if (r.anchoredPosition() != p) r.SetAnchoredPosition(p);
  }
}
