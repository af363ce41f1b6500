/*
 * Drives a boss whose bigger moves pass through a vanish. AutoDecision picks a move into
 * actionSelect; for the charge, ascent, dive and route, PlayMove_1 leads to AnimMove1, which reads
 * actionSelect to set the hidden leg and raises moveSpeed to kVoidSpeed. The Step methods fly the
 * legs, and PlayMove_2 leads to AnimMove2, which restores the speed and brings him down.
 * actionSelect must therefore stay unchanged from the decision to the end of the move. Below half
 * health he first runs a route that breaks the arena's bricks in order.
 */
#include "bosses/story/ai_vanilla_ice.h"

#include <iterator>

#include "core/artistic_gunner.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "shell/audio/sound_manager.h"

namespace {
constexpr int kSwordsman = 2;  // the one character he greets and dies to with lines of their own
// Voice slots.
constexpr int kSeDeath = 1, kSeSpell = 4, kSeBrick = 5;
constexpr BossAI::VoiceLine kIntro{0, 21}, kIntroSwordsman{3, 24}, kDeathSwordsman{2, 23};
constexpr float kCloseX = 3.f;
constexpr float kIntroWalk = 10.f;
constexpr float kRise = 4.f, kSink = 20.f, kWarningAbove = 15.f, kWarningSeconds = 0.5f;
constexpr float kHop = 3.f, kChargeReach = 25.f;
constexpr float kDiveBack = -2.f, kDiveUp = 6.f;
constexpr float kBrickReach = 1.f, kBrickShowSeconds = 1.f;

// Per point of the base attack.
constexpr DamageRow<AIVanillaIce> kDamages[] = {
    {HardDamageOf<&AIVanillaIce::attackDamager>, 2.f},
    {DamageOf<&AIVanillaIce::spellDamager>, 2.5f},
};

using Target = AI::Target;
using Action = AI::Action;
}  // namespace

AIVanillaIce::AIVanillaIce() {
  // The entries are addressed by number from kRoute and AnimMove1, so reordering them changes the
  // route. Those outside the arena or under its floor are where he leaves view or gets put before
  // the next leg.
  spellPoint = {eng::Vec2(28.f, 10.5f), eng::Vec2(-3.f, 10.5f),  eng::Vec2(4.5f, -5.f),
                eng::Vec2(4.5f, 0.f),   eng::Vec2(12.5f, 9.5f),  eng::Vec2(20.5f, 0.f),
                eng::Vec2(20.5f, -5.f), eng::Vec2(12.5f, -3.5f), eng::Vec2(12.5f, 20.5f),
                eng::Vec2(12.5f, 4.f)};
  // Listed in the order he passes them, which TryBrick relies on.
  brickV2 = {eng::Vec2(24.5f, 10.5f), eng::Vec2(0.5f, 10.5f), eng::Vec2(5.f, 0.5f),
             eng::Vec2(19.5f, 2.5f),  eng::Vec2(12.5f, 0.5f), eng::Vec2(12.5f, 13.5f)};
  BindMethod("AnimInvulnerableTrue", &AIVanillaIce::AnimInvulnerableTrue);
  BindMethod("AnimInvulnerableFalse", &AIVanillaIce::AnimInvulnerableFalse);
  BindMethod("AnimMove1", &AIVanillaIce::AnimMove1);
  BindMethod("AnimMove2", &AIVanillaIce::AnimMove2);
  BindMethod("AnimMoveAttack", &AIVanillaIce::AnimMoveAttack);
}

void AIVanillaIce::OnStart() {
  GetCharID();
}

void AIVanillaIce::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  VampiresUnit();
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

bool AIVanillaIce::Damageable(eng::Vec2, int) {
  // Neither the place nor the size of the blow counts, just the defence that AnimInvulnerableTrue
  // and AnimInvulnerableFalse switch.
  return heckVanillaIceDefense();
}

void AIVanillaIce::BossIntroEnter() {
  Say(charID == kSwordsman ? kIntroSwordsman : kIntro);
  PlayIntro();
  // He takes the floor at once and walks in; where he stops becomes his anchor.
  DecAction = true;
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, kIntroWalk, Target::self, 0.f, 0,
                                  Action::intro);
}

void AIVanillaIce::Deathrattle() {
  if (charID == kSwordsman)
    Say(kDeathSwordsman);
  else
    PlayBossSE(kSeDeath);
  // He may die under the floor or high above it; this sets him back at the height of his anchor,
  // keeping x.
  SetPosition2D({Position2D().x, initPosition.y});
  RaiseVictory();
}

// Charge and ascent take turns. The flag is kept across the change of phase, so the turn order
// carries on.
void AIVanillaIce::Toggle() {
  actionSelect = moveAttackOrJumpAttack ? kCharge : kAscent;
  moveAttackOrJumpAttack = !moveAttackOrJumpAttack;
}

