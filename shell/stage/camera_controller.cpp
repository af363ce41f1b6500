/*
 * Moves the camera toward its target each frame, clamped to the limits of the current zone. Update
 * picks a new zone only when the target has left the current one, derives the limits from it and
 * then follows. Nothing moves until UpdateCameraTrigger has found at least one zone, so call it
 * once the stage's zones exist, and FindHero once the player does. A shake runs as a routine
 * beside this and writes the same position.
 */
#include "shell/stage/camera_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "shell/data/temp_data.h"
#include "shell/stage/camera_trigger.h"

void CameraController::OnStart() {
  CameraRect();
  transform().SetPosition(TempData::GetCameraPoint());
  // Its own object until FindHero runs, so the camera holds its place unless the zone limits push
  // it.
  target = &object();
}

// Returns fractions of the screen, centred. At 2560 x 1080 the picture takes 0.75 of the width
// from x = 0.125; at 1024 x 768 it takes 0.75 of the height from y = 0.125. A height of zero
// counts as 16:9 and gives the full screen.
eng::Rect CameraController::ViewportFor(float screenWidth, float screenHeight) {
  float a = screenHeight > 0.f ? screenWidth / screenHeight : kAspect;
  if (a >= kAspect) {
    float w = kAspect / a;
    return eng::Rect((1.f - w) * 0.5f, 0.f, w, 1.f);
  }
  float h = a / kAspect;
  return eng::Rect(0.f, (1.f - h) * 0.5f, 1.f, h);
}

void CameraController::CameraRect() {
  if (auto* cam = object().Get<eng::Camera>())
    cam->SetRect(
        ViewportFor(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())));
}

void CameraController::Update() {
  if (triggerLength0) return;
  eng::Object* t = target.get();
  if (!t) return;
  eng::Vec3 p = t->transform().position();
  eng::Vec2 v2(p.x, p.y);
  // Where zones overlap, the current one stays in force until the target leaves it. Between zones
  // the last one and its limits remain.
  if (!InCurCameraTrigger(curCameraTrigger.get(), v2)) {
    SetCurrCameraTrigger(v2);
    SetBounds(curCameraTrigger.get());
  }
  FollowTarget(v2);
}

void CameraController::UpdateCameraTrigger() {
  cameraTriggers.clear();
  for (CameraTrigger* c : eng::FindAll<CameraTrigger>()) cameraTriggers.emplace_back(c);
  triggerLength0 = cameraTriggers.empty();
}

void CameraController::FindHero() {
  target = eng::FindWithTag("Player");
}

bool CameraController::InCurCameraTrigger(const CameraTrigger* trigger, eng::Vec2 targetV2) const {
  if (!trigger) return false;
  auto* box = trigger->object().Get<eng::BoxCollider>();
  if (!box) return false;
  eng::Vec3 zp = trigger->transform().position();
  eng::Vec2 centre = eng::Vec2(zp.x, zp.y) + box->offset();
  eng::Vec2 half = box->size() * 0.5f;
  // Strict comparisons: a target exactly on the edge counts as outside.
  return targetV2.x > centre.x - half.x && targetV2.x < centre.x + half.x && targetV2.y > centre.y - half.y &&
         targetV2.y < centre.y + half.y;
}

void CameraController::SetCurrCameraTrigger(eng::Vec2 targetV2) {
  if (cameraTriggers.empty()) return;
  // A single zone applies even while the target is outside its box.
  if (cameraTriggers.size() == 1) {
    curCameraTrigger = cameraTriggers[0];
    return;
  }
  for (auto& z : cameraTriggers)
    if (InCurCameraTrigger(z.get(), targetV2)) {
      curCameraTrigger = z;
      return;
    }
}

void CameraController::SetBounds(const CameraTrigger* zone) {
  if (!zone) return;
  eng::Vec3 zp = zone->transform().position();
  // For a zone at x = 100 with right = 1 and left = 0, the camera centre may range from 100 to
  // 125.
  maxX = zp.x + kStepX * zone->right;
  minX = zp.x - kStepX * zone->left;
  maxY = zp.y + kStepY * zone->up;
  minY = zp.y - kStepY * zone->down;
}

void CameraController::FollowTarget(eng::Vec2 targetV2) {
  // The lower bound first, as a zone narrower than nothing would have it.
  float x = targetV2.x < minX ? minX : (targetV2.x > maxX ? maxX : targetV2.x);
  float y = targetV2.y < minY ? minY : (targetV2.y > maxY ? maxY : targetV2.y);
  // These hold the clamped goal, not the position reached this frame.
  posX = x;
  posY = y;
  eng::Vec3 to(x, y, kDepth);
  transform().SetPosition(
      eng::MoveTowards(transform().position(), to, kFollowSpeed * eng::Time::deltaTime()));
}

void CameraController::CameraShake(float duration, float strength) {
  if (isShake) return;
  StartRoutine(Shake(duration, strength));
}

eng::Vec2 CameraController::GetPosition() const {
  eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

eng::Routine CameraController::Shake(float duration, float strength) {
  isShake = true;
  // Each step is offset from this fixed point rather than from the last position, so the jitter
  // cannot drift, and the camera ends where it began.
  eng::Vec3 start = transform().position();
  float remaining = duration;
  while (remaining > 0.f) {
    transform().SetPosition(start + eng::Random::InsideUnitSphere() * strength);
    remaining -= eng::Time::deltaTime();
    co_await eng::NextFrame{};
  }
  transform().SetPosition(start);
  isShake = false;
}
