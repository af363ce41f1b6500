/*
 * Drives a boss whose moves all follow one pattern: a clip event marks a spot near the player and
 * stores it in moveV2, a later one puts her there, and a last one fires or starts a movement leg.
 * AutoDecision only picks the next clip in a fixed round, while UpdateAction carries the two
 * moving attacks, the dive and the rush, to their ends. Her own x positions are kept within her
 * stretch by ClampX. The trigger at the end finds her by name and wakes her once.
 */
#include "bosses/story/ai_high_priestess.h"

#include <algorithm>

#include "core/artistic_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/physics/collider.h"
#include "shell/hud/ui_slider.h"
#include "shell/stage/stage_triggers.h"

namespace {
// Per point of the base attack.
constexpr DamageRow<AIHighPriestess> kDamages[] = {
    {DamageOf<&AIHighPriestess::gunnerAttack>, 1.5f},
    {DamageOf<&AIHighPriestess::moveAttackDamager>, 1.5f},
    {DamageOf<&AIHighPriestess::gunnerJumpAttack>, 1.f},
    {DamageOf<&AIHighPriestess::jumpJumpDamager>, 2.5f},
};
}  // namespace

AIHighPriestess::AIHighPriestess() {
  BindMethod("AnimMoveOutP", &AIHighPriestess::AnimMoveOutP);
  BindMethod("AnimAttackWarning", &AIHighPriestess::AnimAttackWarning);
  BindMethod("AnimAttackMove", &AIHighPriestess::AnimAttackMove);
  BindMethod("AnimAttackFire", &AIHighPriestess::AnimAttackFire);
  BindMethod("AnimMoveAttackWarning", &AIHighPriestess::AnimMoveAttackWarning);
  BindMethod("AnimMoveAttackMove", &AIHighPriestess::AnimMoveAttackMove);
  BindMethod("AnimMoveAttackMove1", &AIHighPriestess::AnimMoveAttackMove1);
  BindMethod("AnimJumpAttackWarning", &AIHighPriestess::AnimJumpAttackWarning);
  BindMethod("AnimJumpAttackMove", &AIHighPriestess::AnimJumpAttackMove);
  BindMethod("AnimJumpAttack", &AIHighPriestess::AnimJumpAttack);
  BindMethod("AnimJumpJumpWarning", &AIHighPriestess::AnimJumpJumpWarning);
  BindMethod("AnimJumpJumpMove", &AIHighPriestess::AnimJumpJumpMove);
  BindMethod("AnimJumpJumpMove1", &AIHighPriestess::AnimJumpJumpMove1);
}

void AIHighPriestess::OnStart() {
  BossAI::OnStart();
  // A gate already linked is kept; the search by name only fills an empty link. If nothing is
  // found the link stays empty and Deathrattle opens nothing.
  if (!gate && !gateName.empty())
    if (eng::Object* o = eng::FindByName(gateName)) gate = o->Get<Gate>();
}

void AIHighPriestess::Upgrade() {
  // Her health goes to the bar on her body, where the stage bosses set up the shared boss bar
  // instead.
  if (UISliderBody* bar = uiSliderBody.get()) bar->Bind(SetHpSliderBody(bar));
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

void AIHighPriestess::GetDamageDash() {
  DashDamage(moveAttackDamager.get());
}

void AIHighPriestess::Deathrattle() {
  // Not the stage's end: the way on opens.
  if (Gate* g = gate.get()) g->OnEnemyDeathResponse();
}

void AIHighPriestess::Intro() {
  PlayIntro();
  Rebirth();
}

// The round is shot, dive, ground shot, rush, and then the shot again; any value outside 0 to 2
// leads to the shot.
void AIHighPriestess::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0) {
    currentState = 1;
    SetFloatState(1.f);
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayMoveAttack();
      break;
    case 1:
      actionSelect = 2;
      PlayJumpAttack();
      break;
    case 2:
      actionSelect = 3;
      PlayJumpJump();
      break;
    default:
      actionSelect = 0;
      PlayAttack();
      break;
  }
}

// Only step 0 exists for both moves. The dive ends at its fixed actionPoint, while the rush is
// steered by the dash and has a second way to end, the edge of her stretch.
void AIHighPriestess::UpdateAction() {
  if (currentAction == Action::moveAttack && actionStep == 0) {
    if (!StraightTowardsV2(actionPoint, 2.f, 0.f)) return;
    currentAction = Action::none;
    AnimPlay("Rest");
  } else if (currentAction == Action::jumpJump && actionStep == 0) {
    const bool arrived = DashTowardsPlayer(kRushPast, 1.f);
    // The rush stops at the end of her stretch rather than carry the player through a wall.
    const eng::Vec2 p = Position2D();
    // Checked after the frame's movement, so she may overstep for a moment and is set back. With
    // home at 30 the stretch is 11 to 34: at 34.4 she is put on 34 and the rush ends, while at
    // exactly 34 the clamp changes nothing and it goes on.
    const float x = ClampX(p.x);
    if (!arrived && x == p.x) return;
    SetPosition2D({x, p.y});
    currentAction = Action::none;
    PlayJumpJump_1();
  }
}

