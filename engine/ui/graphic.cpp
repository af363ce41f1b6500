/*
 * Rebuilds a UI element's mesh on demand: when the dirty flag is set, mesh() empties the cached
 * helper, has OnPopulateMesh fill it and clears the flag, so an unchanged graphic reuses its last
 * mesh.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void Graphic::OnCreate() {
  RectOf(object());
}

RectTransform& Graphic::rectTransform() const {
  return RectOf(object());
}

Canvas* Graphic::canvas() const {
  return object().GetInParents<Canvas>();
}

const VertexHelper& Graphic::mesh() {
  if (dirty_) {
    vh_.Clear();
    OnPopulateMesh(vh_);
    dirty_ = false;
  }
  return vh_;
}

bool Graphic::IsRaycastLocationValid(Vec2 localPoint) const {
  return rectTransform().rect().Contains(localPoint);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  AddQuad(vh, r.min(), r.max(), Color32::FromColor(color()));
}

void AddQuad(VertexHelper& vh, Vec2 mn, Vec2 mx, Color32 c, Vec2 uv0, Vec2 uv1) {
  // Indices start after the vertices already there, so one mesh can hold several quads: a second
  // one gets s = 4 and triangles 4, 5, 6 and 6, 7, 4.
  int s = vh.currentVertCount();
  vh.AddVert({mn.x, mn.y, 0}, c, {uv0.x, uv0.y});
  vh.AddVert({mn.x, mx.y, 0}, c, {uv0.x, uv1.y});
  vh.AddVert({mx.x, mx.y, 0}, c, {uv1.x, uv1.y});
  vh.AddVert({mx.x, mn.y, 0}, c, {uv1.x, uv0.y});
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

}  // namespace eng::ui
