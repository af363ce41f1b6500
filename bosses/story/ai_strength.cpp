/*
 * Drives the heavy leaper, the fan it throws, its rope and the chaser it calls. AutoDecision steps
 * through a fixed rotation, and the Step methods fly the legs whose offsets were set there or in
 * the methods bound by name. Fan and rope are created on first use, switched off when done and
 * reused through strengthFan and rope. The chaser is an AI of its own; the boss keeps a reference
 * to it so that its death can put the chaser away too.
 */
#include "bosses/story/ai_strength.h"

#include "core/artistic_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/damager_trigger.h"

namespace {
constexpr int kSeIntro = 0, kSeSpell = 1;
constexpr float kAmbushSide = 8.f;  // how far beside the player the ambush drops in
constexpr float kAmbushHeight = 6.f;
constexpr float kWarningTime = 0.5f;
const eng::Vec2 kHangerSpawn{25.5f, 13.5f};  // high above the right of the arena

// The ambush dive and the bound's knock both come from one hit area; everything is truncated.
void Knockback(AIStrength& s, int damage) {
  if (DamagerTriggerKnockback* k = s.attackDamager.get()) k->InitKnockback1(&s, damage);
}
constexpr DamageRow<AIStrength> kDamages[] = {
    {Knockback, 1.5f, Rounding::Down},
    {NumberIn<&AIStrength::jumpAttackDmg>, 1.5f, Rounding::Down},
};
}  // namespace

// ---- the fan ----

void AIStrengthFan::OnCreate() {
  Bullet::OnCreate();
  damager = object().Get<Damager>();
}

// Call this after placing the fan and switching it on, since the drop starts from wherever it
// stands. The damage is written on each throw, so a reused fan carries the current value.
void AIStrengthFan::StartMove(eng::Vec2 p0, eng::Object* player, int dmg) {
  traget0 = p0;
  playerTransform = player;
  step = 0;
  if (Damager* d = damager.get()) d->damage = dmg;
}

void AIStrengthFan::Update() {
  Bullet::Update();
  // Checked after Bullet::Update, which may itself have switched the object off. While theWorld is
  // set the fan stays where it is and keeps its step.
  if (theWorld || !object().IsActiveSelf()) return;
  const eng::Vec3 p3 = transform().position();
  const eng::Vec2 p{p3.x, p3.y};
  const float stepLen = moveSpeed * eng::Time::deltaTime();
  if (step == 0) {
    const eng::Vec2 n = eng::MoveTowards(p, traget0, stepLen);
    transform().SetPosition(eng::Vec3(n, p3.z));
    // MoveTowards lands exactly on the target once it is within stepLen, so the equality test is
    // reliable here.
    if (n == traget0) {
      step = 1;
      const eng::Object* player = playerTransform.get();
      // The side is chosen at landing, not at the throw. Landing at x 10 with the player at 14
      // aims the sweep at 37; with no player, or one at the same x, it goes left.
      const bool right = player && player->transform().position().x > n.x;
      traget1 = n + eng::Vec2(right ? kSweep : -kSweep, 0.f);
    }
  } else if (step == 1) {
    const eng::Vec2 n = eng::MoveTowards(p, traget1, stepLen);
    transform().SetPosition(eng::Vec3(n, p3.z));
    // The last unit is cut off, so a sweep covers about 26 of its 27 units. The step stays at 1,
    // and StartMove resets it for the next throw.
    if (glm::length(traget1 - n) <= 1.f) object().SetActive(false);
  }
}

void StrengthRope::Update() {
  // OnEnable refills left_, so switching the object on again gives the rope a full run. It is
  // switched off rather than destroyed, which lets the boss reuse it.
  left_ -= eng::Time::deltaTime();
  if (left_ <= 0.f) object().SetActive(false);
}

// ---- the boss ----

AIStrength::AIStrength() {
  BindMethod("AnimAttack1Move", &AIStrength::AnimAttack1Move);
  BindMethod("AnimAttack1Exit", &AIStrength::AnimAttack1Exit);
  BindMethod("AnimMoveAttack", &AIStrength::AnimMoveAttack);
  BindMethod("AnimJumpAttackSummon", &AIStrength::AnimJumpAttackSummon);
  BindMethod("AnimJumpJumpWarning", &AIStrength::AnimJumpJumpWarning);
  BindMethod("AnimJumpJumpSummon", &AIStrength::AnimJumpJumpSummon);
  BindMethod("AnimSpell", &AIStrength::AnimSpell);
}

