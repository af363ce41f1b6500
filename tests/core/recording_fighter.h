#pragma once
// A fighter whose reactions are written down, so a test can see what reached it.
#include <string>
#include <vector>

#include "core/unit.h"

namespace test {

class RecordingFighter : public Unit {
 public:
  std::vector<float> stuns;
  std::vector<float> catches;
  std::vector<std::string> knockbacks;  // "x:<type>" by position, "facing:<type>" by facing
  int hurts = 0;
  std::vector<eng::Vec2> hitsFrom;  // where each surviving hit says it came from

  void Upgrade() override {
    MaximumHP = 100;
    SetInitMoveSpeed(10);
  }
  void BeStun(float dur) override { stuns.push_back(dur); }
  void BeCatch(float dur) override { catches.push_back(dur); }
  void BeKnockback(float, int type) override { knockbacks.push_back("x:" + std::to_string(type)); }
  void BeKnockback(bool, int type) override { knockbacks.push_back("facing:" + std::to_string(type)); }
  void BeHurt(float, HurtDur) override { ++hurts; }
  void GetDamageThenV2(eng::Vec2 from, int) override { hitsFrom.push_back(from); }

  // Health for the test, refilled.
  void SetHealth(int max, int current) {
    MaximumHP = max;
    InitHP();
    if (current < max) UpdateHP(current - max);
  }
};

}  // namespace test
