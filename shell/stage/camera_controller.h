#pragma once
// The stage camera. So far only the shake that fighters ask for and the centre they read;
// zones, following and the picture shape come with the camera's own work.
#include "core/singleton.h"

class CameraController : public Singleton<CameraController> {
 public:
  bool isShake = false;

  // Ignored while a shake runs: requests are dropped, not queued.
  void CameraShake(float duration, float strength);
  eng::Vec2 GetPosition() const;
  // A shake cut short by deactivation must not block the next one.
  void OnDisable() override { isShake = false; }

 private:
  eng::Routine Shake(float duration, float strength);
};