void AIStrength::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

void AIStrength::GetDamageDash() {
  DashDamage(attackDamager.get());
}

void AIStrength::BossIntroEnter() {
  Say({kSeIntro, kIntroLine});
  PlayIntro();
}

void AIStrength::Deathrattle() {
  // The chaser acts on its own and would go on striking after the boss is beaten, so it goes
  // first.
  if (AIStrengthHanger* h = hanger.get()) h->object().SetActive(false);
  // Death can come in the middle of a leap; this brings the body back to floor height at the same
  // x.
  SetPosition2D({Position2D().x, initPosition.y});
  RaiseVictory();
}

// actionSelect holds the last move, and the switch turns it into the next: 0 bound, 1 fan, 2 rope,
// anything else the leap. The spell leaves 4 there, so the move right after it is the leap, by
// then in its ambush form because currentState is already 1.
void AIStrength::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0 && HpLessThan(0.5f)) {
    currentState = 1;
    actionSelect = 4;
    PlayBossSE(kSeSpell);
    PlaySpell();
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
      PlayJump();
      ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, -3.f, Target::self,
                                        6.f, 0, Action::jumpAttack);
      break;
    case 2:
      actionSelect = 3;
      LookAtTarget(AlertTarget.get());
      PlayJumpJump();
      break;
    default:
      actionSelect = 0;
      if (currentState == 0) {
        PlayJump();
        ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::none, Target::self, 3.f, Target::self,
                                        6.f, 0, Action::attack);
      } else {
        PlayAttack_1();
      }
      break;
  }
}

void AIStrength::UpdateAction() {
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
    default:
      break;
  }
}

void AIStrength::Land() {
  currentAction = Action::none;
  PlayGround();
}

// Step 0 is the climb of the first-phase leap, and its end picks the way down. The ambush skips
// it: AnimAttack1Exit enters at step 1. Each way down takes back the 6 units of the climb.
void AIStrength::StepAttack() {
  switch (actionStep) {
    case 0: {
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      const eng::Vec2 player = TargetPosition();
      if (IsFacingV2(player)) {
        PlayAttack();
        // Aiming at the x of a player this near would make the dive almost vertical, so it goes 5
        // units from its own x instead.
        if (DistanceAbsX(player) < 3.f)
          ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, 5.f, Target::self, -6.f,
                                          1, Action::attack);
        else
          ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::alertTarget, 0.f, Target::self,
                                          -6.f, 1, Action::attack);
      } else {
        // Turned away at the top: it comes down further on without striking.
        ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, 3.f, Target::self, -6.f, 2,
                                        Action::attack);
      }
      break;
    }
    case 1:
      if (StraightTowardsV2(actionPoint, 2.f, 0.f)) Land();
      break;
    case 2:
      if (JumpTowardsV2(actionPoint, 1.f)) Land();
      break;
    default:
      break;
  }
}

void AIStrength::StepMoveAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 2.f)) return;
    // Second half of the bound: 10 across and 2 up, then 10 across and 2 down, 20 in all.
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 10.f, Target::self, -2.f, 1,
                                      Action::moveAttack);
  } else if (actionStep == 1) {
    if (JumpTowardsV2(actionPoint, 2.f)) Land();
  }
}

void AIStrength::StepJumpAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayJumpAttack();
    // Another 3 back on the way down, so with the 3 of the climb the jump ends 6 units behind its
    // start.
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, -3.f, Target::self, -6.f, 1,
                                      Action::jumpAttack);
  } else if (actionStep == 1) {
    if (JumpTowardsV2(actionPoint, 1.f)) Land();
  }
}

// The ambush comes from the side of the player that faces the arena's middle, which keeps the 8
// units of offset inside. With midPx 12.5, a player at 20 puts it at 12 and one at 5 puts it at
// 13.
void AIStrength::AnimAttack1Move() {
  const eng::Vec2 player = TargetPosition();
  const float x = player.x > midPx ? player.x - kAmbushSide : player.x + kAmbushSide;
  SetPosition2D({x, initPosition.y + kAmbushHeight});
  LookAtTarget(AlertTarget.get());
}

