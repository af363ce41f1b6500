// PlayerControl: what the world does to the player. Hurt and knockback, grabs and stuns, enemy
// time stops, death and victory, cutscene and pause locks, pit rescue, and the forced moves, of
// which one runs at a time.
#include <algorithm>
#include <array>
#include <limits>

#include "characters/player_action_controller.h"
#include "characters/player_control.h"
#include "characters/player_rigidbody_controller.h"
#include "core/haste_effect.h"
#include "core/player_mp.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/stage/abysm_manager.h"
#include "shell/stage/level_manager.h"

namespace {

// The direction mirrors only x. BackThrow with direction 1 gives {-10, 20}: a player to the right
// of the attacker is thrown left, back over them.
struct KnockbackRow {
  int type;
  eng::Vec2 velocity;  // x is taken times the direction away from the attacker
};
// Type 4 does not exist, and neither does any type missing here: no knockback.
constexpr std::array<KnockbackRow, 7> kKnockback{{
    {PlayerControl::Knockback_CellSphere, {20.f, 20.f}},
    {PlayerControl::Knockback_NormalAttack, {10.f, 10.f}},
    {PlayerControl::Knockback_Uppercut, {5.f, 25.f}},
    {PlayerControl::Knockback_VerticalUppercut, {0.f, 20.f}},
    {PlayerControl::Knockback_BackThrow, {-10.f, 20.f}},
    {PlayerControl::Knockback_CellSphereLight, {10.f, 10.f}},
    {PlayerControl::Knockback_ForwardThrow, {10.f, 20.f}},
}};

constexpr float kDeathKnockbackX = 8.f, kDeathKnockbackY = 16.f;
constexpr float kIggySpeed = 5.f;
constexpr float kCutsceneDuration = 3.f;
// The ray reaches 0.2 further than the standing height kGroundOffset. With ground at 0 and the
// player at 1.15, the ray hits and the player is set down at exactly 1.
constexpr float kGroundRay = 1.2f;
constexpr float kGroundOffset = 1.f;
constexpr float kWallRay = 1.f;
// Offsets from the player's position, so a wall that blocks only the upper or lower part still
// counts.
constexpr std::array<float, 3> kWallRayHeights{0.3f, -0.4f, -0.9f};
// One over the square root of two: moving this much on both axes keeps the total speed equal to
// the one asked for.
constexpr float kDiagonal = 0.70710677f;

}  // namespace

// ---- survived hits ----

void PlayerControl::GetDamagePlayer(int dmg) {
  // Heavy clips start at 16 damage; a character without them uses audioDamage for every hit.
  if (dmg > 15 && !audioDamageL.empty())
    PlayVoice(audioDamageL);
  else
    PlayVoiceCD(audioDamage);
}

void PlayerControl::BeHurt(float attackerPositionX, HurtDur dur) {
  // Has to come before the velocity is set: ending a rise calls DynamicV0, which zeroes the speed
  // and would wipe out the hard hit's push.
  CutRiseShort();
  PlayerActionController* ac = actionController.get();
  PlayerRigidbodyController* rb = rigidbodyController.get();
  switch (dur) {
    case HurtDur::normal:
      PlayDamage();
      if (ac) ac->Damage(NormalDamageDuration);
      if (rb) rb->SetVelocity({0.f, 0.f});
      break;
    case HurtDur::light:
      // A light hit plays no damage clip and takes the Hurt lock instead of the Damage one.
      if (ac) ac->Hurt(LightHurtDuration);
      if (rb) rb->SetVelocity({0.f, 0.f});
      break;
    case HurtDur::hard:
      PlayDamage();
      if (ac) ac->Damage(NormalDamageDuration);
      // Lasts only until the next frame's step writes the velocity again.
      if (rb)
        rb->SetVelocity(
            {Position2D().x > attackerPositionX ? HardHurtHorizontalForce : -HardHurtHorizontalForce, 0.f});
      break;
    default:
      break;
  }
}

