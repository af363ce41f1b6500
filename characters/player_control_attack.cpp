// PlayerControl: the attack wait, the base moves, the voices, the skill brackets, the
// invulnerability sources and the combo time stop.
#include "characters/player_action_controller.h"
#include "characters/player_control.h"
#include "characters/player_rigidbody_controller.h"
#include "characters/player_stand.h"
#include "core/haste_effect.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/time_scale.h"

namespace {
// Invulnerability source types as callers name them.
constexpr int kInvuSpell = 1;
// Types are matched whole in the switches, not as bits: 3 does not mean spell and Iggy together.
constexpr int kInvuIggy = 2;
constexpr int kInvuBuff = 4;
// A one-way state here: once it is on, InvulnerableOff returns at once and the skill exits leave
// invulnerability alone.
constexpr int kInvuGameOver = -1;
}  // namespace

const eng::AudioClip* PlayerControl::PickClip(const Clips& clips) {
  if (clips.empty()) return nullptr;
  // The pointer leads into the caller's list, so it is good only while that list is unchanged.
  return &clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}

bool PlayerControl::GetBeWhitesnake() {
  // Asked when an input is tried: a refusal shakes the lock's ring.
  if (beWhitesnake)
    if (WhitesnakeEffect* e = object().Get<WhitesnakeEffect>()) e->Shake();
  return beWhitesnake;
}

void PlayerControl::PlayVoiceCD(const Clips& clips) {
  const eng::AudioClip* c = PickClip(clips);
  if (!c) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(*c);
}

void PlayerControl::PlayVoice(const Clips& clips) {
  const eng::AudioClip* c = PickClip(clips);
  if (!c) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(*c);
}

bool PlayerControl::Damageable(eng::Vec2, int) {
  return !Invulnerable;
}

void PlayerControl::BButtonDown() {
  // Refused before the attack wait is touched, so a blocked press does not cost the player a wait.
  if (GetBeWhitesnake()) return;
  if (grounded)
    Attack();
  else
    JumpAttack();
}

// Both asks and takes: true means still waiting, while false has just started a new wait. Ask once
// per attack, as a second call in the same press would be refused.
bool PlayerControl::AttackCD() {
  if (_attackCD) return true;
  BossPlayerAudioTrue();
  return false;
}

void PlayerControl::BossPlayerAudioTrue() {
  _attackCD = true;
  // The length is read when the wait starts, so SetAttackWFS020 shortens the next wait, not one
  // already running.
  Invoke("EndAttackCD", attackWFS.seconds);
}

void PlayerControl::Attack() {
  if (AttackCD()) return;
  if (moving) {
    // The wait was already taken above, which is why MoveAttack does not ask AttackCD itself.
    MoveAttack();
    return;
  }
  SetTriggerAttack();
  PlayVoiceCD(audioAttack);
  if (PlayerStand* s = playerStand.get()) s->SetTriggerAttack(isFacingRight);
}

void PlayerControl::MoveAttack() {
  PlayVoiceCD(audioMoveAttack);
  if (PlayerStand* s = playerStand.get()) s->SetTriggerMoveAttack(isFacingRight);
}

void PlayerControl::JumpAttack() {
  if (AttackCD()) return;
  PlayVoiceCD(audioJumpAttack);
  JumpAttackBasic();
}

// The move without wait or voice; a caller that wants those must handle them first, as JumpAttack
// does.
void PlayerControl::JumpAttackBasic() {
  PlayJumpAttack();
  if (PlayerStand* s = playerStand.get()) s->SetTriggerJumpAttack(isFacingRight);
}

void PlayerControl::JumpJump() {
  if (AttackCD()) return;
  PlayVoiceCD(audioJumpJump);
  JumpJumpBasic();
}

void PlayerControl::JumpJumpBasic() {
  PlayJumpJump();
  JumpJumpVY();
  if (PlayerStand* s = playerStand.get()) s->SetTriggerJumpJump(isFacingRight);
}

