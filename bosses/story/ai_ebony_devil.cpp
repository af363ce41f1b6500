/*
 * Drives a boss through four stages kept in currentState: 0 waits for the first hurt, 1 fights in
 * the puppet's place, 2 adds the bottles and 3 the spell. AutoDecision chooses an attack and
 * starts its first leg; UpdateAction moves along it and chains further legs through actionStep.
 * jumpJumpTimes ties the late stages together: 0 to 3 counts bottles thrown, 4 allows the spell
 * and 5 means it is spent. A bottle reports its landing through the static event onLanded, Landed
 * lays a puddle there, and the spell later looks up every puddle on the stage.
 */
#include "bosses/story/ai_ebony_devil.h"

#include "core/bullet.h"
#include "core/common_effect_gunner.h"
#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"

namespace {
// Voices.
constexpr int kSeIntro = 0, kSeDeath = 1, kSeDive = 2, kSeSpell = 3, kSeVictory = 4;
constexpr float kSlowFor = 0.15f, kSlowMult = 0.5f;
constexpr float kStrikeFactor = 0.3f;

// Per point of the base attack.
constexpr DamageRow<AIEbonyDevil> kDamages[] = {
    {DamageOf<&AIEbonyDevil::attackDamager>, 1.5f},
    {DamageOf<&AIEbonyDevil::moveAttackDamager>, 1.5f},
    {DamageOf<&AIEbonyDevil::jumpAttackDamager>, 1.5f},
    {DamageOf<&AIEbonyDevil::jumpJumpGunner>, 1.f},
};
}  // namespace

void AIEbonyDevilBottle::DetectedGroundThen() {
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Death(contactPoint);
  // The event is static, so a bottle needs no pointer to the boss that threw it. Any boss
  // listening at that moment lays a puddle.
  AIEbonyDevil::onLanded.Raise(contactPoint);
  object().SetActive(false);
}

AIEbonyDevil::AIEbonyDevil() {
  BindMethod("AnimJumpJumpLookAt", &AIEbonyDevil::AnimJumpJumpLookAt);
  BindMethod("AnimJumpJumpFire", &AIEbonyDevil::AnimJumpJumpFire);
  BindMethod("AnimJumpJumpExit", &AIEbonyDevil::AnimJumpJumpExit);
}

void AIEbonyDevil::OnStart() {
  wfsSpellCD = eng::Wait{kSpellCD};
}

// Joins onLanded for as long as the boss is enabled. The flag keeps a second enable from joining
// twice, which would lay two puddles for one bottle.
void AIEbonyDevil::OnEnable() {
  BossAI::OnEnable();
  if (!listening_) {
    landedToken_ = onLanded.Join(this, [this](eng::Vec2 v2) { Landed(v2); });
    listening_ = true;
  }
}

void AIEbonyDevil::OnDisable() {
  if (listening_) {
    // The listener holds a bare this, and the event outlives every boss because it is static.
    // Leaving here keeps a later bottle from calling into an object that is gone.
    onLanded.Leave(landedToken_);
    listening_ = false;
  }
  BossAI::OnDisable();
}

void AIEbonyDevil::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  // Sets up the shared slowing effect once; Landed then hands this same executor to each puddle.
  if (UpheavalExecutor* u = upheavalExecutor.get()) u->Init(kSlowFor, kSlowMult);
}

void AIEbonyDevil::GetDamageAnim() {
  if (thirdDmg && charState == CharState::oraora) PlayDamageRandom();
}

void AIEbonyDevil::BossIntroEnter() {
  Say({kSeIntro, kIntroLine});
  PlayIntro();
}

void AIEbonyDevil::Victory() {
  // Cleared first, so that UpdateAction does not go on moving the doll during the victory pose.
  currentAction = Action::none;
  PlayBossSE(kSeVictory);
  PlayVictory();
}

void AIEbonyDevil::Deathrattle() {
  RaiseVictory();
  PlayBossSE(kSeDeath);
  KnockbackLookAtMe(nullptr);
}

void AIEbonyDevil::Landed(eng::Vec2 v2) {
  if (!oilGo) return;
  eng::Object* o = eng::Instantiate(oilGo, eng::Vec3(v2, 0.f));
  // Holds only the latest puddle. The spell does not rely on it and searches for the
  // AIEbonyDevilOil marks instead.
  oil = o;
  if (Damager* d = o ? o->Get<Damager>() : nullptr) {
    // A puddle deals no damage of its own; all it passes on is the executor's effect.
    d->SetDmgNone(0);
    d->buffExecutor = upheavalExecutor.get();
  }
}