// A zero velocity stands for an unknown type, so a table row of {0, 0} would be treated as no
// knockback at all.
bool PlayerControl::TryGetKnockbackVelocity(int type, float horizontalDir, eng::Vec2& velocity) {
  velocity = eng::Vec2(0.f);
  for (const KnockbackRow& row : kKnockback)
    if (row.type == type) velocity = eng::Vec2(row.velocity.x * horizontalDir, row.velocity.y);
  return velocity != eng::Vec2(0.f);
}

// The direction comes from the positions; at equal x the player is pushed right.
void PlayerControl::BeKnockback(float attackerPositionX, int type) {
  KnockbackAway(Position2D().x < attackerPositionX ? -1.f : 1.f, type);
}

// Here the push follows the attacker's facing, whichever side the player stands on.
void PlayerControl::BeKnockback(bool attackerIsFacingRight, int type) {
  KnockbackAway(attackerIsFacingRight ? 1.f : -1.f, type);
}

void PlayerControl::KnockbackAway(float d, int type) {
  InterruptPull();
  StopCurrentKnockback();
  // Cleared directly, so a late AnimRiseExit from the old rise clip does nothing and cannot
  // release the new flight's lock.
  isRising = false;
  eng::Vec2 v;
  if (!TryGetKnockbackVelocity(type, d, v)) return;  // the pull and the old flight still stopped
  if (PlayerActionController* ac = actionController.get()) ac->Knockback();
  PlayerKnockback(v);
}

// Stops the body without setting a hold, then leaves the flight to IEKnockback. The handle is kept
// so that StopCurrentKnockback can end it early.
void PlayerControl::PlayerKnockback(eng::Vec2 velocity) {
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->KinematicV0();
  currentKnockbackCoroutine = StartRoutine(IEKnockback(velocity));
}

void PlayerControl::StopCurrentKnockback() {
  if (currentKnockbackCoroutine) StopRoutine(currentKnockbackCoroutine);
  currentKnockbackCoroutine = {};
  // A stopped routine cannot clear this itself.
  isKnockbacking = false;
}

void PlayerControl::OnKnockbackFinish() {
  if (CurrentHP <= 0) {
    PlayDamage1_3();  // stays down: the knockback lock is never released
    return;
  }
  PlayRise();
  isRising = true;
}

// A hit while getting up replaces the rise clip, whose last event is what lifts the knock-back
// lock: the new reaction's own lock takes over instead.
void PlayerControl::CutRiseShort() {
  if (isRising) AnimRiseExit();
}

// Reached from the rise clip's event or from CutRiseShort; whichever comes first does the work and
// the other finds isRising false. DynamicV0 ignores the holds, so a caller that wants the body
// frozen must set its hold afterwards.
void PlayerControl::AnimRiseExit() {
  if (!isRising) return;
  isRising = false;
  if (PlayerActionController* ac = actionController.get()) ac->EndKnockback();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->DynamicV0();
}

void PlayerControl::BeCatch(float dur) {
  InterruptPull();
  // Must precede the body's Stun below, because ending a rise forces the body dynamic and would
  // undo the stun's freeze.
  CutRiseShort();
  PlayDamage();
  if (PlayerActionController* ac = actionController.get()) ac->Stun(dur);
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->Stun(dur);
  SetStunBar(dur);
}

// Unlike BeCatch, this locks only the actions: the body gets no hold, so gravity keeps working on
// it.
void PlayerControl::BeStun(float dur) {
  InterruptPull();
  CutRiseShort();
  PlayDamage();
  if (PlayerActionController* ac = actionController.get()) ac->Stun(dur);
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->SetVelocity({0.f, 0.f});  // falls on
  SetStunBar(dur);
}

// ---- enemy time stops ----

