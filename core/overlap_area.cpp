#include "core/overlap_area.h"

#include <array>
#include <span>
#include <vector>

#include "core/damager_trigger.h"
#include "core/unit.h"

void OverlapArea::DetectAndProcessTargets() {
  eng::Vec3 p = transform().position();
  eng::Vec2 half = _detectionSize * 0.5f;
  int n = eng::Physics::OverlapArea(eng::Vec2(p.x, p.y) - half, eng::Vec2(p.x, p.y) + half, _targetLayers,
                                    std::span<eng::Collider*>(_collisionResults));
  for (int i = 0; i < n; ++i) {
    eng::Collider* c = _collisionResults[static_cast<size_t>(i)];
    _collisionResults[static_cast<size_t>(i)] = nullptr;
    // A slot never reports the fighter of an earlier one, nor a collider that has none.
    targetUnit = nullptr;
    if (!c) continue;
    Unit* u = c->object().Get<Unit>();
    if (!u) continue;
    targetUnit = u;
    if (IgnoredUnitsList* list = _ignoredUnitsList.get(); list && list->Contains(u)) continue;
    OnTargetDetected();
  }
  targetUnit = nullptr;
}

int Physics2DBox::targetLayer() {
  static const int layer = eng::Layers::NameToLayer("Player2");
  return layer;
}

namespace {

eng::Object* Nearest(std::span<eng::Collider* const> found, eng::Vec2 from) {
  eng::Object* best = nullptr;
  float bestDist = 0.f;
  for (eng::Collider* c : found) {
    eng::Object* o = &c->object();
    if (!o->CompareTag(Physics2DBox::targetTag)) continue;
    eng::Vec3 p = o->transform().position();
    float dx = p.x - from.x, dy = p.y - from.y;
    float d = dx * dx + dy * dy;
    if (!best || d < bestDist) {  // the first found wins a tie
      best = o;
      bestDist = d;
    }
  }
  return best;
}

// Only the foes' layer is asked for, into a buffer on the stack: a skill aiming every frame then
// costs no allocation. A crowd that fills the buffer is asked again in full.
constexpr int kFoesAtOnce = 64;

uint32_t FoeMask() {
  const int layer = Physics2DBox::targetLayer();
  return layer >= 0 && layer < 32 ? 1u << static_cast<uint32_t>(layer) : 0u;
}

}  // namespace

eng::Object* Physics2DBox::Detect(eng::Vec2 center, eng::Vec2 size, eng::Vec2 checkPoint) {
  std::array<eng::Collider*, kFoesAtOnce> found;
  const int n = eng::Physics::OverlapBox(center, size, 0.f, found, FoeMask());
  if (n == kFoesAtOnce) return Nearest(eng::Physics::OverlapBox(center, size, 0.f, FoeMask()), checkPoint);
  return Nearest(std::span(found.data(), static_cast<size_t>(n)), checkPoint);
}

eng::Object* Physics2DCircle::Detect(eng::Vec2 center, float radius) {
  std::array<eng::Collider*, kFoesAtOnce> found;
  const int n = eng::Physics::OverlapCircle(center, radius, found, FoeMask());
  if (n == kFoesAtOnce) return Nearest(eng::Physics::OverlapCircle(center, radius, FoeMask()), center);
  return Nearest(std::span(found.data(), static_cast<size_t>(n)), center);
}
