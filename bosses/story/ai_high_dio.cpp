/*
 * Runs the boss as a chain of decisions, clip events and movement legs. AutoDecision picks a move
 * and starts a clip or a leg; the bound Anim methods act at moments inside the clips and may start
 * further legs; UpdateAction advances the current leg and, on arrival, starts the next clip.
 * currentAction and actionStep tell which leg is under way, so each arrival clears currentAction
 * unless it sets up another leg. currentState holds the phase, from 0 to 2, and actionSelect the
 * last move, from which the next one follows.
 */
#include "bosses/story/ai_high_dio.h"

#include "bosses/story/ai_dio.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"

namespace {
// Voice slots.
constexpr int kSeIntro = 0, kSeIntroJoestar = 1, kSeDeath = 2, kSeLeap = 3, kSeStrike = 4, kSeSpell = 5,
              kSeSpeechLong = 6, kSeSpeechShort = 7, kSeCrush = 8;
constexpr int kJoestar = 7;
constexpr int kIntroLine = 410, kIntroJoestarLine = 413, kDeathLine = 414, kSpellLine = 415,
              kSpeechLongLine = 416, kSpeechShortLine = 418, kLeapLine = 420, kCrushLine = 421;
// His opening words hold the boss voice for their whole length; so do the time-stop speeches.
constexpr float kIntroHold = 11.f, kSpeechLongHold = 8.5f, kSpeechShortHold = 6.f;
// The teleport strike lands a whole number of units from the player, never past this much right of
// home: one short of the action range, so the strike cannot corner the player at the right wall.
constexpr int kStrikeLo = -4, kStrikeHiExclusive = 4;
constexpr float kStrikeRightMargin = 3.f, kActionLeft = 19.f;
// Measured from the middle point at x 12.5, so anywhere between 5.5 and 19.5 counts as near the
// middle.
constexpr float kMiddleNear = 7.f;
// Each height is used twice, once to place him above the home line and once as the length of the
// fall, so the two must stay equal for him to land on that line.
constexpr float kDropAbove = 5.f, kCrushAbove = 12.f;
// Shake of the half-health crush, started on landing.
constexpr float kShakeSeconds = 0.5f, kShakeStrength = 0.2f;

// Per point of the base attack.
constexpr DamageRow<AIHighDio> kDamages[] = {
    {DamageOf<&AIHighDio::attackDamager>, 0.5f},     {DamageOf<&AIHighDio::moveAttackDamager>, 1.5f},
    {DamageOf<&AIHighDio::gunnerMoveAttack>, 1.5f},  {DamageOf<&AIHighDio::gunnerJumpAttack>, 0.5f},
    {DamageOf<&AIHighDio::gunnerJumpAttack1>, 0.5f}, {DamageOf<&AIHighDio::gunnerJumpJump>, 1.5f},
    {NumberIn<&AIHighDio::jumpJumpGoDmg>, 2.5f},     {DamageOf<&AIHighDio::gunnerSpell>, 0.2f},
    {DamageOf<&AIHighDio::spell1Damager>, 5.f},
};
}  // namespace

// The strings are the keys by which the methods are found, so a renamed method needs its key kept
// in step with whatever calls it. The points set here are arena positions, not offsets from his
// home: left end, middle and right end, in the order FarEnd relies on.
AIHighDio::AIHighDio() {
  moveAttackPoints = {eng::Vec2{1.f, 4.f}, eng::Vec2{12.5f, 4.f}, eng::Vec2{24.f, 4.f}};
  outP = {12.5f, 30.f};
  BindMethod("AnimMoveOut", &AIHighDio::AnimMoveOut);
  BindMethod("AnimIntro", &AIHighDio::AnimIntro);
  BindMethod("AnimAttackMove", &AIHighDio::AnimAttackMove);
  BindMethod("AnimAttackExit", &AIHighDio::AnimAttackExit);
  BindMethod("AnimClearIgnoreList", &AIHighDio::AnimClearIgnoreList);
  BindMethod("AnimMoveAttackFire", &AIHighDio::AnimMoveAttackFire);
  BindMethod("AnimMoveAttackMove", &AIHighDio::AnimMoveAttackMove);
  BindMethod("AnimJumpAttackShoot", &AIHighDio::AnimJumpAttackShoot);
  BindMethod("AnimJumpAttackJump", &AIHighDio::AnimJumpAttackJump);
  BindMethod("AnimJumpJumpMove", &AIHighDio::AnimJumpJumpMove);
  BindMethod("AnimJumpJumpSlam", &AIHighDio::AnimJumpJumpSlam);
  BindMethod("AnimSpellMap", &AIHighDio::AnimSpellMap);
  BindMethod("AnimSpellSE", &AIHighDio::AnimSpellSE);
  BindMethod("AnimSpellFire", &AIHighDio::AnimSpellFire);
  BindMethod("AnimSpell1Exit", &AIHighDio::AnimSpell1Exit);
  BindMethod("AnimSlam", &AIHighDio::AnimSlam);
}

