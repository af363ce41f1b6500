#pragma once
// The story list's scroll view: a snapping list whose items are stage ids, with one selected
// item shared by all cards. A click on a card selects it and scrolls to it; a drag that snaps
// selects the card it snapped to. Both end in the selection callback.
#include <functional>
#include <vector>

#include "engine/ui/scroll_list.h"

class StageScrollView : public eng::ui::ScrollList {
 public:
  static constexpr float kScrollSeconds = 0.35f;

  // Shared by every card of the list.
  struct Context {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
  };

  Context context;
  std::vector<int> items;                       // the stage id of each list position
  std::function<void(int)> onSelectionChanged;  // the selection callback

  void OnCreate() override;
  void UpdateContents(std::vector<int> newItems);
  void SelectCell(int index);
  void UpdateSelection(int index);
  void SelectNextCell() { SelectCell(context.SelectedIndex + 1); }
  void SelectPrevCell() { SelectCell(context.SelectedIndex - 1); }
  // Every card shows its item again.
  void RefreshCells();
};
