/*
 * Runs a boss fight as a loop of choosing and stepping. AutoDecision picks the next attack from
 * actionSelect, which holds the last one, and starts either an animation or a leg of movement.
 * UpdateAction then carries the leg on, with actionStep telling which leg of the attack is
 * running, until arrival starts the next leg or the closing animation. The Anim methods, bound by
 * name in the constructor, do the work that belongs inside an animation, such as firing or
 * starting a dash. currentState goes from 0 to 1 once, below half health, and switches to a longer
 * cycle of attacks.
 */
#include "bosses/story/ai_dio.h"

#include "core/artistic_gunner.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"

namespace {
// Voice slots.
constexpr int kSeIntroSwordsman = 0, kSeIntroHero = 1, kSeIntroEmerald = 2, kSeIntroOther = 3, kSeDeath = 4,
              kSeIntroJoestar = 5, kSeIntroGiorno = 6, kSeAttack = 7, kSeSpell = 8, kSeStrikeEmerald = 9,
              kSeStrike = 10, kSeIntroJonathan = 11;
constexpr int kDeathLine = 100;
constexpr float kArtSeconds = 2.f;
constexpr float kClose = 3.f, kKnifeRange = 7.f, kDashFrom = 5.f, kDiveFrom = 2.f;
constexpr float kDropHeight = 20.f, kDropFrom = 15.f;
const eng::Vec2 kFleeOffset{10.f, 12.f};

struct IntroLine {
  int character;
  BossAI::VoiceLine say;
};
constexpr IntroLine kIntros[] = {{0, {kSeIntroHero, 93}},      {1, {kSeIntroEmerald, 97}},
                                 {2, {kSeIntroSwordsman, 90}}, {7, {kSeIntroJoestar, 101}},
                                 {9, {kSeIntroGiorno, 102}},   {11, {kSeIntroJonathan, 104}}};
constexpr BossAI::VoiceLine kIntroOther{kSeIntroOther, 99};

// Per point of the base attack.
constexpr DamageRow<AIDio> kDamages[] = {
    {DamageOf<&AIDio::damagerAttack>, 0.5f},   {DamageOf<&AIDio::moveAttackDamager>, 1.5f},
    {NumberIn<&AIDio::jumpAttackGoDmg>, 2.5f}, {DamageOf<&AIDio::gunnerJumpJump>, 0.5f},
    {DamageOf<&AIDio::spellDamager>, 3.f},
};
}  // namespace

AIDio::AIDio() {
  BindMethod("AnimAttackClear", &AIDio::AnimAttackClear);
  BindMethod("AnimMoveAttack", &AIDio::AnimMoveAttack);
  BindMethod("AnimJumpJump", &AIDio::AnimJumpJump);
  BindMethod("AnimSpell", &AIDio::AnimSpell);
  BindMethod("AnimSpellThrow", &AIDio::AnimSpellThrow);
  BindMethod("AnimSpellMove", &AIDio::AnimSpellMove);
}

void AIDio::OnStart() {
  GetCharID();
}

void AIDio::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  VampiresUnit();
  // Each row is a multiple of thirdArcAtk: at 40 the knives carry 20, a dash 60, the landing
  // shockwave 100 and the spell's strike 120. The shockwave's number is only stored here, in
  // jumpAttackGoDmg, and is handed to a wave at each landing.
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

void AIDio::GetDamageDash() {
  DashDamage(moveAttackDamager.get());
}

void AIDio::BossIntroEnter() {
  // The fallback is set first and replaced on a match, so a charID without a row, such as 5, still
  // gets a line.
  BossAI::VoiceLine say = kIntroOther;
  for (const IntroLine& i : kIntros)
    if (i.character == charID) say = i.say;
  Say(say);
  PlayIntro();
}

void AIDio::Deathrattle() {
  RaiseVictory();
  Say({kSeDeath, kDeathLine});
  // The flight point is measured from initPosition, not from where he was beaten: a start at (20,
  // 4) gives (30, 16). It is set before the turn and the run, so he already faces that way when he
  // leaves.
  deathP = initPosition + kFleeOffset;
  LookAtVector2(deathP);
  StartRoutine(RunAway(1.f));
}

void AIDio::StartMoveAttack() {
  LookAtTarget(AlertTarget.get());
  moveAttackTimes = 0;
  PlayMoveAttack();
}

