#pragma once
// Game time. Fighters and timers read these; the runtime advances them once a frame.
#include <cstdint>

namespace eng {

class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // physics-step counts are gameplay

  void BeginFrame(float realDt);
  void BeginFixedStep();
  void EndFixedStep();

  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double timeExact() const { return time_; }
  double unscaledTimeExact() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedSteps_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Scaled time not yet consumed by fixed steps.
  double& fixedAccumulator() { return accumulator_; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
  uint64_t fixedSteps_ = 0;
  double accumulator_ = 0;
  bool inFixedStep_ = false;
  int targetFrameRate_ = -1;
};

// Static access to the current runtime's clock.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

void SetTargetFrameRate(int fps);

}  // namespace eng