void AIEbonyDevil::AutoDecision() {
  if (!DecAction) return;
  // At most one stage is gained per call, so no stage is skipped. A blow from full health to 40 %
  // still brings the walk to the edge first, then stage 2 with its bottles, and stage 3 on the
  // following decision.
  if (CurrentHP != MaximumHP) {
    if (currentState == 0)
      actionSelect = 5;
    else if (currentState == 1 && HpLessThan(0.8f))
      currentState = 2;
    else if (currentState == 2 && HpLessThan(0.5f))
      currentState = 3;
  }
  if (currentState == 0) {
    // It waits for its first hurt, then backs off to the right edge still facing the left.
    if (actionSelect == 5) ActionMoveTowardsV2(sideP[0], Action::move, sideP[1], 0, Action::move);
    return;
  }
  if (currentState >= 2) {
    // Runs until four bottles are out, and returns before the ordinary attacks. If the series is
    // broken off after two, the next decision resumes with the third, since the count is kept.
    if (jumpJumpTimes <= kThrows - 1) {
      actionSelect = 3;
      // The throw is made near the middle: from x 14, 1.5 away, it starts on the spot, while from
      // x 20 the doll dashes to 12.5 first.
      if (DistanceAbsX(midV2) > 2.f) {
        PlayDash();
        ActionMoveTowardsV2(midV2, Action::none, midV2, 0, Action::jumpJump);
        if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Dash(Position2D(), isFacingRight);
      } else {
        PlayJumpJump();
      }
      return;
    }
    // The spell needs all four bottles thrown and is counted as spent only when it strikes. If it
    // is broken off before that, the count is still 4 and it can be chosen again once spellEnable
    // allows.
    if (currentState == 3 && jumpJumpTimes == kThrows && spellEnable) {
      StartRoutine(SpellCD());
      actionSelect = 4;
      StartSpell();
      return;
    }
  }
  // The ordinary round is strike (0), leap and dive (2), charge (1), then strike again. The values
  // left by the other moves, 3, 4 and 5, fall to the default and so start the round at the strike.
  switch (actionSelect) {
    case 0:
      actionSelect = 2;
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::jump, Target::self, 2.f, Target::self,
                                        4.f, 0, Action::jumpAttack);
      break;
    case 2:
      actionSelect = 1;
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::jump, Target::self, -1.f, Target::self,
                                        2.f, 0, Action::moveAttack);
      break;
    default:
      actionSelect = 0;
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::jump, Target::self, 2.f, Target::self,
                                        2.f, 0, Action::attack);
      break;
  }
}

float AIEbonyDevil::FaceMiddle() {
  // The exact middle counts as the left half: at x 12.5 it faces right and gives 1, at x 20 it
  // faces left and gives -1.
  if (Position2D().x > midPX) {
    LookAtVector2(sideP[0]);
    return -1.f;
  }
  LookAtVector2(sideP[1]);
  return 1.f;
}

void AIEbonyDevil::StartSpell() {
  PlayBossSE(kSeSpell);
  const float sign = FaceMiddle();
  ActionMoveTowardsTargetOffsetBoss(Target::self, Action::jump, Target::self, 4.f * sign, Target::self, 4.f,
                                    0, Action::spell);
}

void AIEbonyDevil::UpdateAction() {
  switch (currentAction) {
    case Action::move:
      StepMove();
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
      if (StraightTowardsV2(actionPoint, 1.5f, 0.f)) {
        currentAction = Action::none;
        PlayJumpJump();
      }
      break;
    case Action::spell:
      StepSpell();
      break;
    default:
      break;
  }
}

void AIEbonyDevil::Land() {
  currentAction = Action::none;
  PlayGround();
}

// Ends the wait of stage 0. The puppet's position has to be read before it is destroyed, and
// currentState must become 1 here, or AutoDecision would send the doll off to the edge again.
void AIEbonyDevil::StepMove() {
  if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
  // Off the edge: it comes back as the puppet, which is gone for good.
  SetFloatState(1.f);
  if (eng::Object* p = puppet.get()) {
    const eng::Vec3 at = p->transform().position();
    SetPosition2D({at.x, at.y});
    eng::Destroy(p);
  }
  currentState = 1;
  Iam3rdUnit();
  currentAction = Action::none;
  PlayRise();
}

