#pragma once
// Lays out, draws and routes pointers to the UI of every screen canvas. Pointer events are fed in
// (FeedPointer) and handled at the start of the next frame, in the input phase; the topmost
// raycast target (the last drawn) under a pointer takes it.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/input/pointer.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

class Canvas;
class Graphic;

class UISystem : public Service, public ScreenOverlay {
 public:
  explicit UISystem(Runtime& runtime) : runtime_(runtime) {}
  int ServiceOrder() const override { return 100; }  // after the input service that feeds it
  // Pointers from the input service (window, scripted) and any fed directly.
  void OnInput() override;
  // Keeps rectangles current when nothing draws (headless); drawing lays out by itself.
  void OnRender() override;

  // Queues a pointer event (screen pixels, origin bottom-left) for the next frame.
  void FeedPointer(const PointerEvent& e) { pending_.push_back(e); }
  void DispatchPending();
  // Handles one event at once (tests, tools).
  void Dispatch(const PointerEvent& e);
  // Test helpers: each handles its event at once.
  void PointerDown(int id, Vec2 pos) { Dispatch({id, PointerEvent::Type::Down, pos}); }
  void PointerMove(int id, Vec2 pos) { Dispatch({id, PointerEvent::Type::Move, pos}); }
  void PointerUp(int id, Vec2 pos) { Dispatch({id, PointerEvent::Type::Up, pos}); }
  void Click(Vec2 pos, int id = 0) {
    PointerDown(id, pos);
    PointerUp(id, pos);
  }
  // Down at from, moves in equal steps to to, up there.
  void Drag(int id, Vec2 from, Vec2 to, int steps = 4);

  // Screen pixels a pointer must travel before a drag starts.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px; }

  // The object of the topmost raycast target under a screen point, or null.
  Object* Raycast(Vec2 screenPos);
  bool IsPointerOverUI(int pointerId) const;
  // A pointer that is down or hovering; null when unknown.
  const PointerData* FindPointer(int pointerId) const;

  // Places canvases and rectangles for the current screen; done before events and drawing.
  void Layout();
  void Draw(DrawList& list, const IntRect& screenRect) override;

  void Add(Canvas* c);
  void Remove(Canvas* c);

 private:
  struct Item {
    Graphic* graphic;
    Rect clip;  // screen pixels
  };
  struct Pointer {
    PointerData data;
    std::vector<Ref<Object>> hovered;  // the hit object and its parents
    Ref<Object> press, click, drag;
    bool known = false;
  };
  // collect: gather what to draw (with its clip); headless layout only places rectangles.
  void LayoutAll(bool collect);
  void Walk(Object& o, bool isRoot, const Rect& parentRect, Rect clip, bool collect);
  Object* Hit(Vec2 pos) const;
  void Hover(Pointer& p, Object* hit);
  template <class I, class F>
  void Send(Object* o, F&& f);
  template <class I>
  Object* FirstWith(Object* from);

  Runtime& runtime_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;  // kept between frames for its capacity
  uint64_t nextSeq_ = 1;
  std::vector<Item> items_;
  std::vector<PointerEvent> pending_;
  std::map<int, Pointer> pointers_;
  float dragThreshold_ = 10.f;
};

}  // namespace eng::ui
