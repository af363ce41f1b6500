/*
 * Runs the chain from thrown barrel to burning ground. A barrel moves itself by raycasts and
 * raises an event for each drop; the listener places a patch, which either coats a unit through
 * the executor or is ignited by a fire source. Ignition raises a second event, and the flame group
 * answers it with a pooled flame. Flames from one group share its ignore list, which a repeating
 * timer clears. Because most of these objects are reused, their start methods reset state before
 * they go back to work.
 */
#include "characters/diego/diego_oil.h"

#include <cmath>

#include "core/bleeding_effect.h"
#include "core/damager_trigger.h"
#include "core/fire_source.h"
#include "core/object_pooler.h"
#include "core/unit.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/time_scale.h"

namespace {
uint32_t PlatformMask() {
  static const uint32_t mask = eng::Layers::GetMask({"Platforms"});
  return mask;
}
// Used for the sideways probe alone, so an AirWall stops a barrel but does not count as ground.
uint32_t WallMask() {
  static const uint32_t mask = eng::Layers::GetMask({"Platforms", "AirWall"});
  return mask;
}
eng::Vec2 Flat(const eng::Vec3& p) {
  return {p.x, p.y};
}
}  // namespace

// ---- barrel ----

void DiegoBarrel::InitBarrel(bool facingDir) {
  ResetDur();
  _bounceCount = 0;
  _hasHit = false;
  _oilDropTimer = 0.f;
  _isOnGround = false;
  facingDirection = facingDir ? 1 : -1;
  velocity = eng::Vec2(originalHorizontalSpeed * static_cast<float>(facingDirection), -10.f);
  theWorld = false;
  // A barrel thrown while time is already stopped has to freeze itself, as it was not in play when
  // the stop began.
  if (TimeScale* ts = eng::FindFirst<TimeScale>(); ts && ts->theWorldIng) TheWorld();
}

void DiegoBarrel::Update() {
  Bullet::Update();
  // Checked after the base update, which may have switched the object off.
  if (theWorld || !object().IsActiveInScene()) return;
  const float dt = eng::Time::deltaTime();
  _oilDropTimer += dt;
  // At the launch speed of 14, a drop every 0.15 seconds is about 2.1 units apart; at 7 it is
  // about 1.05. A barrel that is disappearing spills no more.
  if (_oilDropTimer >= oilDropInterval && !_hasHit) {
    SpawnOil.Raise(Flat(transform().position()));
    _oilDropTimer = 0.f;
  }
  if (!_isOnGround) velocity.y -= gravity * dt;
  UpdatePositionAndCollision();
}

void DiegoBarrel::StartDisappear() {
  // Walls and bounces can both ask for this, and the latch makes the trigger fire once per throw.
  if (_hasHit) return;
  _hasHit = true;
  if (eng::Animator* a = animator.get()) a->SetTrigger("StartDisappear");
}

void DiegoBarrel::UpdatePositionAndCollision() {
  eng::Vec2 moveDelta = velocity * eng::Time::deltaTime();
  const eng::Vec2 at = Flat(transform().position());
  if (eng::Physics::Raycast(at, eng::Vec2(static_cast<float>(facingDirection), 0.f), kProbe, WallMask())) {
    moveDelta.x = 0.f;
    StartDisappear();
  }
  const bool landed = CheckVerticalCollision(moveDelta);
  transform().Translate(eng::Vec3(moveDelta, 0.f));
  // The bounce comes after the move, so its upward speed first counts in the next frame.
  if (landed) HandleGroundBounce();
}

bool DiegoBarrel::CheckVerticalCollision(eng::Vec2& moveDelta) {
  // A rising barrel skips the probe; otherwise the ground it has just left would count as another
  // landing.
  if (moveDelta.y > 0.f) return false;
  eng::RaycastHit hit =
      eng::Physics::Raycast(Flat(transform().position()), eng::Vec2(0.f, -1.f), kProbe, PlatformMask());
  if (!hit) {
    _isOnGround = false;
    return false;
  }
  moveDelta.y = hit.distance - kGroundGap;
  _isOnGround = true;
  velocity.y = 0.f;
  return true;
}

void DiegoBarrel::HandleGroundBounce() {
  _bounceCount += 1;
  if (_bounceCount == 2) StartDisappear();
  _isOnGround = false;
  velocity.x = horizontalSpeed * static_cast<float>(facingDirection);
  // The count is raised first, so bounce 1 leaves at 10 * 0.7 = 7 and bounce 2 at 10 * 0.49 = 4.9,
  // while the second also starts the disappearance.
  velocity.y = originalBounceHeight * std::pow(bounceHeightRatio, static_cast<float>(_bounceCount));
}

// ---- oil drop ----

void DiegoOilBullet::OnEnable() {
  ResetDur();
  isLanded = false;
  velocity = eng::Vec2(0.f, -1.f);
}