// charID decides here whether he plays his first intro at once, and BossIntroEnter tests it again
// to pick the matching second half.
void AIHighDio::OnStart() {
  GetCharID();
  if (charID != kJoestar) PlayIntro1();  // he waits in his pose; the old rival finds him otherwise
}

void AIHighDio::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  VampiresUnit();
  // Each row's factor is multiplied by the attack value: with thirdArcAtk at 10, the crush gets 50
  // and a knife 2. jumpJumpGoDmg is a plain number because the shockwave comes from a pool and is
  // handed its damage on landing.
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellGate};
}

void AIHighDio::GetDamageDash() {
  DashDamage(moveAttackDamager.get());
}

void AIHighDio::BossIntroEnter() {
  if (charID == kJoestar) {
    Say({kSeIntroJoestar, kIntroJoestarLine});
    PlayIntro2();
    return;
  }
  // The clip is checked against the size of bossSE, so a short voice list costs only the sound;
  // the line and the intro clip below still run.
  if (SoundManager* sm = SoundManager::Instance(); sm && kSeIntro < static_cast<int>(bossSE.size()))
    sm->PlayBossSEwfs(bossSE[kSeIntro], kIntroHold);
  StartLine(kIntroLine);
  PlayIntro();
}

void AIHighDio::Deathrattle() {
  Say({kSeDeath, kDeathLine});
  // He may die in the middle of a leap or above the arena, so he is put back on the home line,
  // keeping his x, before victory is raised.
  SetPosition2D({Position2D().x, initPosition.y});
  RaiseVictory();
}

// Asked afresh for each leg, so the answer flips once he has crossed: from x 10 it gives 24, and
// from 24 it gives 1. Exactly on the middle he goes left.
eng::Vec2 AIHighDio::FarEnd() const {
  return Position2D().x < moveAttackPoints[1].x ? moveAttackPoints[2] : moveAttackPoints[0];
}

// Phase changes come first, then the time stop, then the regular round: strike, air shots, charge,
// drop, strike again. The phase rises by one step per decision, so a hit from 80% to 40% health
// still turns the music first and brings the leap at the following decision.
void AIHighDio::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0 && HpLessThan(0.75f)) {
    // The music turns; the time stop waits for the next decision.
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBGM(kLastMusic);
    currentState = 1;
    // Matches no case, so the round restarts with the strike unless the time stop is ready first.
    // The values 5 and 4 below work the same way.
    actionSelect = -1;
    return;
  }
  if (currentState == 1 && HpLessThan(0.5f)) {
    SpellCDStop();  // the leap opens a full wait before the next time stop
    currentState = 2;
    actionSelect = 5;
    PlayJump();
    MoveLeg(Action::spell, 0, {.lookAt = Target::alertTarget, .dy = 6.f});
    return;
  }
  if (currentState >= 1 && spellEnable) {
    SpellCDStop();
    actionSelect = 4;
    Say({kSeSpell, kSpellLine});
    LookAtTarget(AlertTarget.get());
    PlaySpell();
    return;
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 2;
      jumpAttackTimes = 0;
      PlayJump();
      MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = -3.f, .dy = 5.f});
      break;
    case 2:
      actionSelect = 1;
      // Too near the middle for a full run, he first hops away and leaps to one end;
      // StepMoveAttack then starts the charge clip. Otherwise he charges from where he stands.
      if (DistanceAbsX(moveAttackPoints[1]) < kMiddleNear) {
        LookAtVector2(moveAttackPoints[1]);
        PlayJump();
        MoveLeg(Action::moveAttack, 0, {.dx = -5.f, .dy = 3.f});
      } else {
        LookAtTarget(AlertTarget.get());
        PlayMoveAttack();
      }
      break;
    case 1: {
      actionSelect = 3;
      LookAtTarget(AlertTarget.get());
      eng::Object* t = AlertTarget.get();
      // This shot leaves at the decision itself, before the vanishing clip starts, and is given
      // the player's transform when there is a target.
      if (GunnerVelocityDmg* g = gunnerJumpJump.get()) g->Fire(isFacingRight, t ? &t->transform() : nullptr);
      PlayJumpJump();
      break;
    }
    default:
      actionSelect = 0;
      // Reset only here, so the repeats started by AnimAttackExit keep counting towards the
      // phase's limit.
      attackTimes = 0;
      PlayAttack();
      break;
  }
}

