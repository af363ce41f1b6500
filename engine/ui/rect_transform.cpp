/*
 * Converts anchors, pivot, anchored position and size delta into a local position on the
 * transform. Layout stores the parent's rectangle and the reference point, then writes reference
 * plus anchored position. written_ remembers that result, so a later difference from the transform
 * means something moved it directly, and the move is added to the anchored position. Until the
 * first Layout the setters have no reference point to work from, and sizes use the parent
 * rectangle of the last Layout.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng::ui {

Vec2 RectTransform::anchoredPosition() const {
  if (!hasWritten_) return anchored_;
  Vec2 local(transform().localPosition());
  // Includes a direct move that Layout has not yet taken in: anchored 10, written 100 and
  // transform 130 give 40.
  return anchored_ + (local - written_);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchored_ = p;
  anchoredSet_ = true;
  if (hasWritten_) {
    // written_ must change together with the transform, or the next Layout would take this for a
    // direct move and add it again.
    written_ = ref_ + p;
    transform().SetLocalPosition(Vec3(written_, transform().localPosition().z));
  }
}

Vec3 RectTransform::localPosition() const {
  return transform().localPosition();
}

void RectTransform::SetLocalPosition(const Vec3& p) {
  if (hasWritten_) {
    anchored_ = Vec2(p) - ref_;
    written_ = Vec2(p);
  }
  transform().SetLocalPosition(p);
}

// Offsets (10, 10) and (110, 60) with a centred pivot give size delta (100, 50) and anchored
// position (60, 35).
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta_ = max - min;
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  float parent = i == 0 ? parentRect_.width : parentRect_.height;
  // Removes the part the anchors already span: size 500 in a parent 800 wide with anchors 0 and 1
  // stores -300.
  sizeDelta_[i] = size - parent * (anchorMax_[i] - anchorMin_[i]);
}

Rect RectTransform::rect() const {
  Vec2 anchorSpan = (anchorMax_ - anchorMin_) * parentRect_.size();
  Vec2 size = anchorSpan + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vec3 (&out)[4]) const {
  Rect r = rect();
  glm::mat4 m = transform().worldMatrix();
  const Vec2 c[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * glm::vec4(c[i], 0.f, 1.f));
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
  glm::mat4 inv = glm::inverse(transform().worldMatrix());
  return Vec2(inv * glm::vec4(world, 0.f, 1.f));
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
  return rect().Contains(WorldToLocal(p));
}

void RectTransform::Layout(const Rect& parentRect) {
  parentRect_ = parentRect;
  Vec2 amin = parentRect.min() + anchorMin_ * parentRect.size();
  Vec2 amax = parentRect.min() + anchorMax_ * parentRect.size();
  Vec2 ref = amin + (amax - amin) * pivot_;
  Vec3 local = transform().localPosition();
  if (hasWritten_) {
    anchored_ += Vec2(local) - written_;  // the transform was moved directly
  } else if (!anchoredSet_ && (local.x != 0.f || local.y != 0.f)) {
    anchored_ = Vec2(local) - ref;  // placed through its transform before the first layout
  }
  ref_ = ref;
  written_ = ref + anchored_;
  hasWritten_ = true;
  if (local.x != written_.x || local.y != written_.y) transform().SetLocalPosition(Vec3(written_, local.z));
  Vec2 size = rect().size();
  if (size != lastSize_) {
    // lastSize_ starts negative, so the first layout does not count as a size change.
    sizeChanged_ = lastSize_.x >= 0.f;
    lastSize_ = size;
  }
}

// Reading clears the flag, so a change is reported to one caller.
bool RectTransform::ConsumeSizeChanged() {
  bool c = sizeChanged_;
  sizeChanged_ = false;
  return c;
}

RectTransform& RectOf(Object& o) {
  if (auto* r = o.Get<RectTransform>()) return *r;
  return *o.Add<RectTransform>();
}

Object* CreateUIObject(std::string name, Object* parent, Vec2 anchoredPosition, Vec2 size) {
  Object* o = eng::CreateObject(std::move(name));
  if (parent) o->SetParent(parent, false);
  RectTransform& r = RectOf(*o);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(anchoredPosition);
  return o;
}

}  // namespace eng::ui
