/*
 * Moves and controls an enemy frame by frame. A decision picks a facing, a target point, an
 * animation trigger and a currentAction; while DecAction is open, Update runs the subclass's
 * UpdateAction, which can call the movement steps here until they return true. Rebirth wakes the
 * enemy and opens the gate, time stops and stuns close it through the action controller, and Death
 * shuts it. Jumps, decelerations and measured dashes keep their progress in fields between calls,
 * so only one of each kind can be under way at a time.
 */
#include "core/ai.h"

#include <cmath>

#include "characters/player_control.h"
#include "core/ai_action_controller.h"
#include "core/common_effect_gunner.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "shell/data/options_sl.h"
#include "shell/data/temp_data.h"
#include "shell/hud/slider_boss.h"
#include "shell/stage/the_world_color_s.h"

AI::AI() {
  BindMethod("EnemyDeathAnim", &AI::EnemyDeathAnim);
  BindMethod("CtrlTrue", &AI::CtrlTrue);
  BindMethod("CtrlFalseThen", &AI::CtrlFalseThen);
  BindMethod("EnemyDeathAnim2", &AI::EnemyDeathAnim2);
}

void AI::SetPosition2D(eng::Vec2 p) {
  transform().SetPosition(eng::Vec3(p, 0.f));
}

// The player's position; the enemy's own when there is no player to look at.
eng::Vec2 AI::TargetPosition() const {
  if (eng::Object* t = AlertTarget.get()) {
    eng::Vec3 p = t->transform().position();
    return {p.x, p.y};
  }
  return Position2D();
}

// ---- creation and the decision loop ----

void AI::OnCreate() {
  Unit::OnCreate();
  AlertTarget = eng::FindWithTag("Player");
  // The home point is taken once, at creation; LimitActionPointX later measures its range from it.
  SetInitPosition();
  ResetDirection();
}

void AI::InitComponent() {
  actionController = object().Add<AIActionController>();
  actionController->gate = this;
}

void AI::Update() {
  if (DecAction) UpdateAction();
}

void AI::CtrlTrue() {
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
  // The gate opens only for an enemy that is awake, outside a time stop and has health left. The
  // animator's speed is restored in any case, so callers must clear the flags before calling.
  if (!sleep && !beTheWorld && CurrentHP > 0) DecAction = true;
}

void AI::CtrlFalseThen() {
  DecAction = false;
  // Speed zero holds the current pose; CtrlTrue or Death sets it running again.
  if (eng::Animator* a = animator.get()) a->SetSpeed(0.f);
}

void AI::SliderBossOn() {
  if (SliderBoss* sb = SliderBoss::Instance()) sb->PlayAnimToOn();
}

void AI::GetCharID() {
  charID = TempData::GetCharacterID();
}

void AI::SetInitPosition() {
  initPosition = Position2D();
}

void AI::ResetDirection() {
  // Turning half a circle about the vertical axis mirrors the sprite, children included, instead
  // of flipping a scale.
  transform().SetEulerAngles(isFacingRight ? eng::Vec3(0, 0, 0) : eng::Vec3(0, 180, 0));
}

// ---- difficulty ----

void AI::ThirdUpgradeBasic(float hpMult) {
  float m = OptionsSL::GetEnemyMult();
  // hpMult scales health only. With a difficulty of 1.5 and hpMult 2, health is 3000 and
  // thirdArcAtk is 15.
  MaximumHP = eng::RoundToInt(m * 1000.f * hpMult);
  ResetHpRegen();
  thirdArcAtk = eng::RoundToInt(m * 10.f);
}

// ---- intro ----

void AI::BossIntro() {
  BossIntroEnter();
  SliderBossOn();
  StartRoutine(IntroExit());
}

void AI::BossIntroRebirth() {
  // Unlike BossIntro, this neither brings up the boss bar nor waits three seconds before Rebirth.
  BossIntroEnter();
  Rebirth();
}

eng::Routine AI::IntroExit() {
  co_await eng::Wait{3.f};
  Rebirth();
}

void AI::Rebirth() {
  BoxColliderEnabledTrue();
  // Health and both flags must be restored before CtrlTrue, which would otherwise leave the gate
  // shut. Marking the jump data as unset drops an arc left over from the previous life.
  InitHP();
  AlertTarget = eng::FindWithTag("Player");
  jumpDataIsNotSet = true;
  sleep = false;
  beTheWorld = false;
  CtrlTrue();
}

