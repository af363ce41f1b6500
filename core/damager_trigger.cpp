#include "core/damager_trigger.h"

#include <algorithm>

#include "core/unit.h"

void DamagerTrigger::OnTriggerEnter(eng::Collider& c) {
  if (!working) return;
  std::erase_if(_ignoredGameObjects, [](const eng::Ref<eng::Collider>& r) { return !r; });
  for (auto& r : _ignoredGameObjects)
    if (r.get() == &c) return;
  _ignoredGameObjects.push_back(&c);
  if (c.object().layer() != layer) return;
  Unit* u = c.object().Get<Unit>();
  unit = u;
  if (!u) return;
  eng::Vec3 p = transform().position();
  if (u->CurrentHP > 0 && u->Damageable(eng::Vec2(p.x, p.y), damage)) Effect(u);
}