void PlayerControl::BeTheWorld(float dur) {
  // Overlapping stops: the freeze lasts until the later end, so the first stop's end cannot
  // cut the second one short.
  const float now = eng::Time::time();
  // A stop of 5 s at time 10 ends at 15. Another of 1 s at time 12 would end at 13, so 15 stays
  // and 3 s are left. Everything below is restarted with that remainder, not with dur.
  theWorldEnd_ = std::max(theWorldEnd_, now + dur);
  const float left = theWorldEnd_ - now;
  if (eng::Animator* a = animator.get()) a->SetSpeed(0.f);
  // The earlier routine would otherwise set the animator running again at its own end.
  if (animatorSpeedCoroutine_) StopRoutine(animatorSpeedCoroutine_);
  animatorSpeedCoroutine_ = StartRoutine(AnimatorSpeedBack(left));
  if (PlayerActionController* ac = actionController.get()) ac->TheWorld(left);
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->TheWorld(left);
  if (PlayerMP* mp = playerMP.get()) mp->MpSetRegeningT(left);
}

eng::Routine PlayerControl::AnimatorSpeedBack(float dur) {
  co_await eng::Wait{dur};
  // The wait is over, so the handle is dropped before a later BeTheWorld could try to stop a
  // finished routine.
  animatorSpeedCoroutine_ = {};
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
}

void PlayerControl::AnimatorSpeed0(float dur) {
  if (eng::Animator* a = animator.get()) a->SetSpeed(0.f);
  StartRoutine(AnimatorSpeed1After(dur));
}

eng::Routine PlayerControl::AnimatorSpeed1After(float dur) {
  co_await eng::Wait{dur};
  if (eng::Animator* a = animator.get()) a->SetSpeed(1.f);
}

// ---- death and victory ----

void PlayerControl::DeathCore() {
  Unit::Death(Position2D());
  if (PlayerActionController* ac = actionController.get()) ac->Victory();
  Invulnerable = true;
  invuGameOver = true;
  if (PlayerMP* mp = playerMP.get()) mp->SetMpRegen(0);
  if (!LevelManager::onLose.Empty()) LevelManager::onLose.Raise();
  if (!onPlayerDeath.Empty()) onPlayerDeath.Raise();
}

void PlayerControl::Death(eng::Vec2 attackerPos) {
  DeathCore();
  PlayVoice(audioDeath);
  // An attacker at 3 and a player at 5 give +8, to the right; equal positions also give +8.
  const float x = attackerPos.x > Position2D().x ? -kDeathKnockbackX : kDeathKnockbackX;
  PlayerKnockback({x, kDeathKnockbackY});  // flies away from the attacker
}

void PlayerControl::DeathCatch() {
  // Lets the grab death run once, so the lose events are not raised again by a repeated call.
  if (_deathDone) return;
  _deathDone = true;
  DeathCore();
  PlayRoll();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->KinematicV0();
}

void PlayerControl::OnVictory() {
  if (SoundManager* sm = SoundManager::Instance(); sm && victoryBgm) sm->PlayBgm(victoryBgm);
  // The perfect line needs full health and at least one clip; otherwise the ordinary one plays.
  if (CurrentHP == MaximumHP && !audioVictoryPerfect.empty())
    PlayVoice(audioVictoryPerfect);
  else
    PlayVoice(audioVictory);
  if (PlayerActionController* ac = actionController.get()) ac->Victory();
  Invulnerable = true;
  invuGameOver = true;
  SetFloatMove(0.f);
  PlayVictory();
  // Turns the body dynamic whatever holds are set, so a player caught in mid-move drops to the
  // ground.
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->DynamicV0();
}

// ---- cutscene and pause ----

void PlayerControl::Cutscene() {
  if (PlayerActionController* ac = actionController.get()) ac->InCutscene(kCutsceneDuration);
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->SetVelocity({0.f, 0.f});
  SetFloatMove(0.f);
}

void PlayerControl::TimeScale1(bool time1) {
  if (PlayerActionController* ac = actionController.get()) ac->IsSystem = !time1;
}

// ---- pit rescue ----

