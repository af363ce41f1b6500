/*
 * Holds a summoner's fight together with what she uses: a capped pool of walkers, an eye turret
 * and the walkers themselves. Her AutoDecision goes round hop, summoning, and strike, with an
 * eruption added before the strike once currentState is 1. Walking and hopping are finished in
 * UpdateAction, while the Anim methods, bound by name, fire the shots, summon at the candles and
 * wake the eye. Apart from that round, CloudOn fires from the arena's edge on its own timer.
 */
#include "bosses/story/ai_enya.h"

#include "bosses/story/fire_red_hot.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/anim/animator.h"

namespace {
constexpr BossAI::VoiceLine kIntro{0, 115}, kPhase{2, 116};
constexpr int kSeDeath = 3, kSeVictory = 4, kLineVictory = 117;
constexpr float kNear = 3.f;     // close enough to strike or erupt without walking up first
constexpr float kHopFar = 10.f;  // farther than this she hops in; nearer she hops away
constexpr float kHopDx = 3.f, kHopRise = 4.f;
constexpr int kEruptionColumns = 7;
constexpr size_t kWalkersLate = 8;  // a summoning's walkers once she has cast

// A table row in function form, because the eruption takes its damage through Init and not through
// a plain damager. With a base attack of 40 it gets 100.
void EruptionDamage(AIEnya& e, int damage) {
  if (FireRedHot* f = e.fireRedHot.get()) f->Init(damage, 0.5f);
}

constexpr DamageRow<AIEnya> kDamages[] = {
    {DamageOf<&AIEnya::attackDamager>, 1.5f},
    {DamageOf<&AIEnya::gunnerMoveAttack>, 1.f},
    {EruptionDamage, 2.5f},
};

// Gives null for a reference that no longer holds an object, so the callers can pass the result on
// without a check of their own.
eng::Transform* TransformOf(const eng::Ref<eng::Object>& o) {
  eng::Object* p = o.get();
  return p ? &p->transform() : nullptr;
}
}  // namespace

// ---- the walkers' pool ----

eng::Object* WalkerPool::AddOneObjectToThePool() {
  // Keeps the pool from growing past its cap by refusing to add. The cap is read at each call, so
  // raising it in mid-fight works from the next request on.
  if (PooledCount() >= capacity) return nullptr;
  return SimpleObjectPooler::AddOneObjectToThePool();
}

// ---- the eye turret ----

AIEye::AIEye() {
  BindMethod("AnimFire", &AIEye::AnimFire);
}

void AIEye::Upgrade() {
  ThirdUpgradeBasic(1.f);
  if (GunnerVelocityDmg* g = gunnerEye.get())
    g->SetDmg(RoundDamage(static_cast<float>(thirdArcAtk) * 1.5f, Rounding::HalfEven));
}

void AIEye::StartWork() {
  // The eye may have been stopped by its death trigger, so it is revived before the attack is set
  // off.
  Rebirth();
  SetTriggerAttack();
}

void AIEye::StopWork() {
  SetTriggerDeath();
}

void AIEye::AnimFire() {
  if (GunnerVelocityDmg* g = gunnerEye.get()) g->Fire(isFacingRight, TransformOf(AlertTarget));
}

// ---- the walker ----

void AIZombie::OnEnable() {
  AI::OnEnable();
  // A walker that fell went back to its pool before its death trigger was set; a raised one
  // starts clean.
  if (eng::Animator* a = animator.get()) a->ResetTrigger("Death");
  LookAtTarget(AlertTarget.get());
  PlayIntro();
}

void AIZombie::Upgrade() {
  // A walker gets a fiftieth as its multiplier, where the eye gets 1.
  ThirdUpgradeBasic(0.02f);
  SetInitMoveSpeed(3);
  if (Damager* d = damager.get())
    d->SetDmg(RoundDamage(static_cast<float>(thirdArcAtk) * 0.5f, Rounding::HalfEven));
}

void AIZombie::Deathrattle() {
  EnemyDeathAnim();
}

