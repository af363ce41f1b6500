#pragma once
// A platform that travels through points relative to its start: ping-pong, looping or a single
// pass, at constant speed, easing out or by a speed curve, pausing at each point. It reports
// its velocity so that riders can follow, and PlatformCatcher carries the character on it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

// One point of a path: its offset from the platform's home position and the wait on arrival.
struct PathMovementElement {
  eng::Vec3 PathElementPosition{0.f};
  float Delay = 0.f;
};

// A speed factor by progress along a segment: smooth between keys, flat outside them.
struct SpeedCurve {
  struct Key {
    float time = 0.f;
    float value = 0.f;
  };
  std::vector<Key> keys{{0.f, 1.f}, {1.f, 0.f}};
  float Evaluate(float t) const;
};

class MovingPlatform : public eng::Component {
 public:
  enum class CycleOptions { BackAndForth = 0, Loop = 1, OnlyOnce = 2 };
  enum class MovementDirection { Ascending = 0, Descending = 1 };
  enum class PossibleAccelerationType { ConstantSpeed = 0, EaseOut = 1, AnimationCurve = 2 };

  CycleOptions CycleOption = CycleOptions::BackAndForth;
  MovementDirection LoopInitialMovementDirection = MovementDirection::Ascending;
  std::vector<PathMovementElement> PathElements;
  float MovementSpeed = 1.f;
  PossibleAccelerationType AccelerationType = PossibleAccelerationType::ConstantSpeed;
  SpeedCurve Acceleration;
  float MinDistanceToGoal = 0.1f;
  float initSpeed = 0.f;

  eng::Vec3 CurrentSpeed() const { return currentSpeed_; }
  virtual bool CanMove() const { return true; }

  void OnStart() override;
  virtual void Initialization();
  void Update() override;
  virtual void Move();
  virtual void MoveAlongThePath();
  virtual void ChangeDirection();

  void GetInitSpeed() { initSpeed = MovementSpeed; }
  void SetSpeedTo0() { MovementSpeed = 0.f; }
  void SetSpeedToInit() { MovementSpeed = initSpeed; }

  virtual void UpdateOriginalTransformPosition(eng::Vec3 p) { _originalTransformPosition = p; }
  virtual eng::Vec3 GetOriginalTransformPosition() const { return _originalTransformPosition; }
  virtual void SetOriginalTransformPositionStatus(bool s) { _originalTransformPositionStatus = s; }
  virtual bool GetOriginalTransformPositionStatus() const { return _originalTransformPositionStatus; }

  static float Remap(float x, float A, float B, float C, float D) { return (x - A) / (B - A) * (D - C) + C; }

  int currentIndex() const { return _currentIndex; }
  int direction() const { return _direction; }
  bool endReached() const { return _endReached; }

 protected:
  // The path iterator: the first step yields point 0, every later one the next point by the cycle.
  void AdvancePath();
  eng::Vec3 CurrentPoint() const;

  eng::Vec3 _originalTransformPosition{0.f};
  bool _originalTransformPositionStatus = false;
  bool _active = false;
  bool _pathStarted = false;
  int _direction = 1;
  eng::Vec3 _initialPosition{0.f}, _finalPosition{0.f};
  eng::Vec3 _previousPoint{0.f};
  float _waiting = 0.f;
  int _currentIndex = 0;
  float _distanceToNextPoint = 0.f;
  bool _endReached = false;
  eng::Vec3 currentSpeed_{0.f};
};

// Makes the character ride the platform it stands on: a child of it while they touch.
class PlatformCatcher : public eng::Component {
 public:
  void OnContactEnter(const eng::Contact& c) override;
  void OnContactExit(const eng::Contact& c) override;
};