void AIVanillaIce::AutoDecision() {
  if (!DecAction) return;
  // A decision comes only after he is back in the open: a vanish cut short must not leave him
  // untouchable or at the void's speed.
  if (_vanillaIceDefense) AnimInvulnerableFalse();
  moveSpeed = static_cast<float>(kMoveSpeed);
  // Setting -1 here sends this same call into the second-phase switch, which starts the route at
  // once. currentState then keeps it from happening again.
  if (currentState == 0 && HpLessThan(0.5f)) {
    currentState = 1;
    actionSelect = -1;
  }
  // First phase: the attack comes every second move, with charge and ascent taking turns between.
  // Second phase: attack, dive, then charge or ascent, and round again; the route falls to the
  // default, so an attack follows it.
  if (currentState == 0) {
    if (actionSelect != kAttack)
      actionSelect = kAttack;
    else
      Toggle();
  } else {
    switch (actionSelect) {
      case -1:
        actionSelect = kRoute;
        PlayBossSE(kSeSpell);
        PlayMove_1();
        return;
      case kAttack:
        actionSelect = kDive;
        PlayJump();
        ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, kDiveBack,
                                          Target::self, kDiveUp, 0, Action::jumpJump);
        return;
      case kDive:
        Toggle();
        break;
      default:
        actionSelect = kAttack;
        break;
    }
  }
  StartChoice();
}

void AIVanillaIce::StartChoice() {
  switch (actionSelect) {
    case kAttack:
      // Within 3 units he strikes where he stands; from further off he runs up first and
      // StepAttack strikes on arrival.
      if (DistanceAbsX(TargetPosition()) < kCloseX) {
        LookAtTarget(AlertTarget.get());
        PlayAttack();
      } else {
        PlayMove();
        ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::alertTarget, 0.f,
                                          Target::self, 0.f, 0, Action::attack);
      }
      break;
    case kCharge:
      LookAtTarget(AlertTarget.get());
      PlayMove_1();
      break;
    case kAscent:
      PlayJump();
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 0.f, Target::self,
                                        kRise, 0, Action::jumpAttack);
      break;
    default:
      break;
  }
}

void AIVanillaIce::UpdateAction() {
  switch (currentAction) {
    case Action::intro:
      StepIntro();
      break;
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

void AIVanillaIce::StepIntro() {
  if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
  // Saved on arrival, since Deathrattle later uses initPosition for the floor's height.
  SetInitPosition();
  currentAction = Action::none;
}

void AIVanillaIce::StepAttack() {
  if (!DashTowardsPlayer(0, 1.f)) return;
  currentAction = Action::none;
  LookAtTarget(AlertTarget.get());
  PlayAttack();
}

// The charge runs its 25 units, then ends in a hop of two arcs, 3 up and 3 down, so he reappears
// at the height he charged at.
void AIVanillaIce::StepMoveAttack() {
  switch (actionStep) {
    case 0:
      if (!DashTowardsPlayer(0, 1.f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, kHop, Target::self, kHop, 1,
                                        Action::moveAttack);
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 0.5f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, kHop, Target::self, -kHop,
                                        2, Action::moveAttack);
      break;
    case 2:
      if (!JumpTowardsV2(actionPoint, 0.5f)) return;
      currentAction = Action::none;
      PlayMove_2();
      break;
    default:
      break;
  }
}

// Heights from takeoff: up to 4, down to -16 under the floor, back up to 4, then 0. Steps 1 and 3
// are set by AnimMove1 and AnimMove2, so after steps 0 and 2 currentAction stays none until those
// run.
void AIVanillaIce::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      currentAction = Action::none;
      PlayMove_1();
      break;
    case 1: {
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      currentAction = Action::none;
      // He is moved under the player once, at the bottom, and rises straight from there, so the
      // player can step aside after the warning. At -16 the picture shows 15 higher, at -1, close
      // to the floor.
      const eng::Vec2 below{TargetPosition().x, Position2D().y};
      SetPosition2D(below);
      if (ArtisticGunner* g = ArtisticGunner::Instance())
        g->Fire(jumpAttackArtistic, kWarningSeconds, {below.x, below.y + kWarningAbove});
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 0.f, Target::self, kSink, 2,
                                        Action::jumpAttack);
      break;
    }
    case 2:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      currentAction = Action::none;
      PlayMove_2();
      break;
    case 3:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      currentAction = Action::none;
      PlayGround();
      break;
    default:
      break;
  }
}

// Step 0 climbs 6 and a little back; AnimMove1 sets step 1, which comes down on the player's x.
void AIVanillaIce::StepJumpJump() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayMove_1();
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
    currentAction = Action::none;
    PlayMove_2();
  }
}