// ---- time stops ----

void AI::BeTheWorld(float) {
  beTheWorld = true;
  // The duration argument is ignored. While beTheWorld is set CtrlTrue cannot open the gate, so
  // the stop lasts until something clears the flag, normally BeTheWorldFalse.
  if (AIActionController* c = actionController.get()) c->CtrlFalse(-1.f);
}

void AI::BeTheWorldFalse() {
  beTheWorld = false;
  CtrlTrue();
}

void AI::PlayerBeTheWorld(float dur) {
  if (eng::Object* t = AlertTarget.get())
    if (auto* pc = t->Get<PlayerControl>()) pc->BeTheWorld(dur);
}

void AI::MapTheWorld(float) {
  TheWorldColorS* tw = TheWorldColorS::Instance();
  if (!tw) return;
  tw->TheWorld();
  // The length is fixed at five seconds by the exit routine, whatever duration the caller passes.
  StartRoutine(MapTheWorldExit());
}

eng::Routine AI::MapTheWorldExit() {
  co_await eng::Wait{5.f};
  // Looked up again after the wait, because the instance may have gone in the meantime.
  if (TheWorldColorS* tw = TheWorldColorS::Instance()) tw->TheWorldExit();
}

void AI::PlayerPull(eng::Vec2 v2, float ms) {
  if (eng::Object* t = AlertTarget.get())
    if (auto* pc = t->Get<PlayerControl>()) pc->PullCharacterSans(v2, ms);
}

// ---- stun and rush reactions ----

void AI::BeStun(float dur) {
  AIActionController* c = actionController.get();
  if (!c) return;
  // The bar changes only for a stun longer than controlFalseTimer: with the timer at 3, a stun of
  // 2 leaves the bar alone but is still passed to CtrlFalse.
  if (dur > c->controlFalseTimer) SetStunBar(dur);
  c->CtrlFalse(dur);
}

void AI::ThirdCurrentActionNone() {
  if (thirdDmg) currentAction = Action::none;
}

void AI::KnockbackLookAtMe(eng::Object* customTarget) {
  if (!thirdDmg) return;
  _getDamageTrigger = false;
  _swordKnightShield = false;
  // Guard flags are dropped even during a knockback, but a second knockback routine is not started
  // on top of the first.
  if (isKnockbacking) return;
  isKnockbacking = true;
  LookAtTarget(customTarget ? customTarget : AlertTarget.get());
  jumpDataIsNotSet = true;
  // The enemy has just turned to the target, so the sideways part points against its facing and
  // throws it backwards.
  StartRoutine(IEKnockback(isFacingRight ? eng::Vec2(-8, 16) : eng::Vec2(8, 16)));
}

void AI::PlayDamageRandom() {
  switch (eng::Random::Range(0, 3)) {
    case 0:
      PlayDamage();
      break;
    case 1:
      PlayDamage_1();
      break;
    default:
      PlayDamage_2();
      break;
  }
}

void AI::OnKnockbackFinish() {
  // Survivors get up. At zero health an enemy marked to run away also gets up and enters step 1 of
  // its escape, while the others go on to the damage animation.
  if (CurrentHP != 0) {
    PlayRise();
  } else if (toDoRunAway) {
    PlayRise();
    runAwayStep = 1;
  } else {
    PlayDamage1_3();
  }
}

// ---- death ----

void AI::Death(eng::Vec2 attackerPos) {
  Unit::Death(attackerPos);
  if (eng::Animator* a = animator.get()) {
    a->SetTrigger("Death");
    // A time stop or stun may have left the animator at speed zero, and the death animation would
    // then never advance.
    a->SetSpeed(1.f);
  }
  BoxColliderEnabledFalse();
  DecAction = false;
  currentAction = Action::none;
  beTheWorld = false;
}

void AI::EnemyDeathAnim() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death(Position2D());
  object().SetActive(false);
}

void AI::EnemyDeathAnim2() {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death2(Position2D());
  object().SetActive(false);
}

// ---- facing and distances ----

void AI::LookAtVector2(eng::Vec2 v2) {
  float x = transform().position().x;
  // At equal x the old facing is kept, so an enemy right above or below its target does not flip.
  if (v2.x > x)
    isFacingRight = true;
  else if (v2.x < x)
    isFacingRight = false;
  ResetDirection();
}

