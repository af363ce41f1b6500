#pragma once
// One-shot landing detectors for objects moved by hand: each frame a ray along the path since
// the last frame; the first time it meets a surface of the detector's layers the hook fires once.
// Disabling and enabling (as pools do) re-arms it.
#include <cstdint>

#include "engine/core/engine.h"

class DetectorRayBase : public eng::Component {
 public:
  uint32_t detectLayer = 0;
  eng::Vec2 contactPoint{0.f};
  bool isGrounded = false;
  bool hasDetectedGround = false;
  eng::Vec2 lastPosition{0.f};

  void OnCreate() override { InitDetectLayer(); }
  void OnEnable() override;
  void OnDisable() override { ResetDetectionState(); }
  void Update() override;

  virtual void InitDetectLayer() {}
  virtual void DetectedGroundThen();
  void CheckGround();
  void ResetDetectionState();

 protected:
  eng::Vec2 Here() const;
};

class DetectorRay_Platforms : public DetectorRayBase {
 public:
  void InitDetectLayer() override;
};

// Lands on ground or on the player's side.
class DetectorRay_PlatformsAndPlayer1 : public DetectorRayBase {
 public:
  void InitDetectLayer() override;
};

// Lands on ground or on an enemy.
class DetectorRay_PlatformsAndPlayer2 : public DetectorRayBase {
 public:
  void InitDetectLayer() override;
};
