/*
 * Clicks and snaps both end in UpdateSelection, which stores the index, refreshes the cards and
 * then calls the selection callback. Its early return means a snap onto the item already selected
 * causes no second callback.
 */
#include "shell/menus/stage_scroll_view.h"

void StageScrollView::OnCreate() {
  context.OnCellClicked = [this](int i) { SelectCell(i); };
  // Cells hear their place through the list itself; a snap selects.
  eng::ui::ScrollList::onSelectionChanged.Join(this, [this](int i) { UpdateSelection(i); });
}

void StageScrollView::UpdateContents(std::vector<int> newItems) {
  items = std::move(newItems);
  SetItemCount(static_cast<int>(items.size()));
}

void StageScrollView::SelectCell(int index) {
  // Stepping past either end arrives here as -1 or items.size() and is dropped.
  if (index < 0 || index >= static_cast<int>(items.size()) || index == context.SelectedIndex) return;
  UpdateSelection(index);
  ScrollTo(static_cast<float>(index), kScrollSeconds, eng::ui::Ease::CubicOut);
}

void StageScrollView::UpdateSelection(int index) {
  if (index == context.SelectedIndex) return;
  // Must be stored before the refresh, because cards read SelectedIndex while they redraw.
  context.SelectedIndex = index;
  RefreshCells();
  if (onSelectionChanged) onSelectionChanged(index);
}

void StageScrollView::RefreshCells() {
  for (int i = 0; i < itemCount(); ++i)
    if (eng::ui::ScrollCell* c = GetCell(i)) c->UpdateContent(i);
}
