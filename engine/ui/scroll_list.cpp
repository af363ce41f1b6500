/*
 * Scrolls a row or column of cells by a fractional index, position_, which names the cell at the
 * middle of the view. SetItemCount or UseChildrenAsCells fills the cell list first. Drags, jumps
 * and timed scrolls then go through SetPosition, which limits the value, places the cells in
 * Refresh and raises onValueChanged. ScrollTo just sets up a scroll that Update advances in
 * unscaled time, and a released drag uses it to snap.
 */
#include "engine/ui/scroll_list.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// Replaces the existing cells rather than reusing them. If an instantiation fails, the list ends
// with fewer than n cells.
void ScrollList::SetItemCount(int n) {
  if (template_.IsEmpty()) {
    Log::Warning("ScrollList: no cell template set", &object());
    return;
  }
  for (auto& c : cells_)
    if (ScrollCell* cell = c.get()) eng::Destroy(&cell->object());
  cells_.clear();
  for (int i = 0; i < n; ++i) {
    Object* o = eng::Instantiate(template_, &object());
    if (!o) break;
    ScrollCell* cell = o->GetInChildren<ScrollCell>(true);
    if (!cell) {
      Log::WarningOnce("scrolllist:cell", "ScrollList: the cell template has no ScrollCell", &object());
      cell = o->Add<ScrollCell>();
    }
    RectOf(*o);
    cells_.push_back(cell);
  }
  // Runs once the list is complete, so UpdateContent can already look up other cells, and its own
  // index is set.
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    cells_[static_cast<size_t>(i)]->index_ = i;
    cells_[static_cast<size_t>(i)]->UpdateContent(i);
  }
  // Pulls the position back into a shorter list, for example from 7 to 2 with three cells and no
  // loop. Assigned directly, so onValueChanged is not raised.
  position_ = Limit(position_);
  Refresh();
}

void ScrollList::UseChildrenAsCells() {
  cells_.clear();
  // Children without a ScrollCell are skipped, so an index counts cells, not children.
  for (Object* c : object().children())
    if (ScrollCell* cell = c->GetInChildren<ScrollCell>(true)) cells_.push_back(cell);
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    cells_[static_cast<size_t>(i)]->index_ = i;
    cells_[static_cast<size_t>(i)]->UpdateContent(i);
  }
  position_ = Limit(position_);
  Refresh();
}

ScrollCell* ScrollList::GetCell(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return cells_[static_cast<size_t>(index)].get();
}

float ScrollList::ViewLength() const {
  Vec2 s = RectOf(object()).rect().size();
  float l = direction_ == ScrollDirection::Vertical ? s.y : s.x;
  // An empty rectangle falls back to one cell's spacing, because Refresh divides by this length.
  return l > 0.f ? l : spacing_;
}

float ScrollList::Limit(float p) const {
  int n = itemCount();
  if (n == 0) return 0.f;
  if (loop_) return Repeat(p, static_cast<float>(n));
  return Clamp(p, 0.f, static_cast<float>(n - 1));
}

int ScrollList::NearestIndex() const {
  int n = itemCount();
  if (n == 0) return -1;
  int i = RoundToInt(position_);
  // Rounding can reach n: with five cells, 4.6 rounds to 5 and wraps to 0.
  if (loop_) return ((i % n) + n) % n;
  return Clamp(i, 0, n - 1);
}

void ScrollList::SetPosition(float p) {
  p = Limit(p);
  bool moved = p != position_;
  position_ = p;
  // Cells are placed before the event, so listeners see the new layout.
  Refresh();
  if (moved) onValueChanged.Raise(p);
}

void ScrollList::JumpTo(float p) {
  // A scroll still running would overwrite the jump at its next Update.
  animating_ = false;
  SetPosition(p);
}

