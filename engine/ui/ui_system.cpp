/*
 * Builds a flat list of graphics with their clip rectangles, back to front, and uses it both to
 * draw and to find what lies under a pointer. LayoutAll orders the root canvases and Walk places
 * each subtree and appends its graphics; Draw reads the list forwards, Hit backwards. Dispatch
 * lays out, finds the hit object, updates that pointer's record and sends calls to the handlers.
 * The list holds raw pointers, so it is rebuilt before each use from outside.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't overlap give a zero size rather than a negative one, which Draw then
  // skips.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
// Keeps components awaiting destruction out of the size callbacks and the draw list.
Graphic* LiveGraphic(Component& c) {
  return c.IsDestroyPending() ? nullptr : ComponentAs<Graphic>(&c);
}
bool Inside(const Rect& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.xMax() && p.y <= r.yMax();
}
}  // namespace

void UISystem::Add(Canvas* c) {
  c->seq_ = nextSeq_++;
  canvases_.push_back(c);
}
void UISystem::Remove(Canvas* c) {
  std::erase(canvases_, c);
  c->registered_ = false;
}

void UISystem::OnRender() {
  // Nothing reads the draw list before the next layout, which builds it again.
  if (!runtime_.GetService<RenderSystem>().renderingEnabled()) LayoutAll(false);
}

void UISystem::Layout() {
  LayoutAll(true);
}

void UISystem::LayoutAll(bool collect) {
  auto& rs = runtime_.GetService<RenderSystem>();
  float sw = static_cast<float>(rs.screenWidth()), sh = static_cast<float>(rs.screenHeight());
  items_.clear();
  roots_.clear();
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled()) continue;
    Object* p = c->object().parent();
    if (p && p->GetInParents<Canvas>()) continue;  // nested canvases lay out with their parent
    roots_.push_back(c);
  }
  // Registration order breaks ties; a stable sort would want a scratch buffer every frame.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->seq() < b->seq();
  });
  for (Canvas* c : roots_) {
    c->Fit(sw, sh, RectOf(c->object()));
    Walk(c->object(), true, {}, Rect(0, 0, sw, sh), collect);
  }
}

void UISystem::Walk(Object& o, bool isRoot, const Rect& parentRect, Rect clip, bool collect) {
  if (!o.IsActiveInScene()) return;
  RectTransform* rt = o.Get<RectTransform>();
  if (!rt && o.Get<Graphic>()) rt = &RectOf(o);
  // A root canvas was already fitted to the screen by LayoutAll.
  if (rt && !isRoot) rt->Layout(parentRect);
  // By index, not by copy: this runs for every node every frame and must not allocate.
  const auto& comps = o.components();
  // Comes after Layout, so the callbacks see the new rectangle.
  if (rt && rt->ConsumeSizeChanged())
    for (size_t i = 0; i < comps.size(); ++i)
      if (auto* g = LiveGraphic(*comps[i])) g->OnRectTransformDimensionsChange();
  if (collect && rt)
    if (auto* mask = o.Get<RectMask2D>(); mask && mask->IsEnabled()) {
      // Clips are upright, so a rotated mask clips to the box around its four corners. The clip
      // parameter is a copy: the mask narrows its own graphics and its descendants, not its
      // siblings.
      Vec3 c[4];
      rt->GetWorldCorners(c);
      Vec2 mn(c[0]), mx(c[0]);
      for (const Vec3& v : c) mn = glm::min(mn, Vec2(v)), mx = glm::max(mx, Vec2(v));
      clip = Intersect(clip, Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y));
    }
  // A node is added before its children, so children draw over it and are hit first.
  if (collect)
    for (size_t i = 0; i < comps.size(); ++i)
      if (auto* g = LiveGraphic(*comps[i]); g && g->IsEnabled()) items_.push_back({g, clip});
  Rect mine = rt ? rt->rect() : Rect();
  const auto& kids = o.children();
  for (size_t i = 0; i < kids.size(); ++i) Walk(*kids[i], false, mine, clip, collect);
}

void UISystem::Draw(DrawList& list, const IntRect& scr) {
  Layout();
  auto toTarget = [&](Vec2 s) {
    // Flips y, as UI points count up from the bottom: with scr.y 0 and height 600, a point at y
    // 100 lands at 500.
    return Vec2(static_cast<float>(scr.x) + s.x, static_cast<float>(scr.y + scr.h) - s.y);
  };
  for (const Item& it : items_) {
    Graphic* g = it.graphic;
    if (it.clip.width <= 0.f || it.clip.height <= 0.f) continue;
    glm::mat4 m = g->transform().worldMatrix();
    // The length of the matrix's first column is the scale along x, used as pixels per unit;
    // rotation doesn't alter it.
    g->PrepareForDraw(glm::length(Vec2(m[0])));
    const VertexHelper& vh = g->mesh();
    if (vh.indices().empty()) continue;
    // Rounds outwards, so partly covered edge pixels are kept.
    int x0 = static_cast<int>(std::floor(it.clip.x)), x1 = static_cast<int>(std::ceil(it.clip.xMax()));
    int y0 = static_cast<int>(std::floor(it.clip.y)), y1 = static_cast<int>(std::ceil(it.clip.yMax()));
    IntRect clip = IntRect{scr.x + x0, scr.y + scr.h - y1, x1 - x0, y1 - y0}.Intersect(scr);
    if (clip.Empty()) continue;
    const Color& tint = g->tint();
    DrawBatch& b = list.Batch(g->mainTexture(), MaterialKind::Default, clip);
    // Mesh indices start at 0, so they are shifted past the vertices already in the batch: with 4
    // there, index 2 becomes 6.
    auto base = static_cast<uint32_t>(b.vertices.size());
    for (const UIVertex& v : vh.vertices()) {
      Vec2 w = Vec2(m * glm::vec4(v.position, 1.f));
      Color c = v.color.ToColor();
      b.vertices.push_back({toTarget(w), v.uv0, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
    }
    for (int i : vh.indices()) b.indices.push_back(base + static_cast<uint32_t>(i));
  }
}

Object* UISystem::Raycast(Vec2 pos) {
  Layout();
  return Hit(pos);
}

// Relies on items_ from a layout just done; both callers run Layout first.
Object* UISystem::Hit(Vec2 pos) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget() || !g->IsActiveAndEnabled() || !Inside(it->clip, pos)) continue;
    glm::mat4 inv = glm::inverse(g->transform().worldMatrix());
    // Tests in the graphic's own space, so rotation and scale are accounted for.
    Vec2 local = Vec2(inv * glm::vec4(pos, 0.f, 1.f));
    if (g->IsRaycastLocationValid(local)) return &g->object();
  }
  return nullptr;
}

bool UISystem::IsPointerOverUI(int id) const {
  auto it = pointers_.find(id);
  // The front entry is the hit object itself, since Hover stores the chain from it upwards.
  return it != pointers_.end() && !it->second.hovered.empty() && it->second.hovered.front().IsAlive();
}

const PointerData* UISystem::FindPointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

template <class I, class F>
void UISystem::Send(Object* o, F&& f) {
  if (!o || !o->IsActiveInScene()) return;
  // Targets are gathered first, so a handler that adds components doesn't disturb the loop over
  // them.
  std::vector<I*> targets;
  for (const auto& c : o->components())
    if (c->IsActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(c.get())) targets.push_back(h);
  for (I* h : targets) f(*h);
}

// Finds the nearest object, from the hit one upwards, with an enabled handler of this kind; a
// press on a label can thus reach the control around it.
template <class I>
Object* UISystem::FirstWith(Object* from) {
  for (Object* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
  return nullptr;
}

// Only the difference between the old and new chains is told. Moving from A to its sibling B sends
// exit to A and enter to B, and nothing to their shared parents. Exits run from the innermost
// object outwards, enters from the outermost inwards.
void UISystem::Hover(Pointer& p, Object* hit) {
  std::vector<Object*> now;
  for (Object* o = hit; o; o = o->parent()) now.push_back(o);
  std::vector<Object*> before;
  for (auto& r : p.hovered)
    if (Object* o = r.get()) before.push_back(o);
  const PointerData d = p.data;
  for (Object* o : before)
    if (std::find(now.begin(), now.end(), o) == now.end())
      Send<IPointerHandler>(o, [&](IPointerHandler& h) { h.OnPointerExit(d); });
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end())
      Send<IPointerHandler>(*it, [&](IPointerHandler& h) { h.OnPointerEnter(d); });
  p.hovered.assign(now.begin(), now.end());
}

void UISystem::OnInput() {
  if (InputSystem* in = runtime_.FindService<InputSystem>())
    for (const PointerEvent& e : in->pointerEvents()) Dispatch(e);
  DispatchPending();
}

void UISystem::DispatchPending() {
  if (pending_.empty()) return;
  std::vector<PointerEvent> events;
  // Events fed by a handler during the loop land in the emptied queue and wait for the next call.
  events.swap(pending_);
  for (const PointerEvent& e : events) Dispatch(e);
}

void UISystem::Dispatch(const PointerEvent& e) {
  Layout();
  Pointer& p = pointers_[e.pointerId];
  p.data.pointerId = e.pointerId;
  // A pointer's first event has no earlier position to measure from.
  p.data.delta = p.known ? e.position - p.data.position : Vec2(0, 0);
  p.data.position = e.position;
  p.known = true;
  Object* hit = Hit(e.position);

  auto beginDrag = [&] {
    Object* d = p.drag.get();
    if (!d) return;
    p.data.dragging = true;
    // Another object takes the drag: the press ends without a click.
    if (Object* pr = p.press.get(); pr && pr != d) {
      const PointerData up = p.data;
      Send<IPointerHandler>(pr, [&](IPointerHandler& h) { h.OnPointerUp(up); });
      // Cleared so that the later release sends neither a second OnPointerUp nor a click.
      p.press.reset();
      p.click.reset();
    }
    const PointerData dd = p.data;
    Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnBeginDrag(dd); });
  };

  switch (e.type) {
    case PointerEvent::Type::Down: {
      Hover(p, hit);
      p.data.pressed = true;
      p.data.dragging = false;
      p.data.pressPosition = e.position;
      // The three targets are found separately: on a toggle inside a ScrollList, the toggle gets
      // the press and click, the list gets the drag.
      p.press = FirstWith<IPointerHandler>(hit);
      p.click = FirstWith<IClickHandler>(hit);
      p.drag = FirstWith<IDragHandler>(hit);
      const PointerData d = p.data;
      Send<IPointerHandler>(p.press.get(), [&](IPointerHandler& h) { h.OnPointerDown(d); });
      if (Object* dg = p.drag.get()) {
        bool immediate = false;
        // One handler that declines the threshold is enough to start the drag now, after
        // OnPointerDown.
        Send<IDragHandler>(dg, [&](IDragHandler& h) { immediate = immediate || !h.UseDragThreshold(); });
        if (immediate) beginDrag();
      }
      break;
    }
    case PointerEvent::Type::Move: {
      Hover(p, hit);
      if (!p.data.pressed) break;
      // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108). The same move
      // then also sends OnDrag.
      if (!p.data.dragging && p.drag && glm::distance(e.position, p.data.pressPosition) >= dragThreshold_)
        beginDrag();
      if (p.data.dragging)
        if (Object* dg = p.drag.get()) {
          const PointerData d = p.data;
          Send<IDragHandler>(dg, [&](IDragHandler& h) { h.OnDrag(d); });
        }
      break;
    }
    case PointerEvent::Type::Up: {
      Hover(p, hit);
      if (p.data.pressed) {
        p.data.pressed = false;
        const PointerData d = p.data;
        Send<IPointerHandler>(p.press.get(), [&](IPointerHandler& h) { h.OnPointerUp(d); });
        if (Object* c = p.click.get()) {
          bool over = false;
          // A click needs the release to be over the click target or one of its descendants.
          for (Object* o = hit; o; o = o->parent()) over = over || o == c;
          if (over) Send<IClickHandler>(c, [&](IClickHandler& h) { h.OnPointerClick(d); });
        }
        if (p.data.dragging)
          if (Object* dg = p.drag.get()) Send<IDragHandler>(dg, [&](IDragHandler& h) { h.OnEndDrag(d); });
        p.data.dragging = false;
        p.press.reset();
        p.click.reset();
        p.drag.reset();
      }
      if (e.pointerId != 0) {
        // A lifted finger leaves whatever it was on; the mouse keeps hovering.
        Hover(p, nullptr);
        // This ends the life of p, so nothing may use it afterwards.
        pointers_.erase(e.pointerId);
      }
      break;
    }
  }
}

void UISystem::Drag(int id, Vec2 from, Vec2 to, int steps) {
  PointerDown(id, from);
  steps = std::max(1, steps);
  // From x 0 to 100 in 4 steps the moves are at 25, 50, 75 and 100, so the last one already
  // reaches the release point.
  for (int i = 1; i <= steps; ++i) PointerMove(id, from + (to - from) * (static_cast<float>(i) / steps));
  PointerUp(id, to);
}

}  // namespace eng::ui