void AI::LookAtTarget(eng::Object* target) {
  if (!target) return;
  eng::Vec3 p = target->transform().position();
  LookAtVector2(eng::Vec2(p.x, p.y));
}

void AI::TurnAround() {
  isFacingRight = !isFacingRight;
  ResetDirection();
}

float AI::DistanceXY(eng::Vec2 v) const {
  return glm::length(v - Position2D());
}
float AI::DistanceAbsX(eng::Vec2 v) const {
  return std::fabs(v.x - Position2D().x);
}
float AI::DistanceAbsY(eng::Vec2 v) const {
  return std::fabs(v.y - Position2D().y);
}

// ---- action points ----

void AI::LimitActionPointX() {
  // The range is lopsided: with home at x = 10, points are held between -9 and 14.
  setActionPointX = eng::Clamp(setActionPointX, initPosition.x - 19.f, initPosition.x + 4.f);
}

void AI::SetActionPoint(Target typeX, float offsetX, Target typeY, float offsetY, int limitType) {
  eng::Vec2 self = Position2D();
  eng::Vec2 player = TargetPosition();
  float baseX = typeX == Target::self ? self.x : player.x;
  // The offset runs along the facing: with the player at 5 and offset 2, the point is 7 when
  // facing right and 3 when facing left. Facing must therefore be settled first.
  setActionPointX = isFacingRight ? baseX + offsetX : baseX - offsetX;
  if (limitType != -1) LimitActionPointX();
  float y;
  // For any other typeY, offsetY is not an offset but the world height itself.
  if (typeY == Target::alertTarget)
    y = player.y + offsetY;
  else if (typeY == Target::self)
    y = self.y + offsetY;
  else
    y = offsetY;
  setActionPointY = y;
  actionPoint = eng::Vec2(setActionPointX, y);
}

void AI::SetActionPointDir(eng::Vec2 pointB, float distance) {
  eng::Vec2 self = Position2D();
  direction = pointB - self;
  // Points closer than about 0.01 have no usable direction, and normalising a zero vector would
  // give NaN; the facing decides instead.
  if (glm::dot(direction, direction) <= 0.0001f)
    actionPoint = self + eng::Vec2(isFacingRight ? distance : -distance, 0.f);
  else
    actionPoint = self + glm::normalize(direction) * distance;
}

void AI::ActionMoveTowardsTargetOffset(Target lookAt, Action anim, Target typeX, float offsetX, Target typeY,
                                       float offsetY, int step, Action updateAction, int limitType) {
  eng::Vec2 self = Position2D();
  eng::Vec2 look = self;
  switch (lookAt) {
    case Target::alertTarget:
      look = TargetPosition();
      break;
    case Target::reAlertTarget:
      // Looks away from the player: with the enemy at 5 and the player at 3 the result is +1, to
      // the right. At equal x it looks left.
      look = self + eng::Vec2(self.x - TargetPosition().x > 0.f ? 1.f : -1.f, 0.f);
      break;
    case Target::left:
      look = self + eng::Vec2(-1, 0);
      break;
    case Target::right:
      look = self + eng::Vec2(1, 0);
      break;
    default:
      break;
  }
  // Has to come before SetActionPoint, which mirrors the x offset by the facing.
  LookAtVector2(look);
  SetActionPoint(typeX, offsetX, typeY, offsetY, limitType);
  ActionMoveTowardsV2(look, anim, actionPoint, step, updateAction);
}

void AI::ActionMoveTowardsTargetOffsetBoss(Target lookAt, Action anim, Target typeX, float offsetX,
                                           Target typeY, float offsetY, int step, Action updateAction) {
  ActionMoveTowardsTargetOffset(lookAt, anim, typeX, offsetX, typeY, offsetY, step, updateAction, 0);
}

void AI::ActionMoveTowardsTargetOffsetRoom(Target lookAt, Action anim, Target typeX, float offsetX,
                                           Target typeY, float offsetY, int step, Action updateAction) {
  ActionMoveTowardsTargetOffset(lookAt, anim, typeX, offsetX, typeY, offsetY, step, updateAction, 1);
}

