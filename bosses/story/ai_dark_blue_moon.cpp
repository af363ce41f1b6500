/*
 * Moves the sea creature through lunge, run and leap by handing each move from a decision to a
 * clip or a leg and then to the step methods. AutoDecision chooses, the Anim methods start legs or
 * fire at the clip's moment, and UpdateAction calls the step method that matches currentAction
 * until Land clears it. Both guns share one NovaExecutor, which holds the slow, and most legs
 * share moveMult, which rises at half health. The run also switches the body's collider to a
 * trigger and has to switch it back.
 */
#include "bosses/story/ai_dark_blue_moon.h"

#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "shell/audio/sound_manager.h"

namespace {
constexpr BossAI::VoiceLine kIntro{0, 75};
constexpr int kSeDeath = 1, kSePhase = 2, kSeSpell = 3;
constexpr int kLinePhase = 78;
constexpr float kPhaseMoveMult = 1.5f;
// The slow its shots carry: half speed for five seconds.
constexpr float kSlowSeconds = 5.f, kSlowMult = 0.5f;

// Both guns sit in one row because their Init takes the executor along with the damage; the plain
// Damager rows have no use for it.
void ShotDamage(AIDarkBlueMoon& b, int damage) {
  if (auto* g = b.gunnerMoveAttack.get()) g->Init(damage, b.novaExecutor.get());
  if (auto* g = b.gunnerJumpAttack.get()) g->Init(damage, b.novaExecutor.get());
}

// Per point of the base attack.
constexpr DamageRow<AIDarkBlueMoon> kDamages[] = {
    {DamageOf<&AIDarkBlueMoon::attackDamager>, 1.5f},
    {ShotDamage, 1.f},
    {DamageOf<&AIDarkBlueMoon::spellDamager>, 2.f},
};
}  // namespace

AIDarkBlueMoon::AIDarkBlueMoon() {
  // 0 and 1 lie beyond the left edge, 3 and 4 beyond the right, with the low exit before the high
  // return point. StepMoveAttack and AnimMoveAttack rely on these positions.
  moveAttackV2 = {eng::Vec2(-5.f, 4.f), eng::Vec2(-5.f, 9.f), eng::Vec2(0.f, 0.f), eng::Vec2(30.f, 4.f),
                  eng::Vec2(30.f, 9.f)};
  spellV2 = {eng::Vec2(12.f, 16.f), eng::Vec2(12.5f, 7.f)};
  BindMethod("AnimAttack", &AIDarkBlueMoon::AnimAttack);
  BindMethod("AnimMoveAttack", &AIDarkBlueMoon::AnimMoveAttack);
  BindMethod("AnimMoveAttack1", &AIDarkBlueMoon::AnimMoveAttack1);
  BindMethod("AnimJumpAttack", &AIDarkBlueMoon::AnimJumpAttack);
  BindMethod("AnimSpellEnd", &AIDarkBlueMoon::AnimSpellEnd);
}

void AIDarkBlueMoon::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  // The slow is set on the executor itself, so the shots of both guns carry it once the damage
  // table has handed it to them.
  if (NovaExecutor* n = novaExecutor.get()) n->Init(true, kSlowSeconds, kSlowMult);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIDarkBlueMoon::BossIntroEnter() {
  Say(kIntro);
  PlayIntro();
}

void AIDarkBlueMoon::Deathrattle() {
  EnemyDeathAnim2();
  PlayBossSE(kSeDeath);
  RaiseVictory();
}

void AIDarkBlueMoon::AutoDecision() {
  if (!DecAction) return;
  // The new multiplier replaces the starting 1.2, it is not applied on top of it. Only the leap's
  // gun gets the wider spread; the gun fired during the run keeps its own.
  if (NextPhase(0, 0.5f)) {
    PlayBossSE(kSePhase);
    StartLine(kLinePhase);
    moveMult = kPhaseMoveMult;
    if (auto* g = gunnerJumpAttack.get()) g->SetRaycastAccurate(kWideSpread);
  }
  if (SpellTurn(1)) {
    // No case matches 4, so the lunge in the default branch follows a spell, and after it the run.
    actionSelect = 4;
    PlayMove();
    MoveLeg(Action::spell, 0, {.dy = 15.f});
    return;
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      LookAtTarget(AlertTarget.get());
      PlayMoveAttack();
      break;
    case 1:
      actionSelect = 2;
      PlayMove();
      MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = 4.f, .dy = 6.f});
      break;
    default:
      actionSelect = 0;
      LookAtTarget(AlertTarget.get());
      PlayAttack();
      break;
  }
}

