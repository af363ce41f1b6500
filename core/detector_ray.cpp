/*
 * Finds a landing by casting a ray from the last frame's position to the present one, so a fast
 * object cannot skip a thin surface between frames. Update checks first and only then moves the
 * start point on. The subclasses differ only in their layer mask.
 */
#include "core/detector_ray.h"

#include <cmath>

#include "engine/physics/physics.h"

eng::Vec2 DetectorRayBase::Here() const {
  eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

void DetectorRayBase::OnEnable() {
  ResetDetectionState();
  // Must follow the reset, which zeroes lastPosition: otherwise the first ray would run from the
  // world origin to the object.
  lastPosition = Here();
}

void DetectorRayBase::Update() {
  if (!hasDetectedGround) CheckGround();
  lastPosition = Here();
}

void DetectorRayBase::ResetDetectionState() {
  isGrounded = false;
  hasDetectedGround = false;
  lastPosition = eng::Vec2(0.f);
  contactPoint = eng::Vec2(0.f);
}

void DetectorRayBase::CheckGround() {
  eng::Vec2 delta = Here() - lastPosition;
  float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // Moving from (0, 2) to (0, 1.5) casts a ray 0.5 long along (0, -1).
  if (distance > 0.01f) {
    eng::Vec2 direction = distance > 0.00001f ? delta / distance : eng::Vec2(0.f);
    eng::RaycastHit hit = eng::Physics::Raycast(lastPosition, direction, distance, detectLayer);
    if (hit) {
      if (isGrounded || hasDetectedGround) return;
      contactPoint = hit.point;
      isGrounded = true;
      // The contact point and isGrounded are set before the hook, so an override can read them.
      DetectedGroundThen();
      hasDetectedGround = true;
      return;
    }
  }
  if (!hasDetectedGround) isGrounded = false;
}

void DetectorRayBase::DetectedGroundThen() {
  eng::Log::Info("物体 " + object().name() + " 接触地面（仅触发一次），接触点：(" +
                     eng::FormatFloat(contactPoint.x) + ", " + eng::FormatFloat(contactPoint.y) + ")",
                 &object());
}

void DetectorRay_Platforms::InitDetectLayer() {
  detectLayer = eng::Layers::GetMask({"Platforms"});
}

void DetectorRay_PlatformsAndPlayer1::InitDetectLayer() {
  detectLayer = eng::Layers::GetMask({"Platforms", "Player1"});
}

void DetectorRay_PlatformsAndPlayer2::InitDetectLayer() {
  detectLayer = eng::Layers::GetMask({"Platforms", "Player2"});
}
