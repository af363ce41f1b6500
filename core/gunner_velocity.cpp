/*
 * Turns a fire request into pooled copies that are set up first and activated last.
 * GunnerVelocity::Fire works out the starting angle, then for each projectile stores a copy in go
 * and calls the virtual SetBullet, where subclasses write their hit data before Launch switches
 * the copy on. The go field is the link between these steps, so SetBullet has to follow the fetch
 * directly.
 */
#include "core/gunner_velocity.h"

#include <cmath>

#include "core/ai.h"
#include "core/bullet.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/damager_trigger.h"

// ---- velocity spawner ----

int GunnerVelocity::GetShootAngle(int angle, ShootAngleType type, bool isFacingRight,
                                  eng::Transform* Target) const {
  switch (type) {
    case ShootAngleType::ShootAngle:
      // Facing left mirrors the angle about the vertical: 30 becomes 150, and 90 stays 90.
      return isFacingRight ? angle : 180 - angle;
    case ShootAngleType::Target: {
      if (!Target) return 0;
      eng::Vec3 from = transform().position();
      eng::Vec3 to = Target->position();
      double deg = std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x) *
                   180.0 / 3.14159265358979323846;
      return static_cast<int>(deg);  // toward zero
    }
  }
  return 0;
}

void GunnerVelocity::SetShootAngleType(int type) {
  if (type == 0 || type == 1) shootAngleType = static_cast<ShootAngleType>(type);
}

void GunnerVelocity::Fire(bool isFacingRight, eng::Transform* Target) {
  // An aimed shot whose target is gone has nowhere to go.
  if (shootAngleType == ShootAngleType::Target && !Target) return;
  int a = GetShootAngle(shootAngle, shootAngleType, isFacingRight, Target);
  // Shifts the first shot back by half the fan so that it is centred on a: three shots 10 degrees
  // apart around 0 start at -10 and go on to 0 and 10.
  initSA = eng::RoundToInt(static_cast<float>(a) + static_cast<float>(raycastAccurate - 1) * -0.5f *
                                                       static_cast<float>(angleDistance));
  eng::Object* point = shootPoint ? shootPoint.get() : &object();
  for (int k = 0; k < raycastAccurate; ++k) {
    SimpleObjectPooler* pool = objectPooler.get();
    eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
    go = o;
    if (!o) return;
    o->transform().SetPosition(point->transform().position());
    // The copy must be active before the next pass, or the pooler would still count it as free and
    // hand it out again.
    SetBullet(initSA + k * angleDistance, isFacingRight);
  }
}

void GunnerVelocity::Launch(int sa, bool isFacingRight) {
  eng::Object* o = go.get();
  if (!o) return;
  o->SetActive(true);
  if (BulletVelocity* b = o->Get<BulletVelocity>()) b->SetVelocity(sa, isFacingRight);
}

void GunnerVelocity::SetBullet(int sa, bool isFacingRight) {
  Launch(sa, isFacingRight);
}

void GunnerVelocityDmg::SetBullet(int sa, bool isFacingRight) {
  // Written before Launch activates the copy, so it does not start with the damage of an earlier
  // use.
  if (eng::Object* o = go.get())
    if (Damager* d = o->Get<Damager>()) d->damage = damage;
  Launch(sa, isFacingRight);
}

// Has to run before Fire: until then projectiles are handed a null list.
void GunnerVelocityList::Init(int _dmg) {
  ignoredUnitsList = object().Add<IgnoredUnitsList>();
  dmg = _dmg;
}

void GunnerVelocityList::SetBullet(int sa, bool isFacingRight) {
  IgnoredUnitsList* list = ignoredUnitsList.get();
  if (list) list->ClearList();  // every projectile of a shot shares one fresh list
  if (eng::Object* o = go.get())
    if (DamagerTriggerList* d = o->Get<DamagerTriggerList>()) d->Init(list, dmg);
  Launch(sa, isFacingRight);
}

void GunnerVelocityNova::Init(int dmg, NovaExecutor* _novaExecutor) {
  damage = dmg;
  novaExecutor = _novaExecutor;
}

void GunnerVelocityNova::SetBullet(int sa, bool isFacingRight) {
  if (eng::Object* o = go.get())
    if (Damager* d = o->Get<Damager>()) {
      d->damage = damage;
      d->buffExecutor = novaExecutor.get();
    }
  Launch(sa, isFacingRight);
}

// ---- placing spawner ----

void GunnerPosition::Fire(bool isFacingRight) {
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  eng::Object* point = shootPoint ? shootPoint.get() : &object();
  o->transform().SetPosition(point->transform().position());
  o->transform().SetEulerAngles(eng::Vec3(0.f, isFacingRight ? 0.f : 180.f, 0.f));
  o->SetActive(true);
}

// ---- summons ----

eng::Object* GunnerSummon::TakeAndPlace() {
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  go = o;
  if (!o) return nullptr;
  o->transform().SetPosition(transform().position());
  o->transform().SetEulerAngles(eng::Vec3(0.f));
  if (AI* ai = o->Get<AI>()) ai->Rebirth();  // starts again as new
  SetList();
  return o;
}

// The pool reuses copies, so the same summon can come by many times; the scan keeps it to one
// entry.
void GunnerSummon::SetList() {
  eng::Object* o = go.get();
  for (const auto& r : list)
    if (r.get() == o) return;
  list.push_back(o);
}

void GunnerSummon::Fire() {
  if (eng::Object* o = TakeAndPlace()) o->SetActive(true);
}

// Hands the summon over without activating it, so the caller can set it up first and then has to
// switch it on.
eng::Object* GunnerSummon::FireGO() {
  return TakeAndPlace();
}

void GunnerSummon::ListActiveFalse() {
  // Entries stay listed and destroyed ones are skipped; the rest become free for the pool again.
  for (const auto& r : list)
    if (eng::Object* o = r.get()) o->SetActive(false);
}
