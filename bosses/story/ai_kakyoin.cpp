/*
 * Runs the boss as a chain of moves in which a choice leaves the number of its successor in
 * actionSelect. AutoDecision starts a move with a clip and, where he has to travel, a first leg
 * set by MoveLeg. UpdateAction then drives that leg through the step method for currentAction,
 * which chains further legs and finally puts the action back to none. Shots and turrets come from
 * the Anim methods, bound by name in the constructor for the clips to call.
 */
#include "bosses/story/ai_kakyoin.h"

#include "characters/kakyoin/kakyoin_emerald.h"
#include "core/damage_table.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/random.h"

namespace {
constexpr BossAI::VoiceLine kIntro{0, 50}, kDeath{1, 52};
constexpr int kSeSpell = 2, kSeVictory = 3;
constexpr int kLineVictory = 53;

// Per point of the base attack.
constexpr DamageRow<AIKakyoin> kDamages[] = {
    {DamageOf<&AIKakyoin::gunnerBullet>, 0.5f},
    {NumberIn<&AIKakyoin::jumpJumpDmg>, 0.5f},
};
}  // namespace

AIKakyoin::AIKakyoin() {
  BindMethod("AnimFire", &AIKakyoin::AnimFire);
  BindMethod("AnimSpell", &AIKakyoin::AnimSpell);
  BindMethod("AnimJumpJump", &AIKakyoin::AnimJumpJump);
}

void AIKakyoin::Upgrade() {
  SetUpBossBar(kBossNameId);
  Iam3rdUnit();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIKakyoin::BossIntroEnter() {
  Say(kIntro);
  PlayIntro();
}

void AIKakyoin::Victory() {
  PlayBossSE(kSeVictory);
  StartLine(kLineVictory);
  currentAction = Action::none;
  PlayVictory();
  const eng::Vec2 p = Position2D();
  // A win can come in the middle of a hop, so the current leg is dropped and he is set back at his
  // starting height, keeping his x.
  SetPosition2D({p.x, initPosition.y});
}

void AIKakyoin::Deathrattle() {
  RaiseVictory();
  Say(kDeath);
  KnockbackLookAtMe(AlertTarget.get());
}

void AIKakyoin::AutoDecision() {
  if (!DecAction) return;
  NextPhase(0, 0.5f);
  if (SpellTurn(1)) {
    // No case has this number, so the decision after a spray goes to default and the round starts
    // over; a spray that comes when 2 was due skips that round's turret drop.
    actionSelect = 4;
    LookAtTarget(AlertTarget.get());
    PlayBossSE(kSeSpell);
    PlaySpell();
    return;
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayMove();
      MoveLeg(Action::moveAttack, 0, {.lookAt = Target::alertTarget, .dx = 5.f});
      break;
    case 1:
      actionSelect = 2;
      PlayJump();
      MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = 1.f, .dy = 1.5f});
      break;
    case 2:
      actionSelect = 3;
      PlayMove();
      MoveLeg(Action::jumpJump, 0, {.lookAt = Target::alertTarget, .dx = 7.f});
      break;
    default:  // after the turret drop, the spray, or at the start
      actionSelect = 0;
      LookAtTarget(AlertTarget.get());
      PlayAttack();
      break;
  }
}

void AIKakyoin::UpdateAction() {
  switch (currentAction) {
    case Action::moveAttack:
      StepMoveAttack();
      break;
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    case Action::jumpJump:
      StepJumpJump();
      break;
    default:
      break;
  }
}

// Runs 5 towards the player, then hops backwards: 1 back and 3 up, 1 back and 3 down, which
// returns him to the height he left. The movement calls give false until the point is reached, so
// the code after them runs once per leg.
void AIKakyoin::StepMoveAttack() {
  switch (actionStep) {
    case 0:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      PlayJump();
      MoveLeg(Action::moveAttack, 1, {.lookAt = Target::alertTarget, .dx = -1.f, .dy = 3.f});
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpAttack();
      MoveLeg(Action::moveAttack, 2, {.dx = -1.f, .dy = -3.f});
      break;
    case 2:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      currentAction = Action::none;
      PlayGround();
      break;
    default:
      break;
  }
}

void AIKakyoin::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpAttack();
      MoveLeg(Action::jumpAttack, 1, {.dx = 1.f, .dy = -1.5f});
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayMove();
      MoveLeg(Action::jumpAttack, 2, {.lookAt = Target::reAlertTarget, .dx = 5.f});
      break;
    case 2:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      currentAction = Action::none;
      PlayIdle();
      break;
    default:
      break;
  }
}

void AIKakyoin::StepJumpJump() {
  switch (actionStep) {
    case 0:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      PlayJump();
      MoveLeg(Action::jumpJump, 1, {.lookAt = Target::alertTarget, .dy = 3.f});
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpJump();
      MoveLeg(Action::jumpJump, 2, {.dy = -3.f});
      break;
    case 2:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      currentAction = Action::none;
      PlayGround();
      break;
    default:
      break;
  }
}

void AIKakyoin::Fire(int angle) {
  if (GunnerVelocityDmg* g = gunnerBullet.get()) {
    // Straight shots and the spray share this spawner, so the angle is written before each shot;
    // otherwise a straight one could inherit the spray's last angle.
    g->shootAngle = angle;
    g->Fire(isFacingRight, nullptr);
  }
}

void AIKakyoin::AnimFire() {
  Fire(0);
}

void AIKakyoin::AnimSpell() {
  // The upper end of the integer range is left out, hence the + 1: the angles run from -1 to 4,
  // six values.
  Fire(eng::Random::Range(kSprayLow, kSprayHigh + 1));
}

void AIKakyoin::AnimJumpJump() {
  SimpleObjectPooler* pool = pollerEmerald.get();
  eng::Object* turret = pool ? pool->GetPooledGameObject() : nullptr;
  if (!turret) return;
  go = turret;
  turret->transform().SetPosition(pool->transform().position());
  // The turret is still off here: place, bullet pool and damage are set before SetActive, so it
  // never runs with values from its previous use.
  if (auto* k = turret->Get<KakyoinEmerald>()) {
    k->SetPooler(pollerBullet.get());
    k->SetDmg(jumpJumpDmg);
  }
  turret->SetActive(true);
}
