#pragma once
// Stage props: a foreground hidden while the character is behind it, the spring pad, and the
// bottomless pit that hands the character to the rescue (or to its death).
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class HideForegroundTrigger : public eng::Component {
 public:
  eng::Ref<eng::Object> foregroundObj;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  // A character with several colliders enters once: colliders inside, per object.
  struct Inside {
    eng::Ref<eng::Object> who;
    int colliders = 0;
  };
  std::vector<Inside> inside_;
};

class Jumper : public eng::Component {
 public:
  float JumpPlatformBoost = 20.f;
  eng::Ref<eng::Animator> animator;

  void OnTriggerEnter(eng::Collider& other) override;
};

class Abysm : public eng::Component {
 public:
  eng::Ref<eng::Object> startPoint;
  eng::Ref<eng::BoxCollider> center;
  eng::Ref<eng::Object> left, right;
  eng::Ref<eng::BoxCollider> bottom;

  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
