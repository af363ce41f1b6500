#pragma once
// Character 7's outside help. The plane dives from above the picture onto the first foe in
// view (or the ground by him), trailing smoke, and bursts where it lands. The soldier stands
// behind him and fires a burst ahead; on a nearly dead foe in a part-2 stage he shouts.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

class SimpleObjectPooler;

class Aircraft : public eng::Component {
 public:
  static constexpr eng::Vec2 kViewHalf{12.5f, 7.f};
  static constexpr float kStartAbove = 11.f;
  static constexpr float kGroundRay = 50.f;
  static constexpr float kNoTargetBehind = 2.f;
  static constexpr float kTargetSlant = 1.f;

  uint32_t targetLayerMask = 0;
  eng::AudioClip soundEffects;
  eng::Ref<SimpleObjectPooler> pooler;
  int damage = 0;
  eng::Ref<eng::Object> currentAircraft;
  eng::Vec2 startPosition{0.f};
  eng::Vec2 targetPosition{0.f};

  void Fire(bool isFacingRight);
  void CalculateFlightPath(eng::Collider* target, bool isFacingRight, eng::Vec2 cameraPosition);
  void SetDamage(int dmg) { damage = dmg; }
};

class AircraftBullet : public eng::Component {
 public:
  static constexpr float kArrived = 1e-10f;  // squared distance

  eng::AudioClip soundEffects;
  eng::Vec2 startPosition{0.f};
  eng::Vec2 targetPosition{0.f};
  float moveSpeed = 30.f;

  void Init(int damage, bool flipX, eng::Vec2 startP, eng::Vec2 targetP);

 private:
  eng::Routine MoveObject();
};
