#pragma once
// Trigger areas placed in maps that act once when the character walks in: checkpoints, arena gates with their
// go-ahead arrow, a scripted six-shot intro, one-way passages and effects handed to the character.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class AI;
class AIRogue;
class PlayerControl;

// The character's object for a collider that entered, or nullptr when it is not the character.
eng::Object* PlayerObjectOf(eng::Collider& c);

class CheckPoint : public eng::Component {
 public:
  int checkPointID = 0;
  bool MapColliderGoActive = true;
  eng::Ref<eng::Object> MapCollider;
  eng::Ref<eng::Animator> anim;
  bool alreadyTriggered = false;

  void OnTriggerEnter(eng::Collider& other) override;
};

class GoAhead : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  bool alreadyTriggered = false;

  void OnTriggerEnter(eng::Collider& other) override;
  void SetAnimOn();
};

class Gate : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  eng::AudioClip se;
  int type = 0;
  eng::Ref<PlayerControl> player;
  bool alreadyTriggered = false;
  eng::Ref<GoAhead> goAhead;
  eng::Ref<AIRogue> boss;
  std::string bossName, goAheadName;  // map links, resolved at start

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void RockmanGate() { type = 1; }
  void SetBoss(AIRogue* b);
  void OnEnemyDeathResponse();
  void AnimPullCharacter();
  static constexpr float kPullDistance = 3.5f;
  static constexpr float kFreeze = 0.4f;

 private:
  void BossInit();
};

class BossIntroArtistic : public eng::Component {
 public:
  std::array<eng::Template, 6> bulletVelocities{};
  bool alreadyTriggered = false;
  eng::Vec2 shootPoint{0.f};
  std::array<eng::Ref<eng::Object>, 6> go{};
  static constexpr std::array<int, 6> kAngles{60, 50, 55, 50, 45, 40};

  void OnCreate() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void AnimFire(int i);
  void AnimDestroy();
};

class OneWay : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  bool alreadyTriggered = false;

  void OnTriggerEnter(eng::Collider& other) override;
};

class TTPop : public eng::Component {
 public:
  eng::Template buff;
  bool alreadyTriggered = false;

  void OnTriggerEnter(eng::Collider& other) override;
};