void AIZombie::AutoDecision() {
  if (!DecAction) return;
  actionSelect = 0;
  PlayMove();
  ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::none, Target::alertTarget, 0.f, Target::self,
                                  0.f, 0, Action::attack);
}

void AIZombie::UpdateAction() {
  if (currentAction != Action::attack) return;
  if (!DashTowardsPlayer(0, 1.f)) return;
  // Cleared before the blow, or the next update would go on walking and start the attack again.
  currentAction = Action::none;
  PlayAttack();
}

// ---- the summoner ----

AIEnya::AIEnya() {
  // The order matters: places 0 to 3 serve every summoning, 4 to 7 only the second wave of the
  // late phase.
  candleV2 = {eng::Vec2(-1.f, 4.f), eng::Vec2(26.f, 4.f), eng::Vec2(3.f, 4.f),  eng::Vec2(22.f, 4.f),
              eng::Vec2(5.f, 4.f),  eng::Vec2(7.f, 4.f),  eng::Vec2(13.f, 4.f), eng::Vec2(20.f, 4.f)};
  cloudV2 = {eng::Vec2(30.f, 4.f), eng::Vec2(30.f, 6.5f)};
  BindMethod("AnimMoveAttack", &AIEnya::AnimMoveAttack);
  BindMethod("AnimJumpAttackSummon", &AIEnya::AnimJumpAttackSummon);
  BindMethod("AnimJumpAttackSummon1", &AIEnya::AnimJumpAttackSummon1);
  BindMethod("AnimJumpJumpFire", &AIEnya::AnimJumpJumpFire);
  BindMethod("AnimSpellExit", &AIEnya::AnimSpellExit);
}

void AIEnya::OnStart() {
  BossAI::OnStart();
  // The cloud hangs at the arena's edge on its own, whichever way she walks or faces.
  if (GunnerVelocity* g = gunnerCloud.get()) {
    g->object().SetParent(nullptr);
    g->transform().SetPosition(cloudV2[0]);
  }
  StartRoutine(CloudOn());
}

void AIEnya::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

void AIEnya::BossIntroEnter() {
  Say(kIntro);
  PlayIntro();
}

void AIEnya::Victory() {
  StrikeVictoryPose(kSeVictory, kLineVictory, false);
}

void AIEnya::Deathrattle() {
  PlayBossSE(kSeDeath);
  eng::Vec2 p = Position2D();
  // Keeps her x but puts her back at her starting height, since she can be beaten in the middle of
  // a hop.
  SetPosition2D({p.x, initPosition.y});
  if (GunnerSummon* g = gunnerSummon.get()) g->ListActiveFalse();
  if (AIEye* eye = aIEye.get()) eye->StopWork();
  RaiseVictory();
}

void AIEnya::CloudShot() {
  // A shot that falls while she may not act is dropped, and the height is not switched, so low and
  // high keep alternating over the shots really fired.
  if (!DecAction) return;
  GunnerVelocity* g = gunnerCloud.get();
  if (!g) return;
  g->transform().SetPosition(cloudDown ? cloudV2[0] : cloudV2[1]);
  cloudDown = !cloudDown;
  g->Fire(true, nullptr);
}

eng::Routine AIEnya::CloudOn() {
  for (;;) {
    // The wait comes before the shot, so the fight does not open with one. The loop has no end of
    // its own.
    co_await wfs;
    CloudShot();
  }
}