void PlayerControl::JumpJumpVY() {
  // Replaces the vertical speed instead of adding to it, so a fast fall does not weaken the jump.
  vy = airJumpVelocity;
  // Nothing here checks that a jump is left; that is up to the caller.
  curAirJumpTime -= 1;
}

void PlayerControl::CButtonDown() {
  if (!GetBeWhitesnake()) CharSkill();
}

void PlayerControl::RecomputeInvulnerable() {
  // Game over is not among these sources, so the callers here test invuGameOver first; otherwise a
  // recompute could end that invulnerability.
  Invulnerable = invuSpell || invuIggy || invuBuff;
}

// An attack pressed in the frame the skill starts would fire the attack transition over the skill's
// clip, and the clip's closing event, which lifts the casting lock, would never come.
void PlayerControl::DropQueuedAttack() {
  if (eng::Animator* a = animator.get()) a->ResetTrigger("Attack");
}

// Enter and exit must come in pairs, or the casting lock stays. If a buff is active when the skill
// ends, invuBuff keeps the player invulnerable.
void PlayerControl::PlayerSpell(bool enter) {
  PlayerActionController* ac = actionController.get();
  if (enter) {
    invuSpell = true;
    Invulnerable = true;
    // After victory or in a cutscene the casting lock is not taken, though the invulnerability
    // still is.
    if (ac && !ac->Sealed()) ac->IsCastingSkill = true;
    if (eng::Body* b = body()) b->SetVelocity({0.f, 0.f});  // stays dynamic: gravity goes on
    DropQueuedAttack();
    return;
  }
  if (!invuGameOver) {
    invuSpell = false;
    RecomputeInvulnerable();
  }
  // Released even after game over, when the invulnerability above is kept.
  if (ac) ac->IsCastingSkill = false;
}

void PlayerControl::PlayerSpellAir(bool enter) {
  PlayerActionController* ac = actionController.get();
  PlayerRigidbodyController* rb = rigidbodyController.get();
  if (enter) {
    invuSpell = true;
    Invulnerable = true;
    if (ac && !ac->Sealed()) ac->IsCastingSkill = true;
    if (rb) rb->CastingSkill();  // hangs in the air
    DropQueuedAttack();
    return;
  }
  if (!invuGameOver) {
    invuSpell = false;
    RecomputeInvulnerable();
  }
  if (ac) ac->IsCastingSkill = false;
  if (rb) {
    // The body's own casting flag is cleared before it is asked to become dynamic again.
    rb->IsCastingSkill = false;
    rb->TryDynamic();
  }
}

void PlayerControl::InvulnerableOn(int type) {
  switch (type) {
    case kInvuSpell:
      invuSpell = true;
      break;
    case kInvuIggy:
      invuIggy = true;
      break;
    case kInvuBuff:
      invuBuff = true;
      break;
    case kInvuGameOver:
      invuGameOver = true;
      break;
    default:
      break;
  }
  // Set directly rather than recomputed, because game over would not show up in the recompute.
  Invulnerable = true;
}

void PlayerControl::InvulnerableOff(int type) {
  if (invuGameOver) return;
  switch (type) {
    case kInvuBuff:
      invuBuff = false;
      break;
    case kInvuIggy:
      invuIggy = false;
      break;
    case kInvuSpell:
      invuSpell = false;
      break;
    default:
      break;
  }
  RecomputeInvulnerable();
}

// Stops and resumes time together with the stage clock; either object may be absent from the
// scene.
void PlayerControl::ComboTheWorld(bool on) {
  TimeScale* ts = eng::FindFirst<TimeScale>();
  GameTimer* clock = eng::FindFirst<GameTimer>();
  if (on) {
    if (ts) ts->TheWorld();
    if (clock) clock->timing = false;
    return;
  }
  if (ts) ts->TheWorldExit();
  // A stage that ended during the stop keeps its clock stopped.
  if (clock && LevelManager::StageRunning()) clock->timing = true;
}