void AIDio::StartDrop() {
  PlayJump();
  MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dy = kDropHeight});
}

void AIDio::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0 && HpLessThan(0.5f)) {
    // The turn of the fight: new music, and the one time stop comes right away.
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBGM(kAwakeMusic);
    // Leaving state 0 keeps this block from running again. The -1 picks the time stop in the
    // switch below, which is reached in this same call.
    currentState = 1;
    actionSelect = -1;
  }
  // Above half health only two attacks alternate, the dashes and the drop, and the first choice is
  // the dashes unless actionSelect already holds 1.
  if (currentState == 0) {
    if (actionSelect == 1) {
      actionSelect = 2;
      StartDrop();
    } else {
      actionSelect = 1;
      StartMoveAttack();
    }
    return;
  }
  const eng::Vec2 player = TargetPosition();
  // Each case names the attack just done and stores the one it starts. After the time stop (4)
  // comes the drop (2), then the close strike (0), the knives (3), the dashes (1) and the drop
  // again, so the time stop is not picked a second time.
  switch (actionSelect) {
    case -1:
      actionSelect = 4;
      PlayJump();
      MoveLeg(Action::spell, 0, {.lookAt = Target::alertTarget, .dy = 6.f});
      break;
    case 0:
      actionSelect = 3;
      // With the player nearer than 7 he hops back before throwing; from 7 on he throws from where
      // he stands.
      if (DistanceAbsX(player) < kKnifeRange) {
        PlayJump();
        MoveLeg(Action::jumpJump, 0, {.lookAt = Target::alertTarget, .dx = -3.f, .dy = 1.f});
      } else {
        LookAtTarget(AlertTarget.get());
        PlayJumpJump();
      }
      break;
    case 1:
      actionSelect = 2;
      StartDrop();
      break;
    case 2:
      actionSelect = 0;
      if (DistanceAbsX(player) < kClose) {
        LookAtTarget(AlertTarget.get());
        PlayBossSE(kSeAttack);
        PlayAttack();
      } else {
        PlayJump();
        MoveLeg(Action::attack, 0, {.lookAt = Target::alertTarget, .dx = 2.f, .dy = 4.f});
      }
      break;
    case 3:
      actionSelect = 1;
      StartMoveAttack();
      break;
    default:
      actionSelect = 2;
      StartDrop();
      break;
  }
}

void AIDio::UpdateAction() {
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

void AIDio::StepAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    const eng::Vec2 player = TargetPosition();
    // The dive aims 2 units off the player's x. When the player is behind him or already within 2,
    // that aim makes no sense, so he takes a fixed leg of 4 instead. Either way the -4 cancels the
    // 4 that the hop went up.
    if (IsFacingV2(player) && DistanceAbsX(player) > kDiveFrom)
      MoveLeg(Action::attack, 1, {.fromX = Target::alertTarget, .dx = -kDiveFrom, .dy = -4.f});
    else
      MoveLeg(Action::attack, 1, {.dx = 4.f, .dy = -4.f});
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.5f, 0.f)) return;
    currentAction = Action::none;
    PlayBossSE(kSeAttack);
    PlayAttack();
  }
}

// Starts one dash of the series, called by the animation for the first and by StepMoveAttack for
// the later ones. From 5 units on it chases the player as step 2; nearer than that it runs a fixed
// 5 units as step 0. Both end in the same slide, step 1.
void AIDio::MoveAttackDash() {
  PlayMove();
  if (DistanceAbsX(TargetPosition()) >= kDashFrom)
    ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::alertTarget, 0.f, Target::self, 0.f,
                                    2, Action::moveAttack);
  else
    MoveLeg(Action::moveAttack, 0, {.dx = kDashFrom});  // kept in the arena: see the slide
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Dash(Position2D(), !isFacingRight);
}