void PlayerControl::Abysm(eng::Vec2 restartPoint) {
  // The dead are neither rescued nor killed again.
  if (CurrentHP < 1) return;
  AbysmManager* am = AbysmManager::Instance();
  int iggySpt = 0;
  const int id = TempData::GetCharacterID();
  // Without stats, or with an id outside the list, iggySpt stays 0 and only the abysm type can
  // allow a rescue.
  if (allCharStats && id >= 0 && id < static_cast<int>(allCharStats->charStats.size()))
    iggySpt = allCharStats->charStats[static_cast<size_t>(id)].IggySpt;
  // No rescues left means death in any case. With 2 left, a character whose IggySpt is 0 is still
  // saved when the abysm type is 1.
  if (am && am->GetAbysmTimes() != 0 && (iggySpt == 1 || am->GetAbysmType() == 1)) {
    // The rescue must run even when a boss pull or a kit dash is under way.
    if (isBeingPulled) InterruptPull();
    // PullCharacterIggy refuses to start during another pull, which is why that one is ended
    // above. The flags set below are taken back by ArriveIggy on arrival or by InterruptPull.
    PullCharacterIggy(restartPoint, kIggySpeed);
    invuIggy = true;
    Invulnerable = true;
    am->IggyStart(this);
    return;
  }
  KillInstant();
}

// ---- forced moves ----

void PlayerControl::PullCharacterIggy(eng::Vec2 targetPosition, float customSpeed) {
  if (isBeingPulled) return;
  PlayDamage();
  if (PlayerActionController* ac = actionController.get()) ac->BeingMoved();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->BeingMoved();
  StartPull(&targetPosition, customSpeed, &PlayerControl::ArriveIggy, MovementType::ToTarget, 0.f);
}

void PlayerControl::PullCharacterSans(eng::Vec2 targetPosition, float customSpeed) {
  // Unlike the rescue, this pull is an attack that invulnerability blocks.
  if (isBeingPulled || Invulnerable) return;
  PlayDamage();
  if (PlayerActionController* ac = actionController.get()) ac->BeingMoved();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->BeingMoved();
  StartPull(&targetPosition, customSpeed, &PlayerControl::ArriveSans, MovementType::ToTarget, 0.f);
}

// Moves at initMoveSpeed, so a changed moveSpeed does not matter, and plays no damage clip.
void PlayerControl::PullCharacterGate(eng::Vec2 targetPosition) {
  if (isBeingPulled) return;
  if (PlayerActionController* ac = actionController.get()) ac->BeingMoved();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->BeingMoved();
  StartPull(&targetPosition, initMoveSpeed, &PlayerControl::ArriveGate, MovementType::ToTarget, 0.f);
}

// Uses the casting hold in place of the moved one. PullDownward lets the body go on landing and
// ArriveDio frees the actions after a short wait.
void PlayerControl::PullCharacterDio(float customSpeed) {
  if (isBeingPulled) return;
  if (PlayerActionController* ac = actionController.get()) ac->CastingSkill();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->CastingSkill();
  StartPull(nullptr, customSpeed, &PlayerControl::ArriveDio, MovementType::Downward, 0.f);
}

// dis is the longest way to travel; a wall may end the move sooner.
void PlayerControl::PullCharacterPolnareff(float customSpeed, float dis) {
  if (isBeingPulled) return;
  if (PlayerActionController* ac = actionController.get()) ac->CastingSkill();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->CastingSkill();
  StartPull(nullptr, customSpeed, &PlayerControl::ArrivePolnareff, MovementType::Forward, dis);
}

void PlayerControl::CaesarKick(float customSpeed) {
  // An air move only: PullDiagonal ends on ground contact, so from the ground it would be over at
  // once.
  if (isBeingPulled || grounded) return;
  if (PlayerActionController* ac = actionController.get()) ac->CastingSkill();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->CastingSkill();
  StartPull(nullptr, customSpeed, &PlayerControl::ArriveCaesar, MovementType::Diagonal, 0.f);
}