void AIStrength::AnimAttack1Exit() {
  PlayAttack();
  // Dives onto the player's current x, not the one AnimAttack1Move used, and drops the 6 units of
  // kAmbushHeight to floor level.
  ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::alertTarget, 0.f, Target::self,
                                    -6.f, 1, Action::attack);
}

void AIStrength::AnimMoveAttack() {
  ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 10.f, Target::self, 2.f, 0,
                                    Action::moveAttack);
}

void AIStrength::AnimJumpAttackSummon() {
  const eng::Vec2 p = Position2D();
  jumpAttackP[0] = p + eng::Vec2(0.f, 3.f);
  // The 6 units down match the height of the jump, so a fan thrown at the top falls to takeoff
  // level. It starts 3 above the boss and so drops 9.
  jumpAttackP[1] = p + eng::Vec2(0.f, -6.f);
  AIStrengthFan* fan = strengthFan.get();
  if (!fan) {
    if (!aiStrengthBullet) return;
    eng::Object* o = eng::Instantiate(aiStrengthBullet, eng::Vec3(jumpAttackP[0], 0.f));
    fan = o ? o->Get<AIStrengthFan>() : nullptr;
    strengthFan = fan;
    if (!fan) return;
  } else {
    fan->transform().SetPosition(eng::Vec3(jumpAttackP[0], 0.f));
    // The same fan serves each throw; one still on its way would be pulled back and start over.
    fan->object().SetActive(true);
  }
  fan->StartMove(jumpAttackP[1], AlertTarget.get(), jumpAttackDmg);
}

void AIStrength::AnimJumpJumpWarning() {
  // The spot is fixed now and AnimJumpJumpSummon reads it later, so a player who moves off after
  // the flash is not followed. The floor's height is used even if the player is in the air.
  jumpJumpV2[0] = {TargetPosition().x, initPosition.y};
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kWarningTime, jumpJumpV2[0]);
}

void AIStrength::AnimJumpJumpSummon() {
  if (eng::Object* r = rope.get()) {
    r->transform().SetPosition(eng::Vec3(jumpJumpV2[0], 0.f));
    r->SetActive(true);
    return;
  }
  if (!jumpJumpGO) return;
  eng::Object* r = eng::Instantiate(jumpJumpGO, eng::Vec3(jumpJumpV2[0], 0.f));
  rope = r;
  // Damage is given once, when the rope is made; later lashes reuse the object with that value.
  if (DamagerSetDmg* s = r ? r->Get<DamagerSetDmg>() : nullptr) s->SetDmg(jumpAttackDmg);
}

void AIStrength::AnimSpell() {
  if (!AIStrengthHangerGO) return;
  eng::Object* o = eng::Instantiate(AIStrengthHangerGO, eng::Vec3(kHangerSpawn, 0.f));
  AIStrengthHanger* h = o ? o->Get<AIStrengthHanger>() : nullptr;
  hanger = h;
  if (h) h->Rebirth();
}

// ---- the chaser ----

void AIStrengthHanger::OnStart() {
  wfsSpellCD = eng::Wait{kStrikeCD};
}

void AIStrengthHanger::Upgrade() {
  ThirdUpgradeBasic(1.f);
  SetInitMoveSpeed(8);
  if (Damager* d = damager.get())
    d->damage = RoundDamage(static_cast<float>(thirdArcAtk) * 1.5f, Rounding::Down);
}

// The strike clears currentAction, so the chaser follows the player again only after the next
// decision gets here.
void AIStrengthHanger::AutoDecision() {
  if (!DecAction) return;
  PlayMove();
  currentAction = Action::move;
}

void AIStrengthHanger::UpdateAction() {
  if (currentAction != Action::move) return;
  // It takes the player's x but its own y, so it never leaves its height while following.
  actionPoint = {TargetPosition().x, Position2D().y};
  LinearTowardsV2(actionPoint, 1.f);
  // The strike waits for the cooldown alone, not for the chaser to be above the player, so one
  // that lags behind strikes where it is.
  if (spellEnable) {
    StartRoutine(SpellCD());
    currentAction = Action::none;
    PlayAttack();
  }
}