void AIDio::StepMoveAttack() {
  bool arrived = false;
  switch (actionStep) {
    case 0:
      arrived = StraightTowardsV2(actionPoint, 1.5f, 0.5f);
      break;
    case 2:
      arrived = DashTowardsPlayer(0, 1.5f);
      break;
    case 1:
      if (!DecTowardsV2(actionPoint, moveSpeed, 3.f)) return;
      // The count is compared before it is raised, at the end of each slide. In state 0 the first
      // slide sees 0 against 1 and dashes again, the second sees 1 and stops: two dashes. In state
      // 1 the limit is 2, which makes three.
      if (moveAttackTimes++ == currentState + 1) {
        currentAction = Action::none;
        PlayIdle();
      } else {
        LookAtTarget(AlertTarget.get());
        MoveAttackDash();
      }
      return;
    default:
      return;
  }
  if (!arrived) return;
  PlayMoveAttack_1();
  // Held inside the arena's range: a slide past a wall would shove a player pinned there through it.
  MoveLeg(Action::moveAttack, 1, {.dx = kDashFrom});
}

void AIDio::StepJumpAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    // The player's x is read once, at the top of the jump, and used for both the reappearance and
    // the landing, so the fall is straight and a player who moves on in time is missed. With the
    // player at x 8 and a start height of 4 he appears at (8, 19) and lands at (8, 4).
    const float px = TargetPosition().x;
    SetPosition2D({px, initPosition.y + kDropFrom});
    PlayJumpAttack();
    const eng::Vec2 floor{px, initPosition.y};
    ActionMoveTowardsV2(floor, Action::none, floor, 1, Action::jumpAttack);
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 2.f, 0.f)) return;
    currentAction = Action::none;
    PlayGround();
    SoundHere(jumpAttackSE);
    if (eng::Object* wave = LandShockwave(poolerJumpAttack.get(), jumpAttackGoDmg)) jumpAttackGo = wave;
  }
}

eng::Object* AIDio::LandShockwave(SimpleObjectPooler* pool, int damage) {
  eng::Object* wave = pool ? pool->GetPooledGameObject() : nullptr;
  if (!wave) return nullptr;
  wave->transform().SetPosition(pool->transform().position());
  // Pooled waves are used again, so the damage is written on every use, and before the wave is
  // switched on.
  if (DamagerSetDmg* d = wave->Get<DamagerSetDmg>()) d->SetDmg(damage);
  wave->SetActive(true);
  return wave;
}

void AIDio::StepJumpJump() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    // The second hop mirrors the first: 3 back and 1 up, then 3 back and 1 down, which puts him 6
    // units back at his old height for the throw.
    MoveLeg(Action::jumpJump, 1, {.dx = -3.f, .dy = -1.f});
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayJumpJump();
  }
}

// The two steps are not chained here. Step 0 ends by clearing currentAction, so he stays put while
// the spell animation plays, and step 1 begins only when AnimSpellMove sets the leg to the player.
void AIDio::StepSpell() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayBossSE(kSeSpell);
    PlaySpell();
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
    currentAction = Action::none;
    PlayBossSE(charID == 1 ? kSeStrikeEmerald : kSeStrike);
    PlaySpell_1();
  }
}

void AIDio::AnimAttackClear() {
  // Emptying the ignore list lets a later blow of the same attack hit a target that an earlier one
  // already struck.
  if (Damager* d = damagerAttack.get()) d->ClearIgnoreList();
}

void AIDio::AnimMoveAttack() {
  MoveAttackDash();
}

void AIDio::AnimJumpJump() {
  eng::Object* t = AlertTarget.get();
  // Without a living target reference the knives are still thrown, with a null aim.
  if (GunnerVelocityDmg* g = gunnerJumpJump.get()) g->Fire(isFacingRight, t ? &t->transform() : nullptr);
}

void AIDio::AnimSpell() {
  // Map and player are given the same 5 s, while the picture is shown for 2 s of it.
  MapTheWorld(kTimeStop);
  if (ArtisticGunner* art = ArtisticGunner::Instance()) art->Fire(artistic, kArtSeconds, Position2D());
  PlayerBeTheWorld(kTimeStop);
}

void AIDio::AnimSpellThrow() {
  LookAtTarget(AlertTarget.get());
  if (GunnerVelocity* g = gunnerCloak.get()) g->Fire(isFacingRight, nullptr);
  SetFloatState(1.f);
}

void AIDio::AnimSpellMove() {
  MoveLeg(Action::spell, 1,
          {.lookAt = Target::alertTarget,
           .fromX = Target::alertTarget,
           .dx = -3.f,
           .fromY = Target::alertTarget});
}

void AIDio::SoundHere(const eng::AudioClip& clip) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(clip, Position2D());
}
