/*
 * Runs a boss that charges behind a guard and has a different move order in each phase.
 * AutoDecision starts a clip or a leg, clip events teleport him, fire shots or aim his dashes, and
 * UpdateAction steps those dashes until they arrive. The guard goes up with the charge and comes
 * down on arrival or at the next decision. The dash move repeats by replaying its own clip, with
 * jumpJumpCount carrying the progress from one round to the next.
 */
#include "bosses/story/ai_anubis_polnareff.h"

#include "core/damage_table.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"

namespace {
constexpr int kHeroCharacter = 0;  // greeted with a line of his own
constexpr float kArenaMiddleX = 12.5f;
constexpr float kGroundY = 4.f;
constexpr float kDashAside = 6.f, kSpellAside = 2.f;
constexpr int kDashesBeforeLanding = 2;
constexpr BossAI::VoiceLine kIntro{0, 230}, kIntroHero{2, 232}, kVictory{1, 231}, kDeath{3, 235};

void SpellDamage(AIAnubisPolnareff& a, int damage) {
  if (DamagerTriggerKnockback* d = a.spellDamager.get()) d->InitKnockback2(&a, damage);
}

// Per point of the base attack.
constexpr DamageRow<AIAnubisPolnareff> kDamages[] = {
    {DamageOf<&AIAnubisPolnareff::attackDamager>, 2.f},
    {DamageOf<&AIAnubisPolnareff::damagerAttack1>, 0.5f},
    {DamageOf<&AIAnubisPolnareff::jumpAttackDamager>, 2.f},
    {DamageOf<&AIAnubisPolnareff::gunnerJumpAttack>, 2.f},
    {DamageOf<&AIAnubisPolnareff::jumpJumpDamager>, 2.f},
    {SpellDamage, 2.5f},
};

// On which side of the player he comes back: the side towards the arena's middle; a player exactly
// at the middle counts as the left half.
float Aside(float playerX, float by) {
  // With an offset of 6, a player at 20 gives 14 and a player at 10 gives 16; exactly 12.5 gives
  // 18.5.
  return playerX > kArenaMiddleX ? playerX - by : playerX + by;
}
}  // namespace

AIAnubisPolnareff::AIAnubisPolnareff() {
  BindMethod("AnimMoveOut", &AIAnubisPolnareff::AnimMoveOut);
  BindMethod("AnimAttackFire", &AIAnubisPolnareff::AnimAttackFire);
  BindMethod("AnimAttack1Clear", &AIAnubisPolnareff::AnimAttack1Clear);
  BindMethod("AnimMoveAttack", &AIAnubisPolnareff::AnimMoveAttack);
  BindMethod("AnimJumpAttackFire", &AIAnubisPolnareff::AnimJumpAttackFire);
  BindMethod("AnimJumpJumpIn", &AIAnubisPolnareff::AnimJumpJumpIn);
  BindMethod("AnimJumpJumpMove", &AIAnubisPolnareff::AnimJumpJumpMove);
  BindMethod("AnimSpellIn", &AIAnubisPolnareff::AnimSpellIn);
  BindMethod("AnimSpellFire", &AIAnubisPolnareff::AnimSpellFire);
}

void AIAnubisPolnareff::Upgrade() {
  SetUpBossBar(kBossNameId);
  Iam3rdUnit();
  GetCharID();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

bool AIAnubisPolnareff::Damageable(eng::Vec2 attackerPos, int) {
  // The shield test alone decides whether a hit counts, from the attacker's position; the second
  // argument plays no part.
  return CheckSwordKnightShield(attackerPos);
}

void AIAnubisPolnareff::BossIntroEnter() {
  Say(charID == kHeroCharacter ? kIntroHero : kIntro);
  PlayIntro();
}

// Reached through the onLose handler that BossAI joins on enable, which skips a boss already
// beaten.
void AIAnubisPolnareff::Victory() {
  Say(kVictory);
  currentAction = Action::none;
  PlayVictory();
  SetPosition2D({Position2D().x, initPosition.y});
}

void AIAnubisPolnareff::Deathrattle() {
  RaiseVictory();
  Say(kDeath);
  KnockbackLookAtMe(nullptr);
}

void AIAnubisPolnareff::Face() {
  LookAtTarget(AlertTarget.get());
}

void AIAnubisPolnareff::StartMoveAttack() {
  Face();
  // Rearms AnimMoveAttack, which aims the charge on its first event only. Left true, the clip
  // would play but no dash would start.
  moveAttackFirst = false;
  PlayMoveAttack();
  EnableSwordKnightShield();
}

void AIAnubisPolnareff::StartJumpAttack() {
  if (DistanceAbsX(TargetPosition()) > 5.f) {
    PlayMove();
    MoveLeg(Action::jumpAttack, 2, {.lookAt = Target::alertTarget, .fromX = Target::alertTarget, .dx = -4.f});
  } else {
    PlayJump();
    MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dy = 2.f});
  }
}