void AIHighDio::UpdateAction() {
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
    case Action::spell:
      StepSpell();
      break;
    default:
      break;
  }
}

// Steps 0 and 1 are the approach, the hop and then the leap to the far end. Step 2 is the charge
// itself, set up by AnimMoveAttackMove from within the clip, so both ways into the move end in the
// same step.
void AIHighDio::StepMoveAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    ActionMoveTowardsV2(moveAttackPoints[1], Action::none, FarEnd(), 1, Action::moveAttack);
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayMoveAttack();
  } else if (actionStep == 2) {
    if (!StraightTowardsV2(actionPoint, 2.f, 0.f)) return;
    currentAction = Action::none;
    PlayIdle();
  }
}

void AIHighDio::StepJumpAttack() {
  if (!JumpTowardsV2(actionPoint, 1.f)) return;
  currentAction = Action::none;
  // Arrivals 0 and 1 are the two firing points in the air; arrival 2 is the ground.
  if (actionStep < 2) {
    PlayJumpAttack();
    return;
  }
  PlayGround();
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Ground(Position2D());
}

void AIHighDio::StepJumpJump() {
  if (actionStep != 0 || !StraightTowardsV2(actionPoint, 2.f, 0.f)) return;
  currentAction = Action::none;
  PlayGround();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(jumpJumpSE, Position2D());
  // The stored wave is replaced only when a new one was raised, so jumpJumpGo is not emptied by a
  // landing that gives none.
  if (eng::Object* wave = AIDio::LandShockwave(poolerJumpJump.get(), jumpJumpGoDmg)) jumpJumpGo = wave;
}

// These are the legs of the half-health crush, not of the time stop, which runs wholly in its
// clip. Step 0 ends the first leap, step 1 the second, after which he is moved over the player,
// and step 2 the fall. AnimSpell1Exit and AnimSlam start steps 1 and 2 between the clips.
void AIHighDio::StepSpell() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    Say({kSeLeap, kLeapLine});
    PlaySpell1();
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    // The player's x is taken once, here; the slam that follows goes straight down, so moving
    // aside after this point avoids it.
    SetPosition2D({TargetPosition().x, initPosition.y + kCrushAbove});
    Say({kSeCrush, kCrushLine});
    PlaySlam();
  } else if (actionStep == 2) {
    if (!StraightTowardsV2(actionPoint, 2.f, 0.f)) return;
    currentAction = Action::none;
    const eng::Vec2 p = Position2D();
    if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Death2({p.x, p.y - 2.f});
    CameraShake(kShakeSeconds, kShakeStrength);
    PlayGround();
  }
}

void AIHighDio::AnimMoveOut() {
  SetPosition2D(outP);
}

void AIHighDio::AnimIntro() {
  if (GunnerVelocity* g = gunnerIntro.get()) g->Fire(isFacingRight, nullptr);
}

