#include "core/damager.h"

#include <algorithm>

#include "core/artistic_gunner.h"
#include "core/buff_effect.h"
#include "core/bullet_damageable.h"
#include "core/common_effect_gunner.h"
#include "core/modifiers_events.h"
#include "core/unit.h"
#include "shell/data/options_sl.h"

Damager::Damager() {
  // Room for a crowd while the template is built: the scan and the hit list refill these every
  // frame, and a hitbox built switched off would otherwise size them on its first swing.
  colliders.reserve(kScanRoom);
  _ignoredGameObjects.reserve(kScanRoom);
}

void Damager::OnCreate() {
  if (!attacker) attacker = &object();
  bulletHit = object().Get<BulletHit>();
}

bool Damager::IsIgnored(const eng::Object* o) {
  // Objects destroyed since they were listed can never come back: drop them on the way.
  bool found = false;
  bool sawDead = false;
  for (const auto& r : _ignoredGameObjects) {
    eng::Object* p = r.get();
    if (!p) {
      sawDead = true;
      continue;
    }
    if (p == o) found = true;
  }
  if (sawDead) std::erase_if(_ignoredGameObjects, [](const eng::Ref<eng::Object>& r) { return !r; });
  return found;
}

void Damager::AddList() {
  _ignoredGameObjects.push_back(collidedObject);
}

void Damager::SetDmgLight(int i) {
  damage = i;
  PlayerGetDamageCtrlFalseDur = HurtDur::light;
}
void Damager::SetDmgNone(int i) {
  damage = i;
  PlayerGetDamageCtrlFalseDur = HurtDur::none;
}
void Damager::SetDmgHard(int i) {
  damage = i;
  PlayerGetDamageCtrlFalseDur = HurtDur::hard;
}

void Damager::Update() {
  eng::Vec3 p3 = transform().position();
  eng::Vec2 p(p3.x, p3.y);
  // Runs every frame while active: scan into the stack, and only a crowd bigger than that
  // takes the allocating query.
  eng::Collider* near[kScanRoom];
  int n = eng::Physics::OverlapBox(p, size, 0.f, near, Layers);
  colliders.clear();
  if (n == static_cast<int>(std::size(near)))
    for (eng::Collider* c : eng::Physics::OverlapBox(p, size, 0.f, Layers)) colliders.push_back(c);
  else
    colliders.assign(near, near + n);
  if (colliders.empty()) return;

  static const int player1 = eng::Layers::NameToLayer("Player1");
  static const int player2 = eng::Layers::NameToLayer("Player2");
  eng::Object* attackerObj = attacker ? attacker.get() : &object();
  bool hit = false;
  for (auto& cr : colliders) {
    eng::Collider* c = cr.get();
    if (!c || c->IsDestroyPending()) continue;
    eng::Object* o = &c->object();
    // A hit earlier in this scan may have put this one away (a summoner's death takes his summons).
    if (IsIgnored(o) || !o->IsActiveInScene()) continue;
    collidedObject = o;
    AddList();
    if (BulletDamageable* bd = o->Get<BulletDamageable>()) {
      bd->GetDamage();
      continue;
    }
    int layer = o->layer();
    if (layer != player1 && layer != player2) continue;
    Unit* u = o->Get<Unit>();
    unit = u;
    if (!u) continue;
    eng::Vec3 a3 = attackerObj->transform().position();
    eng::Vec2 a(a3.x, a3.y);
    if (u->CurrentHP <= 0 || !u->Damageable(a, damage)) continue;
    ModifiersData data(attackerObj, u, damage);
    ModifiersEvents::SendHitSingle(data);
    eng::Ref<Unit> keep(u);  // a listener may have destroyed the target
    if (!data.IsHandled && damage != 0 && keep)
      u->GetDamage(a, damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, true);
    if (keep && u->CurrentHP > 0) {
      eng::Vec3 op = o->transform().position();
      if (DamagerHitEffect* fx = damagerHitEffect.get()) fx->Fire(eng::Vec2(op.x, op.y));
      if (BuffExecutor* be = buffExecutor.get()) be->AddBuff(u);
      u->BeHurt(a.x, PlayerGetDamageCtrlFalseDur);
    }
    hit = true;
  }
  if (hit) ModifiersEvents::SendHitComplete(attackerObj);
  if (BulletHit* bh = bulletHit.get()) bh->Explosion();
}

// ---- auto-clearing list ----

void DamagerListAutoClear::AddList() {
  Damager::AddList();
  StartRoutine(Forget(collidedObject));
}

eng::Routine DamagerListAutoClear::Forget(eng::Ref<eng::Object> obj) {
  co_await wfs;
  eng::Object* target = obj.get();
  for (auto it = _ignoredGameObjects.begin(); it != _ignoredGameObjects.end(); ++it)
    if (it->get() == target) {
      _ignoredGameObjects.erase(it);
      break;
    }
}

void DamagerListAutoClear::InitTrap() {
  clearCD = 2.f;
  wfs = eng::Wait{clearCD};  // a trap waits 2 s whichever start hook runs first
  damage = eng::RoundToInt(OptionsSL::GetEnemyMult() * 15.f);
}

void DamagerSetDmg::SetDmg(int i) {
  if (Damager* d = damager.get()) d->damage = i;
}

void DamagerSetTrapDmg::OnStart() {
  if (auto* d = object().Get<DamagerListAutoClear>()) d->InitTrap();
}

// ---- hit effects ----

eng::Object* DamagerHitEffectGO::GetFromPool() {
  std::erase_if(_pool, [](const eng::Ref<eng::Object>& r) { return !r.IsAlive(); });
  for (auto& r : _pool)
    if (!r->IsActiveInScene()) return r.get();
  if (hitEffect.IsEmpty()) return nullptr;
  if (!_poolParent) {
    std::string name = hitEffect.name() + "Pool";
    eng::Object* parent = eng::FindByName(name);
    _poolParent = parent ? parent : eng::CreateObject(name);
  }
  eng::Object* copy = eng::Instantiate(hitEffect, _poolParent.get());
  if (!copy) return nullptr;
  copy->SetName(hitEffect.name());
  _pool.push_back(copy);
  copy->SetActive(false);
  return copy;
}

void DamagerHitEffectGO::Fire(eng::Vec2 point) {
  eng::Object* o = GetFromPool();
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(point, 0.f));
  o->SetActive(true);
}

void DamagerHitEffectHit::Fire(eng::Vec2 point) {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Hit(point);
}

void DamagerHitEffectArtistic::Fire(eng::Vec2) {
  eng::Vec3 p = transform().position();
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, 1.f, eng::Vec2(p.x, p.y));
}
