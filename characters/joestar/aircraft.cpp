/*
 * Brings a plane down along a straight line onto a foe or the ground. Fire searches the camera's
 * view for a target, works out both ends of the dive, takes a plane from the pool and hands it
 * over to Init, whose routine then moves it by elapsed time. On landing the plane only switches
 * itself off, which leaves it for the pool to use again.
 */
#include "characters/joestar/aircraft.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "core/common_effect_gunner.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "engine/render/sprite_renderer.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/camera_controller.h"

namespace {

eng::Vec2 CameraCentre() {
  if (CameraController* cc = CameraController::Instance()) return cc->GetPosition();
  if (eng::Object* cam = eng::FindWithTag("MainCamera")) {
    const eng::Vec3 p = cam->transform().position();
    return {p.x, p.y};
  }
  return {0.f, 0.f};
}

// Where a straight drop from `from` meets a platform; with none below, `from` itself, so that a
// plane called over a pit still lands somewhere near rather than at the world's origin.
eng::Vec2 GroundBelow(eng::Vec2 from, float reach) {
  const eng::RaycastHit hit =
      eng::Physics::Raycast(from, {0.f, -1.f}, reach, eng::Layers::GetMask({"Platforms"}));
  return hit.collider ? hit.point : from;
}

}  // namespace

void Aircraft::Fire(bool isFacingRight) {
  const eng::Vec2 c = CameraCentre();
  std::array<eng::Collider*, 1> found{};
  // The box is 25 by 14 units around the camera. There is room for one result, so with several
  // foes in view the physics query decides which one is taken.
  const int n = eng::Physics::OverlapArea(c + eng::Vec2(-kViewHalf.x, kViewHalf.y),
                                          c + eng::Vec2(kViewHalf.x, -kViewHalf.y), targetLayerMask, found);
  CalculateFlightPath(n > 0 ? found[0] : nullptr, isFacingRight, c);
  if (soundEffects)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(soundEffects, startPosition);
  SimpleObjectPooler* pool = pooler.get();
  eng::Object* plane = pool ? pool->GetPooledGameObject() : nullptr;
  // Stored even when null, so a failed call does not leave the previous plane here.
  currentAircraft = plane;
  if (!plane) return;
  plane->transform().SetPosition(eng::Vec3(startPosition, 0.f));
  if (AircraftBullet* b = plane->Get<AircraftBullet>())
    b->Init(damage, !isFacingRight, startPosition, targetPosition);
}

void Aircraft::CalculateFlightPath(eng::Collider* target, bool isFacingRight, eng::Vec2 cameraPosition) {
  const float top = cameraPosition.y + kStartAbove;
  if (!target) {
    const eng::Vec3 own = transform().position();
    const eng::Vec2 hit = GroundBelow({own.x, own.y}, kGroundRay);
    // Facing right at x = 0 with the camera at y = 0, the plane starts at (-2, 11) and comes down
    // at x = 0.
    startPosition = {own.x + (isFacingRight ? -kNoTargetBehind : kNoTargetBehind), top};
    targetPosition = {own.x, hit.y};
    return;
  }
  const eng::Vec3 t = target->object().transform().position();
  const eng::Vec2 hit = GroundBelow({t.x, t.y}, kGroundRay);
  // The foe's x lies midway between both ends: for a foe at x = 5 and a caller facing right, s is
  // -1 and the dive runs from x = 4 to x = 6.
  const float s = isFacingRight ? -kTargetSlant : kTargetSlant;
  startPosition = {hit.x + s, top};
  targetPosition = {hit.x - s, hit.y};
}

void AircraftBullet::Init(int damage, bool flipX, eng::Vec2 startP, eng::Vec2 targetP) {
  Damager* d = object().Get<Damager>();
  if (!d) d = object().GetInChildren<Damager>(true);
  if (d) d->damage = damage;
  if (eng::SpriteRenderer* sr = object().GetInChildren<eng::SpriteRenderer>(true)) sr->SetFlipX(flipX);
  // Both ends must be stored before the routine starts, because MoveObject measures its journey
  // from them.
  startPosition = startP;
  targetPosition = targetP;
  object().SetActive(true);
  StartRoutine(MoveObject());
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance())
    fx->Smoke(5.f, &transform(), eng::Rect{-2.f, -1.f, 4.f, 2.f}, 90, 0.02f);
}

eng::Routine AircraftBullet::MoveObject() {
  // Progress comes from the time since the start, not from summed steps, so the frame rate does
  // not change the duration: 15 units at 30 per second take 0.5 s, and after 0.1 s f is 0.2.
  const float journey = glm::length(targetPosition - startPosition);
  const float t0 = eng::Time::time();
  while (true) {
    const eng::Vec3 p = transform().position();
    const eng::Vec2 here{p.x, p.y};
    const eng::Vec2 left = here - targetPosition;
    // Tested before moving, so the plane is left at its landing point for a frame before it
    // bursts.
    if (glm::dot(left, left) < kArrived) {
      if (soundEffects)
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(soundEffects, here);
      if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Death2(here);
      object().SetActive(false);
      co_return;
    }
    // A zero-length path is over at once.
    const float f =
        journey > 0.f ? std::clamp((eng::Time::time() - t0) * moveSpeed / journey, 0.f, 1.f) : 1.f;
    transform().SetPosition(eng::Vec3(startPosition + (targetPosition - startPosition) * f, p.z));
    co_await eng::NextFrame{};
  }
}