void AIDarkBlueMoon::UpdateAction() {
  switch (currentAction) {
    case Action::attack:
      StepAttack();
      break;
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

// Shared end of the moves. With currentAction at none, UpdateAction runs no more legs until a
// decision or a clip starts one.
void AIDarkBlueMoon::Land() {
  currentAction = Action::none;
  PlayGround();
}

// Both hops use the same arrival test. The first leg has dy 1 and the second dy -1, so the lunge
// ends at the height where it began.
void AIDarkBlueMoon::StepAttack() {
  if (!JumpTowardsV2(actionPoint, moveMult)) return;
  if (actionStep == 0)
    MoveLeg(Action::attack, 1, {.dx = 6.f, .dy = -1.f});
  else
    Land();
}

void AIDarkBlueMoon::StepMoveAttack() {
  switch (actionStep) {
    case 0: {
      if (!StraightTowardsV2(actionPoint, moveMult, 0.f)) return;
      // Off screen: come back from high up on the same side, across the whole arena.
      const eng::Vec2 from = moveToLeft ? moveAttackV2[1] : moveAttackV2[4];
      const eng::Vec2 to = moveToLeft ? moveAttackV2[4] : moveAttackV2[1];
      SetPosition2D(from);
      HeadFor(to, 1, Action::moveAttack);
      break;
    }
    case 1:
      if (!StraightTowardsV2(actionPoint, moveMult, 0.f)) return;
      // The flight is over, so the body turns solid again before it hops back in. The leg's dy of
      // -5 takes it from height 9 to 4, the height at which it ran out.
      PassThrough(false);
      PlayMove();
      MoveLeg(Action::moveAttack, 2, {.lookAt = Target::alertTarget, .dx = 10.f, .dy = -5.f});
      break;
    case 2:
      if (JumpTowardsV2(actionPoint, 1.f)) Land();
      break;
    default:
      break;
  }
}

void AIDarkBlueMoon::StepJumpAttack() {
  if (!JumpTowardsV2(actionPoint, moveMult)) return;
  if (actionStep == 0) {
    PlayJumpAttack();
    MoveLeg(Action::jumpAttack, 1, {.dx = 4.f, .dy = -6.f});
  } else {
    Land();
  }
}

// Step 0 climbs out of view, then the jump to spellV2[0] puts it over the middle for the drop to
// height 7. Step 1 leaves no action running while the clip plays; AnimSpellEnd opens step 2, whose
// dy of -3 brings it down to 4.
void AIDarkBlueMoon::StepSpell() {
  switch (actionStep) {
    case 0:
      if (!StraightTowardsV2(actionPoint, moveMult, 0.f)) return;
      SetPosition2D(spellV2[0]);
      HeadFor(spellV2[1], 1, Action::spell);
      break;
    case 1:
      if (!StraightTowardsV2(actionPoint, moveMult, 0.f)) return;
      currentAction = Action::none;
      if (SoundManager* sm = SoundManager::Instance())
        if (kSeSpell < static_cast<int>(bossSE.size())) sm->PlaySE(bossSE[kSeSpell], Position2D());
      PlaySpell();
      break;
    case 2:
      if (JumpTowardsV2(actionPoint, 1.f)) Land();
      break;
    default:
      break;
  }
}

void AIDarkBlueMoon::AnimAttack() {
  MoveLeg(Action::attack, 0, {.dx = 6.f, .dy = 1.f});
}

// AnimMoveAttack turns this on and step 1 of StepMoveAttack turns it off. A new way out of the
// move between those two points must turn it off too.
void AIDarkBlueMoon::PassThrough(bool through) {
  if (eng::BoxCollider* box = boxCollider2D.get()) box->SetTrigger(through);
}

void AIDarkBlueMoon::AnimMoveAttack() {
  // Running out through the arena's edge it must not shove the player through the wall with it.
  PassThrough(true);
  // AutoDecision turned it towards the player before the clip began, so it runs out on the side it
  // is facing.
  moveToLeft = !isFacingRight;
  const eng::Vec2 exit = moveToLeft ? moveAttackV2[0] : moveAttackV2[3];
  HeadFor(exit, 0, Action::moveAttack);
}

void AIDarkBlueMoon::AnimMoveAttack1() {
  // No target is passed, so unlike the leap's spread this shot is not given the player to aim at.
  if (auto* g = gunnerMoveAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIDarkBlueMoon::AnimJumpAttack() {
  eng::Object* player = AlertTarget.get();
  // The turn comes first because Fire reads isFacingRight. Without a player the spread is still
  // fired, with no target.
  LookAtTarget(player);
  if (auto* g = gunnerJumpAttack.get()) g->Fire(isFacingRight, player ? &player->transform() : nullptr);
}

void AIDarkBlueMoon::AnimSpellEnd() {
  PlayMove();
  MoveLeg(Action::spell, 2, {.lookAt = Target::alertTarget, .dy = -3.f});
}