void ScrollList::ScrollTo(float p, float seconds, Ease ease) {
  if (seconds <= 0.f) {
    JumpTo(p);
    return;
  }
  from_ = position_;
  to_ = p;
  if (loop_ && itemCount() > 0) {  // the short way round
    float n = static_cast<float>(itemCount());
    // Treats the loop as a circle of 360 degrees: with ten cells, 9 to 1 is 324 to 36 degrees, a
    // turn of +72 or two cells, so to_ becomes 11 and later wraps to 1.
    to_ = from_ + DeltaAngle(from_ * 360.f / n, p * 360.f / n) * n / 360.f;
  }
  elapsed_ = 0.f;
  duration_ = seconds;
  ease_ = ease;
  animating_ = true;
}

void ScrollList::Update() {
  if (!animating_) return;
  elapsed_ += Time::unscaledDeltaTime();
  // A frame that reaches the end up to float rounding of the summed frame times ends the scroll.
  float t = elapsed_ + 1e-5f >= duration_ ? 1.f : elapsed_ / duration_;
  float p = t >= 1.f ? to_ : from_ + (to_ - from_) * Evaluate(ease_, t);
  // Cleared before SetPosition, so a listener that starts another scroll from onValueChanged keeps
  // it.
  if (t >= 1.f) animating_ = false;
  // The loop's short way may leave the range for a moment; Limit wraps it back.
  SetPosition(p);
}

void ScrollList::Refresh() {
  int n = itemCount();
  if (n == 0) return;
  float view = ViewLength();
  float interval = spacing_ / view;  // view fractions per cell
  for (int i = 0; i < n; ++i) {
    ScrollCell* cell = cells_[static_cast<size_t>(i)].get();
    if (!cell) continue;
    float d = static_cast<float>(i) - position_;
    // Picks the copy nearest the middle: with five cells at position 4.5, cell 0 has d = -4.5,
    // which becomes 0.5, just after the middle.
    if (loop_) d = Repeat(d + n * 0.5f, static_cast<float>(n)) - n * 0.5f;
    float place = d * interval + 0.5f;
    Object& o = cell->object();
    // The ScrollCell may sit deeper in its cell, so climb to the list's direct child, which is
    // what gets hidden and moved.
    Object* root = &o;
    while (root->parent() && root->parent() != &object()) root = root->parent();
    if (hideOutside_) {
      // Leaves a margin of one cell at both ends: with view 400 and spacing 100, places from -0.25
      // to 1.25 stay active. Hidden cells get no UpdatePosition.
      bool show = place >= -interval && place <= 1.f + interval;
      if (root->IsActiveSelf() != show) root->SetActive(show);
      if (!show) continue;
    }
    if (layoutCells_) {
      RectTransform& r = RectOf(*root);
      Vec2 at = direction_ == ScrollDirection::Vertical ? Vec2(0.f, -d * spacing_) : Vec2(d * spacing_, 0.f);
      r.SetAnchoredPosition(at);
    }
    cell->UpdatePosition(place);
  }
}

void ScrollList::OnBeginDrag(const PointerData&) {
  if (!draggable_ || !IsActiveAndEnabled()) return;
  animating_ = false;
  dragging_ = true;
}

void ScrollList::OnDrag(const PointerData& d) {
  if (!dragging_) return;
  glm::mat4 m = transform().worldMatrix();
  float unit = glm::length(Vec3(m[0]));  // screen pixels per list unit
  if (unit <= 0.f) return;
  // The signs make cells follow the pointer: at scale 2 and spacing 100, dragging 50 pixels up is
  // 25 units and advances the position by 0.25.
  float delta = direction_ == ScrollDirection::Vertical ? d.delta.y / unit : -d.delta.x / unit;
  float p = position_ + delta / spacing_;
  if (!loop_) p = Clamp(p, 0.f, static_cast<float>(std::max(0, itemCount() - 1)));
  SetPosition(p);
}

void ScrollList::OnEndDrag(const PointerData&) {
  if (!dragging_) return;
  dragging_ = false;
  if (!snap_ || itemCount() == 0) return;
  int target = NearestIndex();
  float goal = static_cast<float>(RoundToInt(position_));
  ScrollTo(loop_ ? static_cast<float>(target) : goal, snapSeconds_, snapEase_);
  // Raised at release, while the snap may still be running, and also when the nearest cell is the
  // same as before the drag.
  onSelectionChanged.Raise(target);
}

}  // namespace eng::ui
