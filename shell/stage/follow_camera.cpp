/*
 * Slides background layers according to how far the camera has crossed this area's box. It works
 * in LateUpdate, after the camera's own Update has moved it, so the layers do not trail by a
 * frame. Outside the box they keep their last position.
 */
#include "shell/stage/follow_camera.h"

#include "engine/physics/collider.h"
#include "shell/stage/camera_controller.h"

void FollowCamera::OnStart() {
  if (CameraController* c = CameraController::Instance()) _cameraController = &c->object();
  _areaCollider = object().Get<eng::BoxCollider>();
}

void FollowCamera::LateUpdate() {
  eng::Object* cam = _cameraController.get();
  eng::BoxCollider* area = _areaCollider.get();
  if (!cam || !area) return;
  eng::Vec3 c = cam->transform().position();
  eng::Vec3 p = transform().position();
  eng::Vec2 centre = eng::Vec2(p.x, p.y) + area->offset();
  eng::Vec2 half = area->size() * 0.5f;
  float leftEdge = centre.x - half.x;
  if (!(c.x > leftEdge && c.x < centre.x + half.x && c.y > centre.y - half.y && c.y < centre.y + half.y))
    return;
  // Runs from 0 to 1; the strict test above already rules out a box of zero width.
  float progress = (c.x - leftEdge) / area->size().x;
  const float ppu = static_cast<float>(PPU);
  for (BackgroundParallax& layer : backgroundParallaxes) {
    eng::Object* go = layer.go.get();
    if (!go) continue;
    float x = c.x + layer.xLeft + (layer.xRight - layer.xLeft) * progress;
    // At 16 pixels per unit, 3.30 becomes 52.8, rounds to 53 and gives 3.3125.
    x = static_cast<float>(eng::RoundToInt(x * ppu)) / ppu;
    eng::Vec3 lp = go->transform().position();
    go->transform().SetPosition(eng::Vec3(x, lp.y, lp.z));
  }
}
