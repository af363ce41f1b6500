/*
 * Runs the swordsman as a decision maker plus a stepper. When DecAction allows, AutoDecision picks
 * a move and plays its clip; a move that travels also gets an action, a step and a target point,
 * either there or in a method bound by name in the constructor. UpdateAction then carries the move
 * on until the point is reached, where the step either aims the next leg or clears currentAction.
 * The half-health volley passes through AnimSpellMove, StepSpell and AnimSpell_1 in turn, one
 * entry of spellPoint each.
 */
#include "bosses/story/ai_polnareff.h"

#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"

namespace {
constexpr int kPolnareffCharacter = 3, kGiornoCharacter = 9;
constexpr BossAI::VoiceLine kIntro{0, 65}, kIntroPolnareff{1, 67}, kIntroGiorno{5, 68};
constexpr int kSeDeath = 2, kSeHalfHealth = 3, kSeVolley = 4;
// How far the leap's slash carries, by phase.
constexpr float kSlashFirst = 8.f, kSlashSecond = 12.f;

// Per point of the base attack.
constexpr DamageRow<AIPolnareff> kDamages[] = {
    {DamageOf<&AIPolnareff::attackDamager>, 0.5f},
    {DamageOf<&AIPolnareff::jumpAttackDamager>, 1.5f},
    {DamageOf<&AIPolnareff::gunnerSpell>, 1.f},
};
}  // namespace

AIPolnareff::AIPolnareff() {
  // Entry 0 is the goal of the half-health leap, 1 the high spot he is put at for the volley, 2
  // where AnimSpell_1 brings him back.
  spellPoint = {eng::Vec2(30.f, 10.f), eng::Vec2(28.f, 24.f), eng::Vec2(28.f, 4.f)};
  BindMethod("AnimAttack", &AIPolnareff::AnimAttack);
  BindMethod("AnimMoveAttack", &AIPolnareff::AnimMoveAttack);
  BindMethod("AnimSpellMove", &AIPolnareff::AnimSpellMove);
  BindMethod("AnimSpell_1", &AIPolnareff::AnimSpell_1);
  BindMethod("AnimSpellFire", &AIPolnareff::AnimSpellFire);
}

void AIPolnareff::Upgrade() {
  Iam3rdUnit();
  GetCharID();
  wfsSpellCD = eng::Wait{kSpellCD};
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  // The factors scale thirdArcAtk: at 10, attackDamager gets 5, jumpAttackDamager 15 and
  // gunnerSpell 10.
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

bool AIPolnareff::Damageable(eng::Vec2 attackerV2, int damage) {
  (void)damage;
  // Where the blow comes from decides; its size plays no part.
  return CheckSwordKnightShield(attackerV2);
}

void AIPolnareff::BossIntroEnter() {
  if (charID == kGiornoCharacter)
    Say(kIntroGiorno);
  else if (charID == kPolnareffCharacter)
    Say(kIntroPolnareff);
  else
    Say(kIntro);
  PlayIntro();
}

void AIPolnareff::Victory() {
  currentAction = Action::none;
  PlayBossSE(kSeVolley);
  PlayVictory();
}

void AIPolnareff::Deathrattle() {
  RaiseVictory();
  PlayBossSE(kSeDeath);
  KnockbackLookAtMe(AlertTarget.get());
}

// The half-health volley goes first, then the close cut if spellEnable allows it, then the dash or
// the leap. The first two return before MAorJA flips, so they don't use up a turn of the
// alternation.
void AIPolnareff::AutoDecision() {
  if (!DecAction) return;
  if (NextPhase(0, 0.5f)) {
    actionSelect = 4;
    PlayBossSE(kSeHalfHealth);
    PlaySpell();
    return;
  }
  eng::Object* player = AlertTarget.get();
  if (player && spellEnable && DistanceAbsX(TargetPosition()) < kCloseRange) {
    StartRoutine(SpellCD());
    actionSelect = 0;
    LookAtTarget(player);
    PlayAttack();
    return;
  }
  if (MAorJA) {
    actionSelect = 1;
    LookAtTarget(player);
    PlayMoveAttack();
    EnableSwordKnightShield();
  } else {
    actionSelect = 2;
    PlayJump();
    MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = 2.f, .dy = 3.f});
  }
  MAorJA = !MAorJA;
}

void AIPolnareff::UpdateAction() {
  switch (currentAction) {
    case Action::moveAttack:
      StepMoveAttack();
      break;
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    case Action::spell:
      StepSpell();
      break;
    default:
      break;
  }
}

void AIPolnareff::StepMoveAttack() {
  // AnimMoveAttack chose the step: 0 runs at a player in front of him, 1 covers a fixed 4 units
  // when the player is behind.
  const bool arrived =
      actionStep == 0 ? DashTowardsPlayer(-1, 1.5f) : StraightTowardsV2(actionPoint, 1.5f, 0.f);
  if (!arrived) return;
  currentAction = Action::none;
  DisableSwordKnightShield();
  PlayMoveAttack_1();
}

void AIPolnareff::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpAttack();
      // The leap climbs 3, crosses 8 or 12, and step 2 gives the 3 back.
      MoveLeg(Action::jumpAttack, 1, {.dx = currentState >= 1 ? kSlashSecond : kSlashFirst});
      break;
    case 1:
      if (!StraightTowardsV2(actionPoint, 1.5f, 0.f)) return;
      PlayJump();
      MoveLeg(Action::jumpAttack, 2, {.dx = 2.f, .dy = -3.f});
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

void AIPolnareff::StepSpell() {
  if (actionStep != 0 || !JumpTowardsV2(actionPoint, 2.f)) return;
  currentAction = Action::none;
  SetPosition2D(spellPoint[1]);
  // Turn after the move, since the side the player is on depends on where he now stands, and
  // AnimSpellFire shoots along isFacingRight.
  LookAtTarget(AlertTarget.get());
  PlaySpell_1();
  PlayBossSE(kSeVolley);
}

void AIPolnareff::AnimAttack() {
  // Emptying the list lets this cut hit a target that an earlier one already struck.
  if (Damager* d = attackDamager.get()) d->ClearIgnoreList();
}

void AIPolnareff::AnimMoveAttack() {
  if (IsFacingV2(TargetPosition()))
    MoveLeg(Action::moveAttack, 0, {.fromX = Target::alertTarget, .dx = 2.f});
  else
    MoveLeg(Action::moveAttack, 1, {.dx = 4.f});
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Dash(Position2D(), isFacingRight);
}

void AIPolnareff::AnimSpellMove() {
  HeadFor(spellPoint[0], 0, Action::spell);
}

void AIPolnareff::AnimSpell_1() {
  SetPosition2D(spellPoint[2]);
  currentAction = Action::none;
  PlayIdle();
}

void AIPolnareff::AnimSpellFire(int i) {
  GunnerVelocityDmg* g = gunnerSpell.get();
  if (!g) return;
  const eng::Vec2 p = Position2D();
  // The index spreads the shots by height, one unit apart: from y 24, i = 10 fires at 14 and i =
  // 11 at 15.
  g->transform().SetPosition(eng::Vec3(p.x, p.y + static_cast<float>(i) - 20.f, 0.f));
  g->Fire(isFacingRight, nullptr);
}
