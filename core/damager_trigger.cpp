#include "core/damager_trigger.h"

#include <algorithm>

#include "core/unit.h"

namespace {

// True when the collider is listed. A stay comes for every touching collider every step, in much
// the same order each step, so the search starts just after the last match.
bool Listed(const std::vector<eng::Ref<eng::Collider>>& list, size_t& cursor, const eng::Collider& c) {
  const size_t n = list.size();
  size_t i = cursor < n ? cursor : 0;
  for (size_t k = 0; k < n; ++k) {
    if (list[i].get() == &c) {
      cursor = i + 1;
      return true;
    }
    if (++i == n) i = 0;
  }
  return false;
}

// The shared contact rule for a collider not listed yet: listed (whatever its layer), then the
// fighter on the right layer that is alive and accepts the hit. A dead entry reads empty and never
// matches, so dead ones are dropped only here.
Unit* AcceptNew(std::vector<eng::Ref<eng::Collider>>& list, eng::Collider& c, int layer, int damage,
                const eng::Component& self, eng::Ref<Unit>& unit) {
  std::erase_if(list, [](const eng::Ref<eng::Collider>& r) { return !r; });
  list.push_back(&c);
  if (c.object().layer() != layer) return nullptr;
  Unit* u = c.object().Get<Unit>();
  unit = u;
  if (!u) return nullptr;
  eng::Vec3 p = self.transform().position();
  if (u->CurrentHP > 0 && u->Damageable(eng::Vec2(p.x, p.y), damage)) return u;
  return nullptr;
}

eng::Vec2 Pos2(const eng::Transform& t) {
  eng::Vec3 p = t.position();
  return {p.x, p.y};
}

}  // namespace

bool IgnoredUnitsList::Contains(Unit* u) {
  if (!u) return true;  // nothing to report
  for (const auto& r : ignoredUnits)
    if (r.get() == u) return true;
  ignoredUnits.push_back(u);
  return false;
}

void DamagerTrigger::OnTriggerEnter(eng::Collider& c) {
  if (!working || Listed(_ignoredGameObjects, listCursor_, c)) return;
  if (Unit* u = AcceptNew(_ignoredGameObjects, c, layer, damage, *this, unit)) Effect(u);
}

// ---- catch ----

void DamagerTriggerCatch::OnEnable() {
  DamagerTrigger::OnEnable();
  lastUnit = nullptr;
}

void DamagerTriggerCatch::InitCatch(Unit* _attacker, int _damage, float _dur) {
  attacker = _attacker;
  damage = _damage;
  dur = _dur;
}

void DamagerTriggerCatch::Effect(Unit* u) {
  lastUnit = u;
  eng::Ref<Unit> keep(u);  // the hit may kill it; the hold comes all the same
  if (damage != 0) {
    // Without its attacker the hit has no origin: it is left out, the hold still comes.
    if (Unit* a = attacker.get())
      u->GetDamage(Pos2(a->transform()), damage, Unit::FloatNumberType::NormalDamage,
                   Unit::DamageSfxType::Normal, true);
  }
  if (!keep) return;
  u->BeCatch(dur);
  if (buffEffect) {
    eng::Object* marker = eng::Instantiate(buffEffect, u->transform().position());
    if (marker) marker->SetParent(&u->object());
  }
}

// ---- knockback ----

void DamagerTriggerKnockback::Init(Unit* _attacker, int _damage, int _type) {
  attacker = _attacker;
  damage = _damage;
  type = _type;
}

void DamagerTriggerKnockback::Effect(Unit* u) {
  enum class Push { None, ByPosition, ByFacing };
  Push push = Push::None;
  switch (type) {
    case 0:
    case 6:
      push = Push::ByPosition;
      break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
      push = Push::ByFacing;
      break;
    default:
      return;  // type 4 and unknown kinds do nothing at all
  }
  eng::Ref<Unit> keep(u);
  u->GetDamage(Pos2(transform()), damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               true);
  if (!keep) return;
  // Both pushes need the attacker; without one only the damage lands.
  Unit* a = attacker.get();
  if (!a) return;
  if (push == Push::ByPosition)
    u->BeKnockback(a->transform().position().x, type);
  else
    u->BeKnockback(a->isFacingRight, type);
}

// ---- volley ----

void DamagerTriggerList::Init(IgnoredUnitsList* _ignoredUnitsList, int _damage) {
  ignoredUnitsList = _ignoredUnitsList;
  damage = _damage;
}

void DamagerTriggerList::Effect(Unit* u) {
  IgnoredUnitsList* list = ignoredUnitsList.get();
  if (list && list->Contains(u)) return;
  eng::Ref<Unit> keep(u);
  u->GetDamage(Pos2(transform()), damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               true);
  if (keep) u->BeHurt(transform().position().x, HurtDur::normal);
}

// ---- damage area ----

void DamagerTriggerDot::OnEnable() {
  ClearIgnoredList();
  if (clearCD != 0.f) {
    wfsCD = eng::Wait{clearCD};
    StartRoutine(ClearLoop());
  }
}

eng::Routine DamagerTriggerDot::ClearLoop() {
  for (;;) {
    ClearIgnoredList();
    co_await wfsCD;
  }
}

void DamagerTriggerDot::Touch(eng::Collider& c) {
  if (!working || Listed(_ignoredGameObjects, listCursor_, c)) return;
  if (Unit* u = AcceptNew(_ignoredGameObjects, c, layer, damage, *this, unit)) Effect(u);
}

void DamagerTriggerDot::Effect(Unit* u) {
  u->GetDamage(Pos2(transform()), damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               true);
}
