/*
 * Declares the state and hooks through which a concrete enemy is driven. Subclasses fill in
 * AutoDecision and UpdateAction; the ActionMove calls leave their result in actionPoint,
 * actionStep and currentAction, which UpdateAction can read on later frames. Movement functions
 * returning bool report completion, and several keep progress in the fields here, so an
 * interrupted move may need its flag reset before the next one starts.
 */
#pragma once
// Base of every enemy and boss: the decision loop (a decision on animator state entries, an
// action stepped every frame while the control gate is open), targets, home point, difficulty
// scaling, boss intro, time-stop and rush reactions, death, and the movement vocabulary.
#include "core/unit.h"

class AIActionController;
class Damager;
class DamagerTrigger;

class AI : public Unit {
 public:
  enum class Action {
    none = 0,
    intro = 1,
    intro1 = 2,
    move = 3,
    jump = 4,
    attack = 5,
    moveAttack = 6,
    jumpAttack = 7,
    jumpJump = 8,
    spell = 9,
    spell1 = 10,
    guard = 11,
    dash = 12,
  };
  enum class CharState { normal = 0, gameover = 1, oraora = 2 };
  // The meaning depends on the use. SetActionPoint treats any x type other than self as the
  // player, and any y type other than alertTarget and self as an absolute height.
  enum class Target {
    none = 0,
    alertTarget = 1,
    self = 2,
    reAlertTarget = 3,
    left = 4,
    right = 5,
    value = 6
  };

  AI();

  // The control gate: UpdateAction runs only while this is true.
  bool DecAction = false;
  int currentState = 0;
  Action currentAction = Action::none;
  eng::Ref<eng::Object> AlertTarget;
  eng::Vec2 initPosition{0, 0};
  eng::Ref<AIActionController> actionController;
  int charID = 0;
  eng::RoutineHandle DashDamagerCoroutine;
  eng::Wait wfsDashDamager{0.5f};
  // An enemy starts asleep, and CtrlTrue does nothing for the gate until Rebirth clears this.
  bool sleep = true;
  bool beTheWorld = false;
  CharState charState = CharState::normal;
  int thirdArcAtk = 0;
  int actionSelect = -1;
  // Where the current action is heading; Dtp moves towards it and compares the facing with it.
  eng::Vec2 actionPoint{0, 0};
  int actionStep = -1;
  float setActionPointX = 0.f;
  float setActionPointY = 0.f;
  eng::Vec2 direction{0, 0};
  // Progress of DirTowardsV2, which sets it back to zero on completion.
  float traveledDistance = 0.f;
  // True means the next jump call computes a new arc; false means one is under way and its stored
  // values are reused.
  bool jumpDataIsNotSet = true;
  bool isUpward = false;
  float jump_time = 0.f;
  float jump_velocityH = 0.f;
  // Signed vertical acceleration: negative on the way up, where it brakes the rise, and negative
  // on the way down, where it speeds the fall.
  float jump_a = 0.f;
  float jump_v0 = 0.f;
  float jump_velocityV = 0.f;
  float jump_timer = 0.f;
  // Plays the same part for DecTowardsV2 as jumpDataIsNotSet does for jumps.
  bool DecelerateDataIsNotSet = true;
  float dec_x = 0.f;
  float dec_a = 0.f;
  float dec_v = 0.f;
  float decX_x = 0.f;
  float dex2ax = 0.f;
  // Square of the wanted end speed, kept so that each frame needs only the distance left.
  float dexVt2 = 0.f;
  // Goal of both run-away routines.
  eng::Vec2 deathP{0, 0};
  bool toDoRunAway = false;
  int runAwayStep = 0;
  // Switches on the rush reactions: without it KnockbackLookAtMe and ThirdCurrentActionNone do
  // nothing.
  bool thirdDmg = false;

  // Slots overridden from Unit.
  void OnCreate() override;
  void InitComponent() override;
  void Death(eng::Vec2 attackerPos) override;
  void BeTheWorld(float dur) override;
  void BeStun(float dur) override;
  void OnKnockbackFinish() override;
  // Slots added here.
  virtual void AutoDecision() {}
  virtual void UpdateAction() {}
  virtual void BossIntroEnter() {}
  virtual void SliderBossOn();
  // Virtual so that a subclass can use another range; the default is measured from initPosition.
  virtual void LimitActionPointX();

  void Update() override;

