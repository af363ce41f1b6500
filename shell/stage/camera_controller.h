#pragma once
// The stage camera: a fixed 16:9 picture, following its target at a capped speed within the
// camera zone the target stands in, starting at the saved camera point; fighters shake it.
#include <vector>

#include "core/singleton.h"
#include "engine/render/sprite.h"

class CameraTrigger;

class CameraController : public Singleton<CameraController> {
 public:
  static constexpr float kAspect = 1.7777778f;
  static constexpr float kFollowSpeed = 100.f;  // units per second
  static constexpr float kStepX = 25.f;         // zone extents count in screens
  static constexpr float kStepY = 14.f;
  static constexpr float kDepth = -10.f;
  // Half the picture's height: 14 units tall, about 25 wide at 16:9.
  static constexpr float kOrthographicSize = 7.f;

  std::vector<eng::Ref<CameraTrigger>> cameraTriggers;
  eng::Ref<CameraTrigger> curCameraTrigger;
  eng::Ref<eng::Object> target;
  float maxX = 0.f, minX = 0.f, maxY = 0.f, minY = 0.f;
  float posX = 0.f, posY = 0.f;
  bool triggerLength0 = true;
  bool isShake = false;

  void OnStart() override;
  void Update() override;
  // A shake cut short by deactivation must not block the next one.
  void OnDisable() override { isShake = false; }

  void UpdateCameraTrigger();
  void FindHero();
  // Ignored while a shake runs: requests are dropped, not queued.
  void CameraShake(float duration, float strength);
  eng::Vec2 GetPosition() const;

  bool InCurCameraTrigger(const CameraTrigger* trigger, eng::Vec2 targetV2) const;
  void SetCurrCameraTrigger(eng::Vec2 targetV2);
  void SetBounds(const CameraTrigger* _curCameraTrigger);
  void FollowTarget(eng::Vec2 targetV2);
  void CameraRect();
  // The viewport that keeps 16:9 on a screen of this shape.
  static eng::Rect ViewportFor(float screenWidth, float screenHeight);

 private:
  eng::Routine Shake(float duration, float strength);
};