void AI::ActionMoveTowardsTargetOffsetNL(Target lookAt, Action anim, Target typeX, float offsetX,
                                         Target typeY, float offsetY, int step, Action updateAction) {
  ActionMoveTowardsTargetOffset(lookAt, anim, typeX, offsetX, typeY, offsetY, step, updateAction, -1);
}

void AI::ActionMoveTowardsV2(eng::Vec2 lookAt, Action anim, eng::Vec2 vector2, int step,
                             Action updateAction) {
  LookAtVector2(lookAt);
  // Actions with no case here fire no trigger, but updateAction still takes over below.
  switch (anim) {
    case Action::move:
      SetTriggerMove();
      break;
    case Action::jump:
      SetTriggerJump();
      break;
    case Action::attack:
      SetTriggerAttack();
      break;
    case Action::jumpAttack:
      SetTriggerJumpAttack();
      break;
    case Action::jumpJump:
      SetTriggerJumpJump();
      break;
    case Action::spell:
      SetTriggerSpell();
      break;
    default:
      break;
  }
  actionPoint = vector2;
  actionStep = step;
  currentAction = updateAction;
}

// ---- movement ----

void AI::LinearTowardsV2(eng::Vec2 vector2, float mult) {
  SetPosition2D(eng::MoveTowards(Position2D(), vector2, eng::Time::deltaTime() * moveSpeed * mult));
}

bool AI::StraightTowardsV2(eng::Vec2 vector2, float mult, float dis) {
  LinearTowardsV2(vector2, mult);
  return DistanceXY(vector2) <= dis;
}

bool AI::Dtp(float mult) {
  // True therefore means either arrived or overshot; without this test a dash past the point would
  // turn back.
  if (!IsFacingV2(actionPoint)) return true;  // passed it
  LinearTowardsV2(actionPoint, mult);
  return DistanceXY(actionPoint) <= 0.5f;
}

bool AI::DashTowardsPlayer(int targetX, float mult) {
  // The point is worked out anew on each call, so the dash follows a moving player, yet it stays
  // at the enemy's own height.
  SetActionPoint(Target::alertTarget, static_cast<float>(targetX), Target::self, 0.f, -1);
  return Dtp(mult);
}

bool AI::DashTowardsPlayerRougeRoom(int targetX, float mult) {
  SetActionPoint(Target::alertTarget, static_cast<float>(targetX), Target::self, 0.f, 1);
  return Dtp(mult);
}

bool AI::DirTowardsV2(eng::Vec2 vector2, float mult, float distance) {
  // Counts the intended steps, not the ground really covered. With distance 1 and steps of 0.4,
  // three calls move and the fourth only resets the counter and returns true.
  if (traveledDistance < distance) {
    LinearTowardsV2(vector2, mult);
    traveledDistance += eng::Time::deltaTime() * moveSpeed * mult;
    return false;
  }
  traveledDistance = 0.f;
  return true;
}

bool AI::JumpTowardsV2(eng::Vec2 vector2, float mult) {
  return JumpTowardsV2D(vector2, mult, moveSpeed);
}

bool AI::JumpTowardsV2Knockback(eng::Vec2 vector2, float mult) {
  // The fixed speed of 10 keeps knockback arcs independent of the enemy's moveSpeed.
  return JumpTowardsV2D(vector2, mult, 10.f);
}

bool AI::JumpTowardsV2D(eng::Vec2 vector2, float mult, float speed) {
  if (jumpDataIsNotSet) {
    eng::Vec2 self = Position2D();
    eng::Vec2 d = vector2 - self;
    isUpward = vector2.y > self.y;
    // The straight distance sets the flight time, and the vertical motion is fitted to it. For an
    // offset of (6, 8) at speed 10, T is 1, the horizontal speed 6, jump_v0 16 and jump_a -16, so
    // the rise 16 - 8 ends at 8 with no vertical speed left. Going down, jump_v0 is 0 and the
    // enemy falls with growing speed.
    float T = eng::SafeDiv(glm::length(d), mult * speed);
    jump_time = T;
    jump_velocityH = eng::SafeDiv(d.x, T);
    float a = eng::SafeDiv(2.f * d.y, T * T);
    if (isUpward) {
      jump_a = -a;
      jump_v0 = T * a;
    } else {
      jump_a = a;
      jump_v0 = 0.f;
    }
    jump_timer = 0.f;
    jumpDataIsNotSet = false;
  }
  if (jump_timer >= jump_time) {
    // Frame-sized steps only approximate the arc, so the last call snaps to the exact point. The
    // flag is then set again so that the next jump computes fresh data.
    SetPosition2D(vector2);
    jumpDataIsNotSet = true;
    return true;
  }
  float dt = eng::Time::deltaTime();
  jump_timer += dt;
  jump_velocityV = jump_v0 + jump_timer * jump_a;
  eng::Vec2 p = Position2D();
  SetPosition2D(p + eng::Vec2(dt * jump_velocityH, dt * jump_velocityV));
  return false;
}

