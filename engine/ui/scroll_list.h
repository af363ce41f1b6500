#pragma once
// A snapping list of cells laid out vertically or horizontally. The scroll position is in cells:
// position p puts cell p at the list's centre. Dragging scrolls it; releasing snaps to the nearest
// cell; ScrollTo animates with an easing curve in unscaled time. Each cell's ScrollCell hears its
// index once and its place in the view (0 at one end, 1 at the other, 0.5 in the middle) on every move.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/easing.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

enum class ScrollDirection { Vertical, Horizontal };

class ScrollCell : public Component {
 public:
  int Index() const { return index_; }
  // The item this cell shows changed (set once when the list is filled).
  virtual void UpdateContent(int index) { (void)index; }
  // The cell's place in the view: 0..1 across the list, 0.5 at the centre.
  virtual void UpdatePosition(float position) { (void)position; }

 private:
  friend class ScrollList;
  int index_ = -1;
};

class ScrollList : public Component, public IPointerHandler, public IDragHandler {
 public:
  Event<float> onValueChanged;    // the scroll position, whenever it moves
  Event<int> onSelectionChanged;  // the cell a release snapped to

  ScrollDirection direction() const { return direction_; }
  void SetDirection(ScrollDirection d) {
    direction_ = d;
    Refresh();
  }
  // Distance between neighbouring cells' centres, in the list's units.
  float cellSpacing() const { return spacing_; }
  void SetCellSpacing(float s) {
    spacing_ = s > 0.f ? s : 1.f;
    Refresh();
  }
  // Places cells along the axis; off when the cells move themselves from UpdatePosition.
  void SetLayoutCells(bool on) {
    layoutCells_ = on;
    Refresh();
  }
  // Cells beyond the view by more than one cell are deactivated.
  void SetHideOutside(bool on) { hideOutside_ = on; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool draggable() const { return draggable_; }
  void SetDraggable(bool on) { draggable_ = on; }
  void SetSnap(bool on, float seconds = 0.3f, Ease ease = Ease::CubicOut) {
    snap_ = on;
    snapSeconds_ = seconds;
    snapEase_ = ease;
  }

  // Cells from a template, one per item, made under this object.
  void SetCellTemplate(Template t) { template_ = std::move(t); }
  void SetItemCount(int n);
  // Uses the children that carry a ScrollCell as the cells, in order.
  void UseChildrenAsCells();
  int itemCount() const { return static_cast<int>(cells_.size()); }
  ScrollCell* GetCell(int index) const;

  float position() const { return position_; }
  void JumpTo(float position);
  void ScrollTo(float position, float seconds, Ease ease = Ease::CubicOut);
  bool IsScrolling() const { return animating_; }
  bool IsDragging() const { return dragging_; }
  // The nearest cell to the current position (wrapped when looping).
  int NearestIndex() const;

  void Update() override;
  void OnBeginDrag(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnEndDrag(const PointerData& d) override;

 private:
  void SetPosition(float p);
  void Refresh();
  float ViewLength() const;
  float Limit(float p) const;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  float spacing_ = 100.f;
  bool layoutCells_ = true, hideOutside_ = true, loop_ = false, draggable_ = true;
  bool snap_ = true;
  float snapSeconds_ = 0.3f;
  Ease snapEase_ = Ease::CubicOut;
  Template template_;
  std::vector<Ref<ScrollCell>> cells_;
  float position_ = 0.f;
  bool animating_ = false, dragging_ = false;
  float from_ = 0.f, to_ = 0.f, elapsed_ = 0.f, duration_ = 0.f;
  Ease ease_ = Ease::CubicOut;
};

}  // namespace eng::ui
