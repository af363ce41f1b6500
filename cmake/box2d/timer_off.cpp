// Stands in for Box2D's own b2_timer.cpp. The world times every island and solver pass for its
// profile with gettimeofday, which cost a noticeable share of a frame; the game never reads that
// profile, so the timer does nothing and always reads zero.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0.0f;
}