  // Control gate.
  void CtrlTrue();
  void CtrlFalseThen();

  // Targets and identity.
  void GetCharID();
  void SetInitPosition();
  void ResetDirection();

  // Difficulty.
  void ThirdUpgradeBasic(float hpMult);
  void Iam3rdUnit() { thirdDmg = true; }

  // Intro.
  void BossIntro();
  void BossIntroRebirth();
  void Rebirth();
  eng::Routine IntroExit();

  // Time stops and pulls.
  void BeTheWorldFalse();
  void PlayerBeTheWorld(float dur);
  void MapTheWorld(float dur);
  eng::Routine MapTheWorldExit();
  void PlayerPull(eng::Vec2 v2, float ms);

  // Rush reactions.
  void AIStateOraOra() { charState = CharState::oraora; }
  void AIStateNormal() { charState = CharState::normal; }
  void ThirdCurrentActionNone();
  void KnockbackLookAtMe(eng::Object* customTarget);
  void PlayDamageRandom();

  // Death effects (animation events or calls from Deathrattle).
  void EnemyDeathAnim();
  void EnemyDeathAnim2();

  // Facing and distances.
  void LookAtVector2(eng::Vec2 v2);
  void LookAtTarget(eng::Object* target);
  void TurnAround();
  float DistanceXY(eng::Vec2 vector2) const;
  float DistanceAbsX(eng::Vec2 vector2) const;
  float DistanceAbsY(eng::Vec2 vector2) const;

  // Action points.
  void SetActionPoint(Target typeX, float offsetX, Target typeY, float offsetY, int limitType);
  // Aims at a point the given distance away towards pointB, which may lie beyond pointB, and
  // applies no limit.
  void SetActionPointDir(eng::Vec2 pointB, float distance);
  void ActionMoveTowardsTargetOffset(Target lookAt, Action anim, Target typeX, float offsetX, Target typeY,
                                     float offsetY, int step, Action updateAction, int limitType);
  void ActionMoveTowardsTargetOffsetBoss(Target lookAt, Action anim, Target typeX, float offsetX,
                                         Target typeY, float offsetY, int step, Action updateAction);
  void ActionMoveTowardsTargetOffsetRoom(Target lookAt, Action anim, Target typeX, float offsetX,
                                         Target typeY, float offsetY, int step, Action updateAction);
  // The variant without a limit: it passes -1, so the point may leave the home range that the Boss
  // and Room variants keep to.
  void ActionMoveTowardsTargetOffsetNL(Target lookAt, Action anim, Target typeX, float offsetX, Target typeY,
                                       float offsetY, int step, Action updateAction);
  void ActionMoveTowardsV2(eng::Vec2 lookAt, Action anim, eng::Vec2 vector2, int step, Action updateAction);

  // Movement, stepped once per frame from UpdateAction.
  void LinearTowardsV2(eng::Vec2 vector2, float mult);
  bool StraightTowardsV2(eng::Vec2 vector2, float mult, float dis);
  bool Dtp(float mult);
  bool DashTowardsPlayer(int targetX, float mult);
  bool DashTowardsPlayerRougeRoom(int targetX, float mult);
  bool DirTowardsV2(eng::Vec2 vector2, float mult, float distance);
  bool JumpTowardsV2(eng::Vec2 vector2, float mult);
  bool JumpTowardsV2Knockback(eng::Vec2 vector2, float mult);
  bool JumpTowardsV2D(eng::Vec2 vector2, float mult, float speed);
  // Call this when a jump is abandoned, or the next one would continue the old arc.
  void ReJumpTowards() { jumpDataIsNotSet = true; }
  bool DecTowardsV2(eng::Vec2 vector2, float v0, float vt);
  eng::Routine RunAway(float mult);
  eng::Routine RunAwayPlayDeath(float mult);
  void DashDamage(Damager* dashDamager);
  void DashDamage(DamagerTrigger* dashDamager);

 protected:
  // Writes a plane position with depth 0.
  void SetPosition2D(eng::Vec2 p);
  eng::Vec2 TargetPosition() const;

 private:
  // Takes a Ref by value, because the parameter lives in the routine across the wait and has to be
  // checked again afterwards.
  eng::Routine SetDashDamage(eng::Ref<Damager> damager);
  eng::Routine SetDashDamageTrigger(eng::Ref<DamagerTrigger> damager);
};