float AIHighPriestess::ClampX(float x) const {
  // std::clamp needs its lower bound not above the upper one, which holds for any home as the
  // bounds lie 19 left and 4 right of it.
  return std::clamp(x, MinX(), MaxX());
}

void AIHighPriestess::Warning(eng::Vec2 at) const {
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kWarningFor, at);
}

// Only x is limited; the height is taken as given, since the dive and the ground shot start above
// the floor.
void AIHighPriestess::MarkNext(eng::Vec2 target) {
  moveV2 = {ClampX(target.x), target.y};
  Warning(moveV2);
}

// Uses the stored spot rather than the player's present place, so she appears where the warning
// stood even if he has moved. The turn comes after the move, because the side he is on depends on
// where she now stands.
void AIHighPriestess::ComeUp() {
  SetPosition2D(moveV2);
  LookAtTarget(AlertTarget.get());
}

void AIHighPriestess::AnimMoveOutP() {
  SetPosition2D(outP);
}

void AIHighPriestess::AnimAttackWarning() {
  const eng::Vec2 p = TargetPosition();
  // The one spot that takes the player's own height; the others are measured from her home line.
  // With home at 30 and the player at 28, 38 is cut to 34.
  MarkNext({p.x + kAttackDX, p.y});
}

void AIHighPriestess::AnimAttackMove() {
  ComeUp();
}

void AIHighPriestess::AnimAttackFire() {
  if (GunnerVelocityDmg* g = gunnerAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIHighPriestess::AnimMoveAttackWarning() {
  const eng::Vec2 p = TargetPosition();
  MarkNext({p.x + kDiveDX, initPosition.y + kDiveDY});
}

void AIHighPriestess::AnimMoveAttackMove() {
  ComeUp();
}

void AIHighPriestess::AnimMoveAttackMove1() {
  // Past the player when he is ahead of her, else straight on; down through the floor.
  const Target from = IsFacingV2(TargetPosition()) ? Target::alertTarget : Target::self;
  // She starts 6 above her home line and drops 12, so the dive ends 6 below it, under the floor.
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, from, kDiveDX, Target::self, -kDiveDrop, 0,
                                  Action::moveAttack);
  // Must follow the call above, which sets actionPoint. Cutting only x keeps the full depth and
  // makes the dive steeper near the ends.
  actionPoint.x = ClampX(actionPoint.x);
}

void AIHighPriestess::AnimJumpAttackWarning() {
  const eng::Vec2 p = TargetPosition();
  MarkNext({p.x + kGroundShotDX, initPosition.y + kGroundShotDY});
}

void AIHighPriestess::AnimJumpAttackMove() {
  SetPosition2D(moveV2);
  if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) {
    const float x = ClampX(TargetPosition().x + kGroundGunDX);
    g->transform().SetPosition(eng::Vec3(x, initPosition.y, 0.f));
  }
}

void AIHighPriestess::AnimJumpAttack() {
  GunnerVelocityDmg* g = gunnerJumpAttack.get();
  if (!g) return;
  const eng::Vec3 at = g->transform().position();
  Warning({at.x, at.y});
  // Fired to the right whichever way she faces, because the gun was placed to the player's left.
  g->Fire(true, nullptr);
}

void AIHighPriestess::AnimJumpJumpWarning() {
  const eng::Vec2 p = TargetPosition();
  MarkNext({p.x + kRushDX, initPosition.y});
}

void AIHighPriestess::AnimJumpJumpMove() {
  ComeUp();
}

// Sets the action and step that UpdateAction waits for; the rush itself is then steered there by
// the dash.
void AIHighPriestess::AnimJumpJumpMove1() {
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::alertTarget, 0.f, Target::self, 0.f, 0,
                                  Action::jumpJump);
}

// ---- her trigger ----

void AIHighPriestessTrigger::OnStart() {
  // A link set beforehand wins over the name, and an empty name turns the search off.
  if (aIHighPriestess || bossName.empty()) return;
  if (eng::Object* o = eng::FindByName(bossName)) aIHighPriestess = o->Get<AIHighPriestess>();
}

void AIHighPriestessTrigger::OnTriggerEnter(eng::Collider& other) {
  if (alreadyTriggered || !PlayerObjectOf(other)) return;
  // Set before she is woken, so later entries do nothing; things other than the player return
  // earlier and do not use up the one chance.
  alreadyTriggered = true;
  if (AIHighPriestess* h = aIHighPriestess.get()) h->Intro();
}
