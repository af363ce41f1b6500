/*
 * Holds what the bosses share: it passes clip indices and line ids to the sound and dialogue
 * services, and it packs moves into legs. MoveLeg or HeadFor sets the action, step and target
 * point; the boss's own step code then advances towards that point frame by frame and sets the
 * next leg on arrival. Phase and spell tests change state when they succeed, so a caller must act
 * on a true result. BossDrift works apart from this, moving its object directly while switched on.
 */
#include "bosses/boss_ai.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/slider_boss.h"
#include "shell/stage/dialogue_box.h"
#include "shell/stage/level_manager.h"

void BossAI::OnEnable() {
  AI::OnEnable();
  // The flag keeps one subscription per enable: a second join would overwrite the token, and the
  // first handler could no longer be removed.
  if (!joined_) {
    // A boss already beaten stays down.
    loseToken_ = LevelManager::onLose.Join(this, [this] {
      if (IsAlive()) Victory();
    });
    joined_ = true;
  }
}

void BossAI::OnDisable() {
  if (joined_) {
    LevelManager::onLose.Leave(loseToken_);
    joined_ = false;
  }
  AI::OnDisable();
}

void BossAI::SetUpBossBar(int bossNameId) {
  if (SliderBoss* sb = SliderBoss::Instance()) _hpSlider = sb->GetHpSliderSetName(bossNameId);
}

const eng::AudioClip* BossAI::At(const std::vector<eng::AudioClip>& clips, int index) {
  // An index of -1 or one past the end gives null, which the three players take as silence. The
  // pointer leads into the vector, so use it before the vector changes.
  if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
  return &clips[static_cast<size_t>(index)];
}

void BossAI::PlayBossSE(int index) {
  const eng::AudioClip* c = At(bossSE, index);
  if (c)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBossSE(*c);
}

void BossAI::PlayBossAction(int index) {
  const eng::AudioClip* c = At(bossAction, index);
  if (c)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBossSE(*c);
}

void BossAI::PlayActionSE(int index) {
  const eng::AudioClip* c = At(bossAction, index);
  if (c)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(*c, Position2D());
}

void BossAI::StartLine(int lineId) {
  if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(lineId);
}

void BossAI::RaiseVictory() {
  if (!LevelManager::onVictory.Empty()) LevelManager::onVictory.Raise();
}

void BossAI::StrikeVictoryPose(int seIndex, int lineId, bool facePlayer) {
  PlayBossSE(seIndex);
  if (lineId >= 0) StartLine(lineId);
  // Clearing the action stops a half-finished leg from carrying the boss away from the ground line
  // set below; x is kept.
  currentAction = Action::none;
  if (facePlayer) LookAtTarget(AlertTarget.get());
  PlayVictory();
  eng::Vec2 p = Position2D();
  SetPosition2D({p.x, initPosition.y});
}

void BossAI::OraOraReaction() {
  if (charState == CharState::oraora) PlayDamageRandom();
}

bool BossAI::NextPhase(int from, float percent) {
  if (currentState != from || !HpLessThan(percent)) return false;
  currentState = from + 1;
  return true;
}

bool BossAI::SpellTurn(int phase) {
  if (currentState != phase || !spellEnable) return false;
  StartRoutine(SpellCD());
  return true;
}

void BossAI::StepHopDive() {
  // Steps run 2, 0, 1, and a close boss enters at 0. Facing right from x 0, the hop aims at x 2
  // and 2 up, the dive at x 4 and back down.
  switch (actionStep) {
    case 2:
      if (!DashTowardsPlayer(-4, 1.f)) return;
      PlayJump();
      MoveLeg(Action::jumpAttack, 0, {.dx = 2.f, .dy = 2.f});
      break;
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpAttack();
      MoveLeg(Action::jumpAttack, 1, {.dx = 2.f, .dy = -2.f});
      break;
    case 1:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      currentAction = Action::none;
      PlayJumpAttack_1();
      break;
    default:
      break;
  }
}

void BossAI::MoveLeg(Action action, int step, const Leg& leg) {
  ActionMoveTowardsTargetOffsetBoss(leg.lookAt, Action::none, leg.fromX, leg.dx, leg.fromY, leg.dy, step,
                                    action);
}

void BossAI::HeadFor(eng::Vec2 point, int step, Action action) {
  ActionMoveTowardsV2(point, Action::none, point, step, action);
}

void BossAI::Say(VoiceLine v) {
  PlayBossSE(v.se);
  StartLine(v.line);
}

BossDrift::BossDrift() {
  BindMethod("DriftOn", &BossDrift::DriftOn);
  BindMethod("DriftOff", &BossDrift::DriftOff);
}

void BossDrift::DriftOn() {
  on = true;
  const eng::Animator* a = object().Get<eng::Animator>();
  state_ = a ? a->CurrentStateName() : std::string();
}

void BossDrift::Update() {
  if (!on) return;
  if (const eng::Animator* a = object().Get<eng::Animator>(); a && a->CurrentStateName() != state_) {
    on = false;
    return;
  }
  eng::Vec3 p = transform().position();
  const Unit* u = object().Get<Unit>();
  const float dir = u && !u->isFacingRight ? -1.f : 1.f;
  const float step = speed * eng::Time::deltaTime();
  const eng::BoxCollider* box = object().Get<eng::BoxCollider>();
  // The ray covers half the body plus this frame's step: with width 2 and step 0.2 it is 1.2 long,
  // so a wall 1.1 ahead lets the centre move just 0.1.
  const float half = box ? box->size().x * 0.5f : 0.f;
  static const uint32_t walls = eng::Layers::GetMask({"AirWall"});
  if (eng::RaycastHit hit = eng::Physics::Raycast({p.x, p.y}, {dir, 0.f}, half + step, walls)) {
    p.x = hit.point.x - dir * half;  // up against the wall, and the charge is spent
    on = false;
  } else {
    p.x += dir * step;
  }
  p.x = eng::Clamp(p.x, minX, maxX);
  transform().SetPosition(p);
}