void AIHighDio::AnimAttackMove() {
  PlayBossSE(kSeStrike);
  const int offset = eng::Random::Range(kStrikeLo, kStrikeHiExclusive);
  // The offset runs from -4 to 3, and the clamp comes after it. With home at 20 and the player at
  // 22, an offset of 3 gives 25, which is cut to 23.
  const float x = eng::Clamp(TargetPosition().x + static_cast<float>(offset), initPosition.x - kActionLeft,
                             initPosition.x + kStrikeRightMargin);
  SetPosition2D({x, initPosition.y});
  LookAtTarget(AlertTarget.get());
}

void AIHighDio::AnimAttackExit() {
  ++attackTimes;
  // Phase 0 allows one strike, phase 1 two and phase 2 three: in phase 2 the counts 1 and 2 replay
  // the clip and 3 lets it end.
  if (attackTimes < currentState + 1) PlayAttack();
}

void AIHighDio::AnimClearIgnoreList() {
  if (Damager* d = attackDamager.get()) d->ClearIgnoreList();
}

void AIHighDio::AnimMoveAttackFire() {
  // The charge throws its extra shot only from the second phase on.
  if (currentState < 1) return;
  if (GunnerVelocityDmg* g = gunnerMoveAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIHighDio::AnimMoveAttackMove() {
  ActionMoveTowardsV2(moveAttackPoints[1], Action::none, FarEnd(), 2, Action::moveAttack);
}

void AIHighDio::AnimJumpAttackShoot() {
  eng::Object* t = AlertTarget.get();
  // With the player ahead the shot is given his transform; with him behind, or with no target, the
  // second gun fires straight. The second gun does not stand in for a missing first one.
  if (t && IsFacingV2(TargetPosition())) {
    if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) g->Fire(isFacingRight, &t->transform());
  } else if (GunnerVelocityDmg* g = gunnerJumpAttack1.get()) {
    g->Fire(isFacingRight, nullptr);
  }
}

// The first shot leads to leg 1 and a second shot, the next one to leg 2 and the ground. The
// heights 5, 2 and -7 add up to zero, which brings him back to the level he left.
void AIHighDio::AnimJumpAttackJump() {
  ++jumpAttackTimes;
  PlayJump();
  if (jumpAttackTimes == 1)
    MoveLeg(Action::jumpAttack, 1, {.dx = 5.f, .dy = 2.f});
  else
    MoveLeg(Action::jumpAttack, 2, {.dx = 2.f, .dy = -7.f});
}

void AIHighDio::AnimJumpJumpMove() {
  SetPosition2D({TargetPosition().x, initPosition.y + kDropAbove});
}

void AIHighDio::AnimJumpJumpSlam() {
  MoveLeg(Action::jumpJump, 0, {.dy = -kDropAbove});
}

void AIHighDio::AnimSpellMap() {
  // Map and player get the same length, so the two halves of the effect stay matched.
  MapTheWorld(kTimeStop);
  PlayerBeTheWorld(kTimeStop);
}

void AIHighDio::AnimSpellSE() {
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  // Zero picks the long speech, any other value the short one; voice, hold and subtitle all follow
  // this one choice.
  const bool shortOne = spellSE != 0;
  const int se = shortOne ? kSeSpeechShort : kSeSpeechLong;
  if (se < static_cast<int>(bossSE.size()))
    sm->PlayBossSEwfs(bossSE[static_cast<size_t>(se)], shortOne ? kSpeechShortHold : kSpeechLongHold);
  StartLine(shortOne ? kSpeechShortLine : kSpeechLongLine);
}

void AIHighDio::AnimSpellFire() {
  GunnerVelocityDmg* g = gunnerSpell.get();
  if (!g) return;
  for (const eng::Ref<eng::Object>& point : knifeGun) {
    if (!point) continue;
    // One gun serves all the knives: it is moved to each point before firing there, and empty
    // points are skipped.
    g->transform().SetPosition(point->transform().position());
    g->Fire(isFacingRight, nullptr);
  }
}

void AIHighDio::AnimSpell1Exit() {
  PlayJump();
  MoveLeg(Action::spell, 1, {.lookAt = Target::alertTarget, .dy = 6.f});
}

void AIHighDio::AnimSlam() {
  MoveLeg(Action::spell, 2, {.lookAt = Target::alertTarget, .dy = -kCrushAbove});
}
