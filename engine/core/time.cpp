/*
 * Advances scaled and unscaled time once a frame and forwards the static Time calls to the current
 * runtime's clock.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace eng {

void Clock::BeginFrame(float realDt) {
  ++frameCount_;
  unscaledDeltaTime_ = realDt;
  // At scale 0.5, a 0.02 s frame adds 0.01 s to time_ and accumulator_ but 0.02 s to
  // unscaledTime_.
  deltaTime_ = realDt * timeScale_;
  unscaledTime_ += realDt;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

void Clock::BeginFixedStep() {
  // Until EndFixedStep, deltaTime() returns kFixedDeltaTime instead of the frame's delta.
  inFixedStep_ = true;
}
void Clock::EndFixedStep() {
  inFixedStep_ = false;
  ++fixedSteps_;
}

float Time::deltaTime() {
  return Runtime::Get().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
  return Runtime::Get().clock().unscaledDeltaTime();
}
float Time::time() {
  return Runtime::Get().clock().time();
}
float Time::unscaledTime() {
  return Runtime::Get().clock().unscaledTime();
}
float Time::timeScale() {
  return Runtime::Get().clock().timeScale();
}
void Time::SetTimeScale(float scale) {
  Runtime::Get().clock().SetTimeScale(scale);
}
uint64_t Time::frameCount() {
  return Runtime::Get().clock().frameCount();
}
void SetTargetFrameRate(int fps) {
  Runtime::Get().clock().SetTargetFrameRate(fps);
}

}  // namespace eng