bool AI::DecTowardsV2(eng::Vec2 vector2, float v0, float vt) {
  if (DecelerateDataIsNotSet) {
    dec_x = DistanceXY(vector2);
    // From vt² = v0² + 2ax. Slowing from 10 to 2 over 12 units gives (4 - 100) / 24 = -4.
    dec_a = eng::SafeDiv(vt * vt - v0 * v0, 2.f * dec_x);
    dexVt2 = vt * vt;
    DecelerateDataIsNotSet = false;
  }
  float d = DistanceXY(vector2);
  if (d < 0.2f) {
    SetPosition2D(vector2);
    DecelerateDataIsNotSet = true;
    return true;
  }
  decX_x = d;
  dex2ax = 2.f * dec_a * d;
  // The speed follows from the distance left, not from time: in that example it is 10 at 12 units,
  // about 7.2 at 6 and nears 2 at the end.
  dec_v = eng::SafeSqrt(dexVt2 - dex2ax);
  // Dividing by initMoveSpeed and multiplying by moveSpeed lets a slowdown carry over: at half the
  // initial speed the step halves too.
  float step = eng::SafeDiv(dec_v, initMoveSpeed) * eng::Time::deltaTime() * moveSpeed;
  SetPosition2D(eng::MoveTowards(Position2D(), vector2, step));
  return false;
}

eng::Routine AI::RunAway(float mult) {
  for (;;) {
    // deathP must be set beforehand. This runs as a routine of its own, so a closed DecAction does
    // not stop it.
    if (DistanceXY(deathP) <= 0.5f) {
      eng::Destroy(&object());
      co_return;
    }
    SetPosition2D(eng::MoveTowards(Position2D(), deathP, eng::Time::deltaTime() * moveSpeed * mult));
    co_await eng::NextFrame{};
  }
}

eng::Routine AI::RunAwayPlayDeath(float mult) {
  for (;;) {
    // The tolerance is much tighter than in RunAway, as the death animation plays on this very
    // spot.
    if (DistanceXY(deathP) <= 0.01f) {
      PlayDeath();
      co_return;
    }
    SetPosition2D(eng::MoveTowards(Position2D(), deathP, eng::Time::deltaTime() * moveSpeed * mult));
    co_await eng::NextFrame{};
  }
}

void AI::DashDamage(Damager* dashDamager) {
  // Both overloads share one handle. Without the stop, an earlier wait could switch the damager
  // back on in the middle of the new pause.
  if (DashDamagerCoroutine) StopRoutine(DashDamagerCoroutine);
  DashDamagerCoroutine = StartRoutine(SetDashDamage(dashDamager));
}

void AI::DashDamage(DamagerTrigger* dashDamager) {
  if (DashDamagerCoroutine) StopRoutine(DashDamagerCoroutine);
  DashDamagerCoroutine = StartRoutine(SetDashDamageTrigger(dashDamager));
}

eng::Routine AI::SetDashDamage(eng::Ref<Damager> damager) {
  if (Damager* d = damager.get()) d->SetEnabled(false);
  co_await wfsDashDamager;
  // Cleared as soon as the wait is over, so a later DashDamage does not try to stop a finished
  // routine.
  DashDamagerCoroutine = {};
  // An enemy that died during the pause must not have its damager switched back on.
  if (IsAlive())
    if (Damager* d = damager.get()) d->SetEnabled(true);
}

eng::Routine AI::SetDashDamageTrigger(eng::Ref<DamagerTrigger> damager) {
  if (DamagerTrigger* d = damager.get()) d->WorkingFalse();
  co_await wfsDashDamager;
  DashDamagerCoroutine = {};
  if (IsAlive())
    if (DamagerTrigger* d = damager.get()) d->WorkingTrue();
}