void DiegoOilBullet::Update() {
  Bullet::Update();
  if (theWorld || !object().IsActiveInScene()) return;
  if (isLanded) {
    velocity = eng::Vec2(0.f);
    return;
  }
  CheckGroundCollision();
  transform().Translate(eng::Vec3(velocity * eng::Time::deltaTime(), 0.f));
}

void DiegoOilBullet::CheckGroundCollision() {
  eng::Vec3 p = transform().position();
  // Covers this frame's fall plus a small margin, so a drop cannot pass through a platform between
  // frames: at 60 frames a second and speed 1 that is about 0.027 units.
  const float reach = std::fabs(velocity.y * eng::Time::deltaTime()) + 0.01f;
  eng::RaycastHit hit = eng::Physics::Raycast(Flat(p), eng::Vec2(0.f, -1.f), reach, PlatformMask());
  if (!hit) return;
  isLanded = true;
  // Zeroed here because Update still translates after this check in the same frame.
  velocity = eng::Vec2(0.f);  // settled where it touched
  transform().SetPosition(eng::Vec3(p.x, hit.point.y, p.z));
}

// ---- oil patch ----

void DiegoOilBuff::Init(OilExecutor* executor) {
  if (!_ignoredUnitsList) {
    _ignoredUnitsList = object().Get<IgnoredUnitsList>();
    if (!_ignoredUnitsList) _ignoredUnitsList = object().Add<IgnoredUnitsList>();
  }
  // Clears units remembered from the patch's previous use.
  _ignoredUnitsList->ClearList();
  _oilExecutor = executor;
}

void DiegoOilBuff::OnTargetDetected() {
  Unit* u = targetUnit.get();
  if (!u || !u->IsFireable()) return;
  // A unit with a full stack leaves the patch in place for someone else.
  if (OilEffect* e = u->object().Get<OilEffect>(); e && e->GetStackMax()) return;
  if (OilExecutor* ex = _oilExecutor.get()) ex->AddBuff(u);
  object().SetActive(false);
}

// ---- flames ----

void DiegoFlame::Init(IgnoredUnitsList* ignoredList, int damage) {
  // The list belongs to the group, so overlapping flames do not each hit the same unit.
  _ignoredUnitsList = ignoredList;
  _damageValue = damage;
}

void DiegoFlame::OnTargetDetected() {
  Unit* u = targetUnit.get();
  if (!u || !u->IsFireable()) return;
  u->GetDamage(eng::Vec2(0.f), _damageValue, Unit::FloatNumberType::Burn, Unit::DamageSfxType::None, false);
}

DiegoFlameGroup::DiegoFlameGroup() {
  BindMethod("CleanupIgnoredUnitsList", &DiegoFlameGroup::CleanupIgnoredUnitsList);
}

void DiegoFlameGroup::OnEnable() {
  DiegoFlammable::OnOilIgnited.Leave(token_);
  token_ = DiegoFlammable::OnOilIgnited.Join(this, [this](eng::Vec2 p) { OnFlame(p); });
}

void DiegoFlameGroup::Quit() {
  // Disable and destroy may both come through here; the token is zeroed after the first pass.
  DiegoFlammable::OnOilIgnited.Leave(token_);
  token_ = 0;
  CancelInvoke();
}

void DiegoFlameGroup::OnDisable() {
  Quit();
}

void DiegoFlameGroup::OnDestroy() {
  Quit();
}

void DiegoFlameGroup::Init(int damageValue, float cleanupInterval) {
  _ignoredUnitsList = object().Add<IgnoredUnitsList>();
  _damageAmount = damageValue;
  // Init can run again whenever damage is recalculated, and without this the timers would pile up.
  CancelInvoke("CleanupIgnoredUnitsList");
  InvokeRepeating("CleanupIgnoredUnitsList", 1.f, cleanupInterval);
}

void DiegoFlameGroup::CleanupIgnoredUnitsList() {
  // Units become open to flame damage again here, so the interval sets the burn rate: 0.5 seconds
  // allows about two hits a second.
  if (IgnoredUnitsList* l = _ignoredUnitsList.get()) l->ClearList();
}

void DiegoFlameGroup::OnFlame(eng::Vec2 spawnPosition) {
  // A patch at height 2 gets its flame and sound at 2.5.
  const eng::Vec2 at = spawnPosition + eng::Vec2(0.f, kFlameLift);
  if (_flameSE)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(_flameSE, at);
  SimpleObjectPooler* pool = _flamePooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(at, 0.f));
  if (DiegoFlame* f = o->Get<DiegoFlame>()) f->Init(_ignoredUnitsList.get(), _damageAmount);
  o->SetActive(true);
}

// ---- igniter ----

void DiegoFlammable::OnTriggerEnter(eng::Collider& c) {
  if (!_isIgnited && c.object().Get<FireSource>()) Ignite();
}

void DiegoFlammable::Ignite() {
  if (_isIgnited) return;
  // Set before the event goes out, so nothing it triggers can ignite this patch a second time.
  _isIgnited = true;
  OnOilIgnited.Raise(Flat(transform().position()));
  object().SetActive(false);
}