void AIVanillaIce::TryBrick(int i) {
  // Bricks break strictly in order: one that is missed leaves curBrick behind, and none after it
  // can break on this run. Each breaks once, since BrickFalse moves the count on.
  if (curBrick == i && DistanceXY(brickV2[static_cast<size_t>(i)]) <= kBrickReach) BrickFalse(i);
}

// The route through and under the arena: each row is the bricks that may break on the way, whether
// the leg is an arc, and where he is put on arrival (or nowhere) before the next leg.
void AIVanillaIce::StepSpell() {
  struct Leg {
    int bricks[2];
    bool arc;
    int putAt;  // index into spellPoint, -1 for none
    int next;   // index into spellPoint of the next leg, -1 for the end
  };
  // A row's goal is the next of the row before it, and AnimMove1 sets the goal of row 0. So row 0
  // flies to point 1 breaking bricks 0 and 1, is put at point 2 under the floor, and heads for
  // point 3. Row 2 sets out from (4.5, 0), about 0.7 from brick 2 at (5, 0.5), within reach at
  // once.
  static constexpr Leg kRoute[] = {
      {{0, 1}, false, 2, 3},   {{-1, -1}, false, -1, 4}, {{2, -1}, true, -1, 5},    {{3, -1}, true, -1, 6},
      {{-1, -1}, false, 7, 8}, {{4, 5}, false, -1, 9},   {{-1, -1}, false, -1, -1},
  };
  if (actionStep < 0 || actionStep >= static_cast<int>(std::size(kRoute))) return;
  const Leg& leg = kRoute[actionStep];
  const bool arrived = leg.arc ? JumpTowardsV2(actionPoint, 1.f) : StraightTowardsV2(actionPoint, 1.f, 0.f);
  // Tested before the arrival check and before he is put elsewhere, so the last stretch of a leg
  // still counts.
  for (int b : leg.bricks)
    if (b >= 0) TryBrick(b);
  if (!arrived) return;
  if (leg.putAt >= 0) SetPosition2D(spellPoint[static_cast<size_t>(leg.putAt)]);
  if (leg.next < 0) {
    currentAction = Action::none;
    PlayMove_2();
    return;
  }
  HeadFor(spellPoint[static_cast<size_t>(leg.next)], actionStep + 1, Action::spell);
}

void AIVanillaIce::BrickFalse(int i) {
  // Counted before anything else, so a missing sound, effect or brick object can't hold up the
  // rest of the route.
  ++curBrick;
  const eng::Vec2 at = Position2D();
  // The slot is checked against the list's size, so a boss set up with fewer sounds breaks bricks
  // silently.
  if (kSeBrick < static_cast<int>(bossSE.size()))
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(bossSE[kSeBrick], at);
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(spellArtistic, kBrickShowSeconds, at);
  if (CommonEffectGunner* c = CommonEffectGunner::Instance()) c->Death2(at);
  if (i >= 0 && i < kBricks)
    if (eng::Object* b = brick[static_cast<size_t>(i)].get()) b->SetActive(false);
}

// Defence and fireable change together, here and in the opposite method; AutoDecision undoes both
// if a vanish was cut short.
void AIVanillaIce::AnimInvulnerableTrue() {
  EnableVanillaIceDefense();
  DisableFireable();
}

void AIVanillaIce::AnimInvulnerableFalse() {
  DisableVanillaIceDefense();
  EnableFireable();
}

void AIVanillaIce::AnimMove1() {
  switch (actionSelect) {
    case kCharge:
      PlayMoveAttack();
      break;
    case kAscent:
      PlaySpell();
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 0.f, Target::self, -kSink,
                                        1, Action::jumpAttack);
      break;
    case kDive:
      PlaySpell();
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::alertTarget, 0.f, Target::self,
                                        -kDiveUp, 1, Action::jumpJump);
      break;
    case kRoute:
      // The count restarts with the route; TryBrick compares against it, so it has to be 0 before
      // the first leg.
      curBrick = 0;
      SetPosition2D(spellPoint[0]);
      PlaySpell();
      HeadFor(spellPoint[1], 0, Action::spell);
      break;
    default:
      break;
  }
  // Applies to all four moves, the charge included, whose leg is set later by AnimMoveAttack.
  moveSpeed = kVoidSpeed;
}

void AIVanillaIce::AnimMove2() {
  // The ascent ends 4 units up, so it needs a last jump down as step 3. The other moves go
  // straight to the landing clip.
  if (actionSelect == kAscent) {
    PlayJump();
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 0.f, Target::self, -kRise, 3,
                                      Action::jumpAttack);
  } else {
    PlayGround();
  }
  moveSpeed = static_cast<float>(kMoveSpeed);
}

void AIVanillaIce::AnimMoveAttack() {
  PlaySpell();
  ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, kChargeReach, Target::self, 0.f,
                                    0, Action::moveAttack);
}