void AIEnya::AutoDecision() {
  if (!DecAction) return;
  if (NextPhase(0, 0.5f)) {
    Say(kPhase);
    // The 4 matches none of the tests below, so the decision after the spell is the strike, and
    // the round goes on from there.
    actionSelect = 4;
    if (GunnerSummon* g = gunnerSummon.get())
      if (auto* pool = dynamic_cast<WalkerPool*>(g->objectPooler.get())) pool->capacity = kWalkersLate;
    if (eng::Animator* t = tilemap.get()) t->Play("On");
    PlaySpell();
    return;
  }
  const eng::Vec2 player = TargetPosition();
  const float away = DistanceAbsX(player);
  if (actionSelect == 0) {
    actionSelect = 1;
    PlayJump();
    // The step number carries the direction: 0 hops in from beyond 10, 1 hops away from 10 or
    // nearer.
    if (away > kHopFar)
      MoveLeg(Action::moveAttack, 0, {.lookAt = Target::alertTarget, .dx = kHopDx, .dy = kHopRise});
    else
      MoveLeg(Action::moveAttack, 1, {.lookAt = Target::alertTarget, .dx = -kHopDx, .dy = kHopRise});
    return;
  }
  if (actionSelect == 1) {
    actionSelect = 2;
    PlayJumpAttack();
    return;
  }
  // Before the late phase this is passed over, and a 2 leads straight to the strike.
  if (currentState == 1 && actionSelect == 2) {
    actionSelect = 3;
    if (away < kNear) {
      // The eruption is cast facing a fixed point, not the player; UpdateAction does the same
      // after the walk.
      LookAtVector2(jumpJumpV2);
      PlayJumpJump();
    } else {
      PlayMove();
      MoveLeg(Action::jumpJump, 0, {.lookAt = Target::alertTarget, .fromX = Target::alertTarget});
    }
    return;
  }
  actionSelect = 0;
  if (away < kNear) {
    LookAtTarget(AlertTarget.get());
    PlayAttack();
  } else {
    PlayMove();
    MoveLeg(Action::attack, 0, {.lookAt = Target::alertTarget, .fromX = Target::alertTarget, .dx = 1.f});
  }
}

void AIEnya::UpdateAction() {
  switch (currentAction) {
    case Action::attack:
      if (!DashTowardsPlayer(-2, 1.f)) return;
      currentAction = Action::none;
      PlayAttack();
      break;
    case Action::jumpJump:
      if (!DashTowardsPlayer(1, 1.f)) return;
      currentAction = Action::none;
      LookAtVector2(jumpJumpV2);
      PlayJumpJump();
      break;
    case Action::moveAttack:
      StepMoveAttack();
      break;
    default:
      break;
  }
}

void AIEnya::StepMoveAttack() {
  if (!JumpTowardsV2(actionPoint, 1.f)) return;
  if (actionStep == 0 || actionStep == 1) {
    PlayMoveAttack();
    // The second half repeats the first one's dx and takes back its rise: 3 and 3 make 6 across,
    // up 4 and down 4. actionStep is read for the arguments before MoveLeg can set it to 2, so the
    // direction is not lost.
    MoveLeg(Action::moveAttack, 2, {.dx = actionStep == 0 ? kHopDx : -kHopDx, .dy = -kHopRise});
  } else {
    currentAction = Action::none;
    PlayGround();
  }
}

// Both ends are included and must lie within 0 to 7. The one gunner is moved to each candle before
// it fires, as the summoning starts from where it stands.
void AIEnya::SummonAt(int from, int to) {
  GunnerSummon* g = gunnerSummon.get();
  if (!g) return;
  for (int i = from; i <= to; ++i) {
    g->transform().SetPosition(candleV2[static_cast<size_t>(i)]);
    g->Fire();
  }
}

void AIEnya::AnimMoveAttack() {
  if (GunnerVelocityDmg* g = gunnerMoveAttack.get()) g->Fire(isFacingRight, TransformOf(AlertTarget));
}

void AIEnya::AnimJumpAttackSummon() {
  SummonAt(0, 3);
}

void AIEnya::AnimJumpAttackSummon1() {
  // The second wave is skipped before the late phase. In it, four more places join the first four.
  if (currentState == 1) SummonAt(4, 7);
}

void AIEnya::AnimJumpJumpFire() {
  if (FireRedHot* f = fireRedHot.get()) {
    eng::Vec2 p = Position2D();
    // Starts one unit below her own position: from (10, 4) the seven columns begin at (10, 3).
    f->Fire({p.x, p.y - 1.f}, 0, kEruptionColumns);
  }
}

void AIEnya::AnimSpellExit() {
  // The eye wakes only as the spell ends, and AutoDecision plays that spell just at the change of
  // phase.
  if (AIEye* eye = aIEye.get()) eye->StartWork();
}