// Callers set their holds first; this starts the matching routine. Only ToTarget reads
// targetPosition, and with null it aims at the current position and arrives at once.
void PlayerControl::StartPull(const eng::Vec2* targetPosition, float customSpeed, ArriveCallback onArrive,
                              MovementType movementType, float dis) {
  if (pullCoroutine) StopRoutine(pullCoroutine);
  pullCoroutine = {};
  isBeingPulled = true;
  // Marks this pull. If it arrives in its first step and the callback starts another,
  // isBeingPulled is true again but pullGen_ has gone from, say, 7 to 8, so the old handle does
  // not overwrite the new one.
  const int gen = ++pullGen_;
  eng::RoutineHandle h;
  switch (movementType) {
    case MovementType::ToTarget:
      h = StartRoutine(PullToTarget(targetPosition ? *targetPosition : Position2D(), customSpeed, onArrive));
      break;
    case MovementType::Downward:
      h = StartRoutine(PullDownward(customSpeed, onArrive));
      break;
    case MovementType::Forward:
      h = StartRoutine(PullForward(customSpeed, dis, onArrive));
      break;
    case MovementType::Diagonal:
      h = StartRoutine(PullDiagonal(customSpeed, onArrive));
      break;
  }
  // A move may arrive in its first step; then its handle is already spent.
  if (pullGen_ == gen && isBeingPulled) pullCoroutine = h;
}

void PlayerControl::EndPull(ArriveCallback onArrive) {
  // Cleared before the callback runs, so the callback may start another pull; the start methods
  // refuse while this is set.
  isBeingPulled = false;
  pullCoroutine = {};
  if (onArrive) (this->*onArrive)();
}

void PlayerControl::FinalizePull(ArriveCallback callback) {
  EndPull(callback);
}

// Ends a pull without its arrival callback, so it has to undo by itself what the callback would
// have released. Callers also use it when no pull is running, and it then still drops the casting
// and moved flags.
void PlayerControl::InterruptPull() {
  if (isBeingPulled && pullCoroutine) StopRoutine(pullCoroutine);
  pullCoroutine = {};
  isBeingPulled = false;
  // Makes a StartPull that is still under way see that its pull is over.
  ++pullGen_;
  if (PlayerActionController* ac = actionController.get()) {
    ac->IsCastingSkill = false;
    ac->IsBeingMoved = false;
  }
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) {
    rb->IsCastingSkill = false;
    rb->IsBeingMoved = false;
    // The body stays kinematic if a stun or a time stop still holds it.
    rb->TryDynamic();
  }
  // A rescue cut short must not leave its invulnerability behind for good.
  if (invuIggy && !invuGameOver) {
    invuIggy = false;
    RecomputeInvulnerable();
    // Closes the IggyStart made in Abysm, as a normal arrival would.
    if (AbysmManager* am = eng::FindFirst<AbysmManager>()) am->IggyEnd();
  }
}

void PlayerControl::ReleaseMovedLocks() {
  if (PlayerActionController* ac = actionController.get()) ac->EndBeingMoved();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->EndBeingMoved();
}

// Frees the actions only. The body's hold is ended by the downward and diagonal routines on
// landing, and by ArrivePolnareff for the forward move.
void PlayerControl::ReleaseCastingLock() {
  if (PlayerActionController* ac = actionController.get()) ac->EndCastingSkill();
}

void PlayerControl::ArriveIggy() {
  ReleaseMovedLocks();
  if (!invuGameOver) {
    invuIggy = false;
    // Only the rescue's share ends; a spell or buff that is still running keeps the player
    // invulnerable.
    Invulnerable = invuSpell || invuBuff;
  }
  if (AbysmManager* am = eng::FindFirst<AbysmManager>()) am->IggyEnd();
}

void PlayerControl::ArriveSans() {
  ReleaseMovedLocks();
  CameraShake(0.2f, 0.05f);
}

void PlayerControl::ArriveGate() {
  ReleaseMovedLocks();
}

void PlayerControl::ArriveDio() {
  ReleaseCastingLock();
}

void PlayerControl::ArrivePolnareff() {
  ReleaseCastingLock();
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->EndCastingSkill();
}

void PlayerControl::ArriveCaesar() {
  ReleaseCastingLock();
}

// One hit among the three rays is enough. The layer mask is looked up on the first call and then
// reused.
bool PlayerControl::WallAhead(eng::Vec2 dir) const {
  static const uint32_t walls = eng::Layers::GetMask({"Platforms", "AirWall"});
  const eng::Vec2 p = Position2D();
  for (float h : kWallRayHeights)
    if (eng::Physics::Raycast(p + eng::Vec2(0.f, h), dir, kWallRay, walls)) return true;
  return false;
}

