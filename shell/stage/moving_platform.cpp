/*
 * Moves an object through a list of points held as offsets from its original position, and carries
 * the player along. Each frame Update runs Move, which waits out a delay, steps towards the
 * current point and, once near enough, lets AdvancePath pick the next. PlatformCatcher makes a
 * touching player a child of the platform until contact ends.
 */
#include "shell/stage/moving_platform.h"

#include <algorithm>

#include "engine/physics/body.h"

// Needs keys in ascending time; outside them the end values hold. Between two keys the blend
// starts and ends flat: from 0 to 1, a quarter of the way gives 0.0625 * 2.5 = 0.156.
float SpeedCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    if (b.time <= a.time) return b.value;
    float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u * u * (3.f - 2.f * u);
  }
  return keys.back().value;
}

void MovingPlatform::OnStart() {
  Initialization();
  initSpeed = MovementSpeed;
}

void MovingPlatform::Initialization() {
  _active = true;
  _endReached = false;
  if (PathElements.empty()) return;
  _direction = LoopInitialMovementDirection == MovementDirection::Descending ? -1 : 1;
  _pathStarted = false;
  _previousPoint = eng::Vec3(0.f);
  AdvancePath();
  // The origin is taken only once, so running this again does not shift the path. With origin x 10
  // and first offset 2 the platform starts at 12; taking the origin anew would put it at 14.
  if (!GetOriginalTransformPositionStatus()) {
    UpdateOriginalTransformPosition(transform().position());
    SetOriginalTransformPositionStatus(true);
  }
  transform().SetPosition(_originalTransformPosition + PathElements[0].PathElementPosition);
}

// The first call only selects point 0. With three points, BackAndForth then goes 1, 2, 1, 0,
// OnlyOnce stops after 2, and a descending Loop goes 2, 1, 0.
void MovingPlatform::AdvancePath() {
  const int n = static_cast<int>(PathElements.size());
  if (n == 0) return;
  if (!_pathStarted) {
    _pathStarted = true;
    _currentIndex = 0;
    return;
  }
  if (n < 2) return;
  int index = _currentIndex;
  switch (CycleOption) {
    case CycleOptions::BackAndForth:
    case CycleOptions::OnlyOnce:
      if (index <= 0) {
        _direction = 1;
        index += 1;
      } else if (index < n - 1) {
        index += _direction;
      } else if (CycleOption == CycleOptions::BackAndForth) {
        _direction = -1;
        index -= 1;
      } else {
        _direction = 0;
        _endReached = true;
        currentSpeed_ = eng::Vec3(0.f);
      }
      break;
    case CycleOptions::Loop:
      index += _direction;
      if (index < 0) index = n - 1;
      if (index > n - 1) index = 0;
      break;
  }
  _currentIndex = index;
}

eng::Vec3 MovingPlatform::CurrentPoint() const {
  if (_currentIndex < 0 || _currentIndex >= static_cast<int>(PathElements.size())) return eng::Vec3(0.f);
  return PathElements[static_cast<size_t>(_currentIndex)].PathElementPosition;
}

void MovingPlatform::ChangeDirection() {
  _direction = -_direction;
  AdvancePath();
}

void MovingPlatform::Update() {
  if (PathElements.empty() || _endReached || !CanMove()) return;
  Move();
}

void MovingPlatform::Move() {
  const float dt = eng::Time::deltaTime();
  _waiting -= dt;
  if (_waiting > 0.f) {
    currentSpeed_ = eng::Vec3(0.f);
    return;
  }
  _initialPosition = transform().position();
  MoveAlongThePath();
  const eng::Vec3 target = _originalTransformPosition + CurrentPoint();
  _distanceToNextPoint = glm::distance(transform().position(), target);
  if (_distanceToNextPoint < MinDistanceToGoal) {
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(PathElements.size()))
      _waiting = PathElements[static_cast<size_t>(_currentIndex)].Delay;
    // Saved before AdvancePath changes the index, as the curve measures its segment from the point
    // just reached.
    _previousPoint = CurrentPoint();
    AdvancePath();
  }
  _finalPosition = transform().position();
  // A frame of no time (paused game) moves nothing: its speed is zero, not 0 / 0.
  currentSpeed_ = dt > 0.f ? (_finalPosition - _initialPosition) / dt : eng::Vec3(0.f);
  // The final step may have covered some distance, and Update returns early from now on, so a
  // speed left here would never be cleared.
  if (_endReached) currentSpeed_ = eng::Vec3(0.f);
}

void MovingPlatform::MoveAlongThePath() {
  const float dt = eng::Time::deltaTime();
  const eng::Vec3 pos = transform().position();
  const eng::Vec3 target = _originalTransformPosition + CurrentPoint();
  // Stops at the target instead of overshooting: with 0.3 left and a step of 0.5 it returns the
  // target itself.
  auto toward = [&](float maxStep) {
    eng::Vec3 d = target - pos;
    float len = glm::length(d);
    if (len <= maxStep || len == 0.f) return target;
    return pos + d / len * maxStep;
  };
  switch (AccelerationType) {
    case PossibleAccelerationType::ConstantSpeed:
      transform().SetPosition(toward(MovementSpeed * dt));
      break;
    case PossibleAccelerationType::EaseOut:
      // Covers a share of what is left: speed 2 at 0.1 s takes a fifth, so 10 units become 8, then
      // 6.4. The clamp keeps a long frame from passing the target.
      transform().SetPosition(pos + (target - pos) * std::clamp(MovementSpeed * dt, 0.f, 1.f));
      break;
    case PossibleAccelerationType::AnimationCurve: {
      float segment = glm::distance(_previousPoint, CurrentPoint());
      if (segment == 0.f) return;
      float factor = Acceleration.Evaluate(1.f - _distanceToNextPoint / segment);
      transform().SetPosition(toward(factor * MovementSpeed * dt));
      break;
    }
  }
}

void PlatformCatcher::OnContactEnter(const eng::Contact& c) {
  eng::Body* b = c.otherBody;
  if (!b || !b->object().CompareTag("Player")) return;
  b->object().SetParent(&object(), true);
}

void PlatformCatcher::OnContactExit(const eng::Contact& c) {
  eng::Body* b = c.otherBody;
  if (!b || !b->object().CompareTag("Player")) return;
  // If another platform has already become the parent, this late exit must not detach the player
  // from it.
  if (b->object().parent() == &object()) b->object().SetParent(nullptr, true);
}
