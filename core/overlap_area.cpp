#include "core/overlap_area.h"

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

eng::Object* Nearest(const std::vector<eng::Collider*>& found, eng::Vec2 from) {
  eng::Object* best = nullptr;
  float bestDist = 0.f;
  const int layer = Physics2DBox::targetLayer();
  for (eng::Collider* c : found) {
    eng::Object* o = &c->object();
    if (o->layer() != layer || !o->CompareTag(Physics2DBox::targetTag)) continue;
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

}  // namespace

eng::Object* Physics2DBox::Detect(eng::Vec2 center, eng::Vec2 size, eng::Vec2 checkPoint) {
  return Nearest(eng::Physics::OverlapBox(center, size, 0.f), checkPoint);
}

eng::Object* Physics2DCircle::Detect(eng::Vec2 center, float radius) {
  return Nearest(eng::Physics::OverlapCircle(center, radius), center);
}