eng::Routine PlayerControl::PullToTarget(eng::Vec2 target, float speed, ArriveCallback onArrive) {
  for (;;) {
    if (!isBeingPulled) co_return;  // no arrival
    const eng::Vec2 p = Position2D();
    // The tolerance is close to zero, so the loop relies on MoveTowards landing exactly on the
    // target. At speed 5 and a frame of 0.02 s each step covers 0.1.
    if (glm::length(target - p) <= std::numeric_limits<float>::min()) break;
    transform().SetPosition(eng::Vec3(eng::MoveTowards(p, target, speed * eng::Time::deltaTime()), 0.f));
    co_await eng::NextFrame{};
  }
  EndPull(onArrive);
}

eng::Routine PlayerControl::PullDownward(float speed, ArriveCallback onArrive) {
  while (isBeingPulled) {
    const eng::Vec2 p = Position2D();
    // Looks for ground before each step, so a player who starts close to it is set down without
    // moving further.
    eng::RaycastHit hit = eng::Physics::Raycast(p, {0.f, -1.f}, kGroundRay, groundLayer);
    if (hit) {
      transform().SetPosition(eng::Vec3(p.x, hit.point.y + kGroundOffset, transform().position().z));
      // Set here so that code running before the next GroundProbe already sees the landing.
      grounded = true;
      PlayGround();
      break;
    }
    transform().Translate(eng::Vec3(0.f, -speed * eng::Time::deltaTime(), 0.f));
    co_await eng::NextFrame{};
  }
  // The body is let go a little before the move counts as arrived.
  if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->EndCastingSkill();
  // isBeingPulled stays true during this wait, so another pull cannot start yet.
  co_await eng::Wait{0.25f};
  EndPull(onArrive);
}

eng::Routine PlayerControl::PullForward(float speed, float dis, ArriveCallback onArrive) {
  // Read once, so turning around during the dash does not bend it.
  const eng::Vec2 dir = isFacingRight ? eng::Vec2(1.f, 0.f) : eng::Vec2(-1.f, 0.f);
  float travelled = 0.f;
  // The last step is not shortened: with dis 3 and steps of 0.4 the dash ends after eight steps,
  // at 3.2.
  while (isBeingPulled && travelled < dis) {
    // Stopping at a wall counts as a normal arrival, so the callback still releases the locks.
    if (WallAhead(dir)) break;
    const float step = speed * eng::Time::deltaTime();
    travelled += step;
    transform().Translate(eng::Vec3(dir * step, 0.f));
    co_await eng::NextFrame{};
  }
  EndPull(onArrive);
}

eng::Routine PlayerControl::PullDiagonal(float speed, ArriveCallback onArrive) {
  const float fwd = isFacingRight ? 1.f : -1.f;
  // Stays set once a wall is met: the rest of the move goes straight down, even if the way ahead
  // opens again.
  bool wallMet = false;
  while (isBeingPulled) {
    const eng::Vec2 p = Position2D();
    eng::RaycastHit hit = eng::Physics::Raycast(p, {0.f, -1.f}, kGroundRay, groundLayer);
    if (hit) {
      transform().SetPosition(eng::Vec3(p.x, hit.point.y + kGroundOffset, transform().position().z));
      grounded = true;
      PlayGround();
      if (PlayerRigidbodyController* rb = rigidbodyController.get()) rb->EndCastingSkill();
      break;
    }
    if (!wallMet && WallAhead({fwd, 0.f})) wallMet = true;
    const float dt = eng::Time::deltaTime();
    // At speed 10 both axes move at about 7.07; after a wall only the downward part remains, at
    // the same rate.
    if (!wallMet)
      transform().Translate(eng::Vec3(kDiagonal * fwd * speed * dt, -kDiagonal * speed * dt, 0.f));
    else
      transform().Translate(eng::Vec3(0.f, -speed * kDiagonal * dt, 0.f));
    co_await eng::NextFrame{};
  }
  EndPull(onArrive);
}
