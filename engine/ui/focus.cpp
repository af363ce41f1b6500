/*
 * Moves a keyboard and gamepad focus among selectables and draws a frame around the focused one.
 * OnInput turns axis edges and key presses into Navigate, Submit and Cancel. Enabled FocusScopes
 * form a stack, and the topmost active one limits which selectables can hold the focus and
 * receives the cancel event. The focus is checked again on each read through focused(), which
 * FocusFrame polls in LateUpdate to decide whether its mesh needs rebuilding.
 */
#include "engine/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace eng::ui {

namespace {
// Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the rect is
// rotated.
Vec2 Centre(const Selectable& s) {
  Vec3 c[4];
  RectOf(s.object()).GetWorldCorners(c);
  return Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}
// Reading order on screen: rows from the top (within half a row's slack), then left to right.
bool ReadsBefore(const Selectable* a, const Selectable* b) {
  Vec2 pa = Centre(*a), pb = Centre(*b);
  if (std::fabs(pa.y - pb.y) > 20.f) return pa.y > pb.y;
  return pa.x < pb.x;
}
// An object counts as under itself, so a selectable on the scope's own object is in scope.
bool Under(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
FocusSystem* System() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->GetService<FocusSystem>() : nullptr;
}
}  // namespace

void FocusScope::OnEnable() {
  if (FocusSystem* f = System()) f->Push(this);
}
void FocusScope::OnDisable() {
  if (FocusSystem* f = System()) f->Pop(this);
}

void FocusSystem::Push(FocusScope* s) {
  // Removing it first keeps a scope on the stack once and moves it to the top.
  Pop(s);
  scopes_.push_back(s);
}
void FocusSystem::Pop(FocusScope* s) {
  // Also drops references whose scope no longer exists.
  std::erase_if(scopes_, [s](const Ref<FocusScope>& r) { return !r.get() || r.get() == s; });
}

FocusScope* FocusSystem::TopScope() const {
  // Newest first; an inactive scope is passed over, so the one beneath it takes effect.
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
    if (FocusScope* s = it->get(); s && s->IsActiveAndEnabled()) return s;
  return nullptr;
}

Selectable* FocusSystem::focused() const {
  Selectable* s = focused_.get();
  // focused_ itself is not cleared when it fails these tests. A control hidden behind a newer
  // scope gets the focus back when that scope goes, unless another control took it meanwhile.
  return s && s->IsInteractable() && InTopScope(s) ? s : nullptr;
}

bool FocusSystem::InTopScope(const Selectable* s) const {
  FocusScope* top = TopScope();
  return !top || Under(&s->object(), &top->object());
}

std::vector<Selectable*> FocusSystem::Candidates() const {
  std::vector<Selectable*> out;
  for (Selectable* s : FindAll<Selectable>())
    if (s->IsInteractable() && InTopScope(s)) out.push_back(s);
  std::stable_sort(out.begin(), out.end(), ReadsBefore);
  return out;
}

bool FocusSystem::FocusFirst() {
  if (FocusScope* top = TopScope())
    if (Selectable* s = top->firstSelected.get(); s && s->IsInteractable()) {
      // firstSelected must lie under the scope to take effect, because focused() tests that again.
      focused_ = s;
      return true;
    }
  std::vector<Selectable*> all = Candidates();
  if (all.empty()) return false;
  focused_ = all.front();
  return true;
}

void FocusSystem::Navigate(Move m) {
  Selectable* cur = focused();
  if (!cur) {
    FocusFirst();  // the first key only shows where the focus is
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(cur); slider && (m == Move::Left || m == Move::Right)) {
    // Left and right change a slider's value instead of moving the focus. A range of 0 to 50 moves
    // by 5 a press, or by 1 with whole numbers.
    float step = slider->wholeNumbers() ? 1.f : (slider->maxValue() - slider->minValue()) * 0.1f;
    slider->SetValue(slider->value() + (m == Move::Right ? step : -step));
    return;
  }
  std::vector<Selectable*> all = Candidates();
  if (m == Move::Next || m == Move::Previous) {
    auto it = std::find(all.begin(), all.end(), cur);
    if (it == all.end() || all.empty()) return;
    auto i = static_cast<long>(it - all.begin()), n = static_cast<long>(all.size());
    // Adding n before the second % keeps the index from going negative: Previous from 0 of 3 gives
    // -1, then 2, the last entry.
    focused_ = all[static_cast<size_t>(((i + (m == Move::Next ? 1 : -1)) % n + n) % n)];
    return;
  }
  const Vec2 dir = m == Move::Up     ? Vec2(0, 1)
                   : m == Move::Down ? Vec2(0, -1)
                   : m == Move::Left ? Vec2(-1, 0)
                                     : Vec2(1, 0);
  const Vec2 from = Centre(*cur);
  Selectable* best = nullptr;
  float bestScore = 0.f;
  for (Selectable* s : all) {
    if (s == cur) continue;
    Vec2 d = Centre(*s) - from;
    float along = glm::dot(d, dir);
    // Skips whatever lies behind or level with the current control in the direction of the move.
    if (along <= 1.f) continue;
    float across = std::fabs(dir.x * d.y - dir.y * d.x);
    // A control 100 ahead and 0 aside scores 100; one 60 ahead but 30 aside scores 120 and loses.
    float score = along + 2.f * across;  // prefer what lies straight ahead
    if (!best || score < bestScore) best = s, bestScore = score;
  }
  if (best) focused_ = best;
}