void AIEbonyDevil::StepAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    // Down by the 2 that the first leg went up, so the strike is made at the starting height.
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 2.f, Target::self, -2.f, 1,
                                      Action::attack);
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayAttack();
  }
}

void AIEbonyDevil::StepMoveAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, -1.f, Target::self, -2.f, 1,
                                        Action::moveAttack);
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayMoveAttack();
      // Two hops of 1 back come first, and then this level run of 15 is the charge itself.
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 15.f, Target::self, 0.f, 2,
                                        Action::moveAttack);
      break;
    case 2:
      if (StraightTowardsV2(actionPoint, 1.5f, 0.f)) Land();
      break;
    default:
      break;
  }
}

// Four legs whose heights add up to nothing: up 4, down 1, up 4 and down 7. Changing one of them
// means changing another, or the dive ends above or below the height it started from. The target
// is faced again before the second leap and before the dive.
void AIEbonyDevil::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 1.f, Target::self, -1.f, 1,
                                        Action::jumpAttack);
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 4.f, Target::self,
                                        4.f, 2, Action::jumpAttack);
      if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Jump(Position2D());
      break;
    case 2:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayBossSE(kSeDive);
      PlayJumpAttack();
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 0.f, Target::self,
                                        -7.f, 3, Action::jumpAttack);
      break;
    case 3:
      if (StraightTowardsV2(actionPoint, 1.5f, 0.f)) Land();
      break;
    default:
      break;
  }
}

// Rises 4 and then 7, and falls 11, back to the starting height. FaceMiddle is asked again for
// each leg, so the sign follows the half of the stage the doll is in by then.
void AIEbonyDevil::StepSpell() {
  switch (actionStep) {
    case 0: {
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      const float sign = FaceMiddle();
      ActionMoveTowardsTargetOffsetBoss(Target::self, Action::none, Target::self, 6.f * sign, Target::self,
                                        7.f, 1, Action::spell);
      break;
    }
    case 1: {
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlaySpell();
      const float sign = FaceMiddle();
      ActionMoveTowardsTargetOffsetBoss(Target::self, Action::none, Target::self, 4.f * sign, Target::self,
                                        -11.f, 2, Action::spell);
      break;
    }
    case 2:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      StrikeEveryPuddle();
      ++jumpJumpTimes;  // the spell is spent for good
      Land();
      break;
    default:
      break;
  }
}

void AIEbonyDevil::StrikeEveryPuddle() {
  SimpleObjectPooler* pool = spellPooler.get();
  if (!pool) return;
  // A strike carries 0.3 of the base attack, so 40 gives 12. It is worked out once and shared by
  // all strikes of this spell.
  const int dmg = RoundDamage(static_cast<float>(thirdArcAtk) * kStrikeFactor, Rounding::HalfEven);
  for (AIEbonyDevilOil* puddle : eng::FindAll<AIEbonyDevilOil>()) {
    eng::Object* strike = pool->GetPooledGameObject();
    // When the pool has nothing more to give, the remaining puddles go without a strike.
    if (!strike) return;
    strike->transform().SetPosition(puddle->transform().position());
    if (Damager* d = strike->GetInChildren<Damager>(true)) d->SetDmgLight(dmg);
    // A pooled strike may have been used before, so its lifetime, like its place and damage, is
    // set anew before it is switched on.
    if (Bullet* b = strike->Get<Bullet>()) b->ResetDur();
    strike->SetActive(true);
  }
}

void AIEbonyDevil::AnimJumpJumpLookAt() {
  GunnerVelocityDmg* g = jumpJumpGunner.get();
  // Past the fourth throw there is no side left to choose, so facing and angle stay as they are.
  if (jumpJumpTimes >= kThrows) return;
  // Two throws to each side, one low and one high.
  LookAtVector2(sideP[jumpJumpTimes < 2 ? 0 : 1]);
  // By count: 0 is left at 40, 1 left at 80, 2 right at 40, 3 right at 80.
  if (g) g->shootAngle = jumpJumpTimes % 2 == 0 ? 40 : 80;
}

void AIEbonyDevil::AnimJumpJumpFire() {
  if (GunnerVelocityDmg* g = jumpJumpGunner.get()) g->Fire(isFacingRight);
  // Counted even when there is no gunner, so the series still comes to its end.
  ++jumpJumpTimes;
}

void AIEbonyDevil::AnimJumpJumpExit() {
  // The animation repeats itself while the count is 3 or less; after the fourth throw it is not
  // restarted and AutoDecision takes over.
  if (jumpJumpTimes <= kThrows - 1) PlayJumpJump();
}
