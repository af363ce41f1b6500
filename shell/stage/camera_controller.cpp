#include "shell/stage/camera_controller.h"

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
