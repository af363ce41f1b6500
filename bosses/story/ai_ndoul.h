#pragma once
// Boss of the fourteenth story stage: a blind marksman who never leaves his spot at the far end of
// a long desert. He fights through three spawners that he sets down beside the player (13 or 25
// ahead, and once the player is within 70 also 13 or 25 behind) and fires from there: a level
// shot, water spouts that burst from the sand, and a freezing volley. Whoever comes within 5 of him
// meets a close blast, at most once every 10 s. The stage's drifting sand carries the player away
// from its rest point and runs back, three times as fast, once it is left.
#include <array>

#include "bosses/boss_ai.h"
#include "engine/core/event.h"

class GunnerVelocity;
class GunnerVelocityDmg;
class GunnerVelocityNova;
class NovaExecutor;
class DamagerTriggerKnockback;

class AINDoul : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/NDoul";
  static constexpr int kBossNameId = 13;
  static constexpr float kHpMult = 0.4f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 10.f;
  static constexpr float kNearX = 70.f;    // closer than this the second phase starts
  static constexpr float kBlastX = 5.f;    // closer than this the close blast answers
  static constexpr float kShotX = 13.f;    // where the level shot and the spouts start
  static constexpr float kVolleyX = 25.f;  // where the freezing volley starts

  eng::Ref<GunnerVelocityDmg> gunnerAttack;
  eng::Ref<GunnerVelocityDmg> gunnerMoveAttack;
  eng::Ref<GunnerVelocityNova> gunnerJumpAttack;
  eng::Ref<NovaExecutor> novaExecutor;
  int jumpAttackTimes = 0;
  eng::Ref<DamagerTriggerKnockback> spellDamager;

  AINDoul();

  void Upgrade() override;
  void AutoDecision() override;
  void BossIntroEnter() override;
  void Deathrattle() override;

  void AnimMoveAttackFire();
  void AnimJumpAttack();

  static void RegisterTemplates();

 private:
  // The player's x, or none when the player is gone.
  bool PlayerX(float& x) const;
  // Sets a spawner down at (x, his own y) and fires it the given way.
  void FireFrom(GunnerVelocity* gunner, float x, float y, bool toRight);
};

// A platform of drifting sand: it creeps from its rest point to its far point while the player
// stands on it and slides back at three times the speed once the player is off. During the
// player's own time stop it holds still under the player, though sand already left still returns.
class Sand : public eng::Component {
 public:
  std::array<eng::Vec2, 2> edgePoint{};  // 0 the rest point, 1 the far point
  eng::Vec2 drift{6.f, 0.f};             // the far point from the rest point, read at the start
  float moveSpeed = 1.5f;
  bool colPlayer = false;
  bool playerTheWorld = false;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnContactEnter(const eng::Contact& c) override;
  void OnContactExit(const eng::Contact& c) override;
  void Update() override;

  void OnTheWorld(bool b) { playerTheWorld = b; }

 private:
  eng::Event<bool>::Token theWorldToken_ = 0;
  bool listening_ = false;
  int contacts_ = 0;  // the player may touch it with more than one collider
};