void AIAnubisPolnareff::AutoDecision() {
  if (!DecAction) return;
  // A new decision means the charge is over, even one cut short before its dash ended: a guard
  // left up would turn every frontal hit away until the next charge.
  DisableSwordKnightShield();
  // The result is ignored on purpose of flow: a phase change costs no turn, and this same decision
  // goes on to the spell or the second cycle.
  NextPhase(0, 0.5f);
  if (SpellTurn(1)) {
    // Neither switch has a case for 5, so the default swing follows the spell.
    actionSelect = 5;
    Face();
    PlaySpell();
    return;
  }
  if (currentState == 0) {
    switch (actionSelect) {
      case 0:
        actionSelect = 1;
        StartMoveAttack();
        break;
      case 1:
        actionSelect = 2;
        Face();
        PlayAttack_1();
        break;
      case 2:
        actionSelect = 3;
        StartJumpAttack();
        break;
      default:
        actionSelect = 0;
        Face();
        PlayAttack();
        break;
    }
    return;
  }
  // The order here is 0, 4, 3, 1, 2 and back to 0. The values mean the same moves as in the first
  // phase, so the cycle carries on across the change: a hop and dive (3) made before it is
  // followed by the charge.
  switch (actionSelect) {
    case 0:
      actionSelect = 4;
      // AnimJumpJumpIn compares this count to decide between another dash and the landing, so each
      // new series has to start from 0.
      jumpJumpCount = 0;
      Face();
      PlayJumpJump();
      break;
    case 4:
      actionSelect = 3;
      StartJumpAttack();
      break;
    case 3:
      actionSelect = 1;
      StartMoveAttack();
      break;
    case 1:
      actionSelect = 2;
      Face();
      PlayAttack_1();
      break;
    default:
      actionSelect = 0;
      Face();
      PlayAttack();
      break;
  }
}

void AIAnubisPolnareff::UpdateAction() {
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

void AIAnubisPolnareff::StepMoveAttack() {
  bool arrived = false;
  if (actionStep == 0) {
    // Re-aimed at 3 beyond the player each frame, but inside the arena's range: past a wall, a
    // knock-back would throw him out of the stage for good.
    SetActionPoint(Target::alertTarget, 3.f, Target::self, 0.f, 0);
    arrived = Dtp(1.5f);
  } else if (actionStep == 1) {
    // Step 1 keeps the fixed point set when the charge began, while step 0 follows the player.
    arrived = StraightTowardsV2(actionPoint, 1.5f, 0.f);
  }
  if (!arrived) return;
  currentAction = Action::none;
  DisableSwordKnightShield();
  PlayIdle();
}

void AIAnubisPolnareff::StepJumpAttack() {
  StepHopDive();
}

void AIAnubisPolnareff::StepJumpJump() {
  if (actionStep != 0 || !StraightTowardsV2(actionPoint, 3.f, 0.f)) return;
  // Each finished dash adds one and replays the clip. Its entry event then sees 0, 1 and 2 in
  // turn: two dashes, then the landing.
  currentAction = Action::none;
  ++jumpJumpCount;
  PlayJumpJump();
}

void AIAnubisPolnareff::AnimMoveOut() {
  SetPosition2D(outP);
}

void AIAnubisPolnareff::AnimAttackFire() {
  if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIAnubisPolnareff::AnimAttack1Clear() {
  if (Damager* d = damagerAttack1.get()) d->ClearIgnoreList();
}

void AIAnubisPolnareff::AnimMoveAttack() {
  if (moveAttackFirst) return;
  moveAttackFirst = true;
  // A player in front is chased by step 0, which replaces the 2 given here with its own aim at 3
  // beyond him. A player behind is not turned to: the charge runs 4 straight ahead.
  if (IsFacingV2(TargetPosition()))
    MoveLeg(Action::moveAttack, 0, {.fromX = Target::alertTarget, .dx = 2.f});
  else
    MoveLeg(Action::moveAttack, 1, {.dx = 4.f});
}

void AIAnubisPolnareff::AnimJumpAttackFire() {
  AnimAttackFire();
}

void AIAnubisPolnareff::AnimJumpJumpIn() {
  if (jumpJumpCount == kDashesBeforeLanding) {
    SetPosition2D(jumpJumpV2);
    PlayGround();
    return;
  }
  const eng::Vec2 player = TargetPosition();
  // He takes the player's height so that the dash runs level with him: a player at (10, 4) puts
  // him at (16, 4). Facing comes after the move, because the teleport can change which side the
  // player is on.
  SetPosition2D({Aside(player.x, kDashAside), player.y});
  Face();
}

void AIAnubisPolnareff::AnimJumpJumpMove() {
  PlayJumpJump_1();
  MoveLeg(Action::jumpJump, 0, {.dx = 15.f});
}

void AIAnubisPolnareff::AnimSpellIn() {
  // Unlike the dash, this uses a fixed height, so a player in mid-jump does not lift him off the
  // ground.
  SetPosition2D({Aside(TargetPosition().x, kSpellAside), kGroundY});
  Face();
}

void AIAnubisPolnareff::AnimSpellFire() {
  // Both shots come from the jump attack's gunner and carry that row's damage, a factor of 2; the
  // 2.5 in the table goes to spellDamager alone.
  if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) {
    g->Fire(true, nullptr);
    g->Fire(false, nullptr);
  }
}