void FocusSystem::Submit() {
  Selectable* cur = focused();
  if (!cur && FocusFirst()) cur = focused();  // confirm with nothing focused takes the first choice
  if (!cur) return;
  // A focused selectable that handles no clicks ignores the confirm.
  if (auto* click = dynamic_cast<IClickHandler*>(cur)) click->OnPointerClick({});
}

void FocusSystem::Cancel() {
  if (FocusScope* top = TopScope()) top->onCancel.Raise();
}

void FocusSystem::OnInput() {
  using Input::GetKeyDown;
  // Axis edges cover the arrow keys, the stick and the D-pad alike.
  const float x = Input::GetAxisRaw("Horizontal"), y = Input::GetAxisRaw("Vertical");
  // Only crossing the threshold counts: 0.2 then 0.8 is one move right, and holding 0.8 adds no
  // more.
  const bool left = x < -0.5f && prevX_ >= -0.5f, right = x > 0.5f && prevX_ <= 0.5f;
  const bool up = y > 0.5f && prevY_ <= 0.5f, down = y < -0.5f && prevY_ >= -0.5f;
  prevX_ = x;
  prevY_ = y;
  // The previous axis values are stored before this return, so a direction held through a
  // suspension is not taken for a new press afterwards.
  if (suspended_) return;
  if (up) Navigate(Move::Up);
  if (down) Navigate(Move::Down);
  if (left) Navigate(Move::Left);
  if (right) Navigate(Move::Right);
  if (GetKeyDown(KeyCode::Tab))
    Navigate(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? Move::Previous
                                                                                     : Move::Next);
  if (GetKeyDown(KeyCode::Return) || GetKeyDown(KeyCode::Space) || GetKeyDown(JoystickButton(0))) Submit();
  if (GetKeyDown(KeyCode::Escape) || GetKeyDown(JoystickButton(1))) Cancel();
}

void FocusFrame::OnCreate() {
  Graphic::OnCreate();
  SetRaycastTarget(false);
  if (Runtime* rt = Runtime::Current()) rt->GetService<FocusSystem>();
}

void FocusFrame::LateUpdate() {
  Runtime* rt = Runtime::Current();
  Selectable* s = rt ? rt->GetService<FocusSystem>().focused() : nullptr;
  // Zeroed so that the corners compare equal from frame to frame while nothing is focused.
  Vec3 c[4]{};
  if (s) RectOf(s->object()).GetWorldCorners(c);
  bool changed = (s != nullptr) != shown_;
  for (int i = 0; i < 4 && !changed; ++i) changed = c[i] != corners_[i];
  if (!changed) return;
  shown_ = s != nullptr;
  std::copy(std::begin(c), std::end(c), std::begin(corners_));
  SetVerticesDirty();
}

void FocusFrame::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!shown_) return;
  glm::mat4 inv = glm::inverse(transform().worldMatrix());
  // The corners are in world space but the mesh is local to this object, so they go through the
  // inverse matrix.
  Vec2 a = Vec2(inv * glm::vec4(corners_[0], 1.f)), b = Vec2(inv * glm::vec4(corners_[2], 1.f));
  // The box grows by the thickness on each side, so the frame surrounds the control instead of
  // covering its edge.
  Vec2 mn = glm::min(a, b) - Vec2(thickness), mx = glm::max(a, b) + Vec2(thickness);
  const Color32 col = Color32::FromColor(color());
  const float t = thickness;
  AddQuad(vh, mn, {mx.x, mn.y + t}, col);
  AddQuad(vh, {mn.x, mx.y - t}, mx, col);
  // The side strips stop short of the top and bottom ones; overlapping corners would show darker
  // or denser with a translucent colour.
  AddQuad(vh, {mn.x, mn.y + t}, {mn.x + t, mx.y - t}, col);
  AddQuad(vh, {mx.x - t, mn.y + t}, {mx.x, mx.y - t}, col);
}

}  // namespace eng::ui
