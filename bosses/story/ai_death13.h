#pragma once
// The flying reaper of story stage 10. It never touches the ground: it circles a loop of six points,
// leaves a gun pod behind every second that shoots at the player, and lets go volleys of balloons.
// Under 80 % it lets its sickle loose to hop across the arena; under 30 % a cloud swallows the
// sickle and hunts the player while the reaper itself vanishes and reappears about the arena.
#include <array>

#include "bosses/boss_ai.h"
#include "core/color32.h"

class GunnerVelocity;
class GunnerVelocityDmg;
class SimpleObjectPooler;
class Damager;
class AIDeath13;
namespace eng {
class SpriteRenderer;
}

// The sickle: asleep until the reaper throws it, then it rises and drops in 5-unit hops from one
// side of the arena to the other and back.
class AIDeath13Sickle : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Death13Sickle";
  eng::Ref<Damager> damager;
  bool moveToRight = true;

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void SetStep() { actionSelect = 0; }
  void MoveToCombo(eng::Object* alertTarget);

 private:
  float HopX() const { return moveToRight ? 5.f : -5.f; }
};

// The cloud: asleep until the last phase, it picks up the sickle, then drifts after the player.
class AIDeath13Cloud : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Death13Cloud";
  eng::Ref<Damager> damager;

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void MoveToCombo(eng::Object* alertTarget);
};

// A gun pod's component: its clip asks the reaper to fire.
class AIDeath13Gun : public eng::Component {
 public:
  eng::Ref<AIDeath13> death13;

  AIDeath13Gun();
  void SetDeath13(AIDeath13* ai);
  void AnimFire();
  void AnimEnd();  // the pod's clip is over: back to the pool
};

// A balloon takes one of four colours each time it is let go.
class Death13Balloon : public eng::Component {
 public:
  std::array<eng::Ref<eng::SpriteRenderer>, 1> sprites;
  std::array<Color32, 4> color32{Color32(232, 208, 32, 255), Color32(96, 208, 224, 255),
                                 Color32(152, 232, 0, 255), Color32(240, 96, 255, 255)};
  Color32 color;

  void OnEnable() override;
};

class AIDeath13 : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Death13";
  static constexpr int kBossNameId = 10;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 5;
  static constexpr float kPodPeriod = 1.f;

  eng::Ref<GunnerVelocity> gunnerBalloon;
  std::array<eng::Vec2, 6> state0v2{};
  std::array<eng::Vec2, 6> state1v2{};
  std::array<eng::Vec2, 3> state2V2{};
  int moveStep = 0;
  eng::Ref<SimpleObjectPooler> gunnerPooler;
  eng::Ref<eng::Object> go;
  eng::Vec2 v2{0.f, 0.f};
  eng::Ref<GunnerVelocityDmg> gunnerVelocity;
  eng::Ref<AIDeath13Sickle> aiDeath13Sickle;
  eng::Ref<AIDeath13Cloud> aiDeath13Cloud;

  AIDeath13();

  void OnStart() override;
  void Upgrade() override;
  void Deathrattle() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BossIntroEnter() override;
  void Victory() override;

  // A pod's shot: from the latest pod's point, at the player.
  void Fire();

  void AnimMoveAttack();
  void AnimSpellOutP();
  void AnimSpellIn();
  void AnimInit(int i);

  static void RegisterTemplates();

 private:
  void DropPod();
  void Patrol();
};
