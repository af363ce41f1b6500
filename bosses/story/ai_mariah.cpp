/*
 * Drives a boss whose moves are split between decisions, legs and clip events, and links her to
 * floor traps that outlive the move that laid them. AutoDecision picks a move and its first leg,
 * UpdateAction flies or walks the legs, and the Anim methods take objects from pools on the clips'
 * cues. A trap does not know the boss: it raises the shared onBomb event with its position, and
 * she answers by placing a pooled explosion there. The stage switches work on their own and need
 * neither.
 */
#include "bosses/story/ai_mariah.h"

#include "core/bullet.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"

namespace {
// Voices with their lines, by who she meets.
constexpr BossAI::VoiceLine kIntro{0, 125}, kIntroYoung{4, 126}, kIntro4{3, 128}, kIntro7{2, 129};
constexpr int kSeDeath = 1;
constexpr BossAI::VoiceLine kFirstSpell{5, 124};
constexpr int kSeLaterSpell = 6;
constexpr int kLastYoungCharacter = 3;
constexpr int kCharacter4 = 4, kCharacter7 = 7;

constexpr float kCloseX = 5.f;          // nearer than this in x counts as close
constexpr float kHopDx = 2.f;           // each half of the hop goes this far sideways
constexpr float kHopDy = 4.f;           // and this high
constexpr int kTrapShortOfPlayer = -3;  // the trap walk stops this far before the player
constexpr float kExitMult = 1.5f;
constexpr float kDiveDx = 5.f, kDiveDy = -6.f;  // from the landing spot down to the floor

constexpr int kKnifeSpeed = 10, kCannedSpeed = 5, kBicycleSpeed = 10, kMagnetSpeed = 3, kSparkSpeed = 10;

// Per point of the base attack.
constexpr DamageRow<AIMariah> kDamages[] = {
    {NumberIn<&AIMariah::knifeDmg>, 0.5f},  {NumberIn<&AIMariah::bombDmg>, 2.5f},
    {NumberIn<&AIMariah::cannedDmg>, 0.5f}, {NumberIn<&AIMariah::bicycleDmg>, 2.f},
    {NumberIn<&AIMariah::spellDmg>, 0.3f},
};
}  // namespace

// ---- the trap ----

void AIMariahTrap::OnTriggerEnter(eng::Collider& other) {
  if (isTriggered || !other.object().CompareTag("Player")) return;
  // Set before the event is raised, so a second collider of the player cannot set the same trap
  // off again; OnEnable clears it when the pool hands the trap out anew.
  isTriggered = true;
  const eng::Vec3 p = transform().position();
  if (!onBomb.Empty()) onBomb.Raise(eng::Vec2(p.x, p.y));
  object().SetActive(false);
}

// ---- the switch ----

void AIMariahSwitch::OnTriggerEnter(eng::Collider& other) {
  eng::Object& who = other.object();
  if (!who.CompareTag("Player")) return;
  const eng::Vec3 p = who.transform().position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, eng::Vec2(p.x, p.y));
  if (buffGo) {
    // The player is passed as the parent, so the charge travels with him from here on.
    eng::Object* charge = eng::Instantiate(buffGo, p, 0.f, &who);
    // Unrotated, whichever way the player faces.
    if (charge) charge->transform().SetEulerAngles(eng::Vec3(0.f, 0.f, 0.f));
  }
  eng::Destroy(&object());
}

// ---- the boss ----

AIMariah::AIMariah() {
  // Exits and comebacks lie evenly around midX: -4 and 29 are both 16.5 away from 12.5, -2 and 27
  // both 14.5.
  jumpAttackP = {eng::Vec2(-4.f, 4.f), eng::Vec2(-2.f, 13.f), eng::Vec2(3.5f, 10.f),
                 eng::Vec2(29.f, 4.f), eng::Vec2(27.f, 13.f), eng::Vec2(23.5f, 10.f)};
  BindMethod("AnimAttackFire", &AIMariah::AnimAttackFire);
  BindMethod("AnimMoveAttack", &AIMariah::AnimMoveAttack);
  BindMethod("AnimJumpAttack", &AIMariah::AnimJumpAttack);
  BindMethod("AnimJumpAttackExit", &AIMariah::AnimJumpAttackExit);
  BindMethod("AnimBicycle", &AIMariah::AnimBicycle);
  BindMethod("AnimJumpJump", &AIMariah::AnimJumpJump);
  BindMethod("AnimSpellFire", &AIMariah::AnimSpellFire);
}

void AIMariah::OnEnable() {
  BossAI::OnEnable();
  // The flag keeps joins and leaves in pairs. Joining twice would answer one trap with two
  // explosions, and the first token would be lost.
  if (!listening_) {
    bombToken_ = AIMariahTrap::onBomb.Join(this, [this](eng::Vec2 v2) { OnBomb(v2); });
    listening_ = true;
  }
}

void AIMariah::OnDisable() {
  if (listening_) {
    AIMariahTrap::onBomb.Leave(bombToken_);
    listening_ = false;
  }
  BossAI::OnDisable();
}

void AIMariah::Upgrade() {
  SetUpBossBar(kBossNameId);
  GetCharID();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIMariah::BossIntroEnter() {
  // The lower bound matters: a negative charID falls through to the general line, as does one
  // without a line of its own, such as 5.
  if (charID >= 0 && charID <= kLastYoungCharacter)
    Say(kIntroYoung);
  else if (charID == kCharacter4)
    Say(kIntro4);
  else if (charID == kCharacter7)
    Say(kIntro7);
  else
    Say(kIntro);
  PlayIntro();
}

void AIMariah::Deathrattle() {
  PlayBossSE(kSeDeath);
  // She may fall while high up, so she is put down at her starting height, keeping her x.
  SetPosition2D(eng::Vec2(Position2D().x, initPosition.y));
  RaiseVictory();
}

// Runs for a trap at any time while she is enabled, whatever move she is in. The sound plays even
// when the pool has nothing to give; bombGo is then empty.
void AIMariah::OnBomb(eng::Vec2 v2) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(seBomb, v2);
  SimpleObjectPooler* pool = effectBomb.get();
  eng::Object* bomb = pool ? pool->GetPooledGameObject() : nullptr;
  bombGo = bomb;
  if (!bomb) return;
  bomb->transform().SetPosition(eng::Vec3(v2, 0.f));
  // Damage and duration are renewed on each use, before the object is switched on, because a
  // pooled explosion comes back with what its last use left.
  if (Damager* d = bomb->GetInChildren<Damager>(true)) d->damage = bombDmg;
  if (Bullet* b = bomb->Get<Bullet>()) b->ResetDur();
  bomb->SetActive(true);
}

void AIMariah::AutoDecision() {
  if (!DecAction) return;
  NextPhase(0, 0.5f);
  if (SpellTurn(1)) {
    // No case has this number, so the decision after a volley takes the default branch, the hop,
    // and the round starts again from the trap.
    actionSelect = 4;
    if (firstSpell) {
      Say(kFirstSpell);
      firstSpell = false;
    } else {
      PlayBossSE(kSeLaterSpell);
    }
    LookAtTarget(AlertTarget.get());
    PlaySpell();
    return;
  }
  const float d = DistanceAbsX(TargetPosition());
  switch (actionSelect) {
    case 0:  // the trap walk
      actionSelect = 1;
      if (d < kCloseX) {
        LookAtTarget(AlertTarget.get());
        PlayMoveAttack();
      } else {
        PlayMove();
        MoveLeg(Action::moveAttack, 0, {.lookAt = Target::alertTarget, .dx = 2.f});
      }
      break;
    case 1: {  // off at her own end of the arena, back in high on the other
      actionSelect = 2;
      PlayMove();
      // She leaves by the nearer end: at x = 10 she goes to (-4, 4), at x = 12.5 or more to (29,
      // 4).
      const eng::Vec2 exit = Position2D().x < midX ? jumpAttackP[0] : jumpAttackP[3];
      HeadFor(exit, 0, Action::jumpAttack);
      break;
    }
    case 2:
      // The magnet belongs to the second phase. Before that the fall-through makes the round trap,
      // exit, hop; afterwards it is trap, exit, magnet, hop.
      if (currentState == 1) {
        actionSelect = 3;
        LookAtTarget(AlertTarget.get());
        PlayJumpJump();
        break;
      }
      [[fallthrough]];
    default:  // the hop attack: away from a close player, towards a far one
      actionSelect = 0;
      PlayJump();
      // Kept in a field because StepAttack needs the same direction for the way down, even if the
      // player has moved meanwhile. At a distance of 3 she ends 4 further back, at 8 she ends 4
      // further forward.
      attackDisLess5 = d < kCloseX;
      MoveLeg(Action::attack, 0,
              {.lookAt = Target::alertTarget, .dx = attackDisLess5 ? -kHopDx : kHopDx, .dy = kHopDy});
      break;
  }
}

void AIMariah::UpdateAction() {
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

void AIMariah::StepAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayAttack();
    MoveLeg(Action::attack, 1, {.dx = attackDisLess5 ? -kHopDx : kHopDx, .dy = -kHopDy});
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayGround();
  }
}

void AIMariah::StepMoveAttack() {
  if (actionStep != 0 || !DashTowardsPlayer(kTrapShortOfPlayer, 1.f)) return;
  // Ended before the clip starts, so UpdateAction stops walking her while she lays the trap.
  currentAction = Action::none;
  PlayMoveAttack();
}

void AIMariah::StepJumpAttack() {
  switch (actionStep) {
    case 0: {
      if (!StraightTowardsV2(actionPoint, kExitMult, 0.f)) return;
      currentAction = Action::none;
      // Back in high on the side away from the player.
      const bool playerLeft = TargetPosition().x < midX;
      // The jump across happens while she is beyond the end of the arena. With the player at x = 5
      // she reappears at (27, 13) and comes down to (23.5, 10); HeadFor sets the action again for
      // step 1.
      SetPosition2D(playerLeft ? jumpAttackP[4] : jumpAttackP[1]);
      HeadFor(playerLeft ? jumpAttackP[5] : jumpAttackP[2], 1, Action::jumpAttack);
      break;
    }
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      // She now hangs at the landing spot with no action. Step 2 starts only when the clip calls
      // AnimJumpAttackExit, so a clip without that cue would leave her up there.
      currentAction = Action::none;
      PlayJumpAttack();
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

eng::Object* AIMariah::Throw(SimpleObjectPooler* pool, int speed, int damage) {
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return nullptr;
  o->transform().SetPosition(pool->transform().position());
  // Speed, target and damage go in while the object is still off, so it starts flying with this
  // throw's values. An empty pool gives null, which the callers store as it is.
  if (auto* b = o->Get<BulletLinearTowards>()) b->Init(speed, AlertTarget.get(), damage);
  o->SetActive(true);
  return o;
}

void AIMariah::AnimAttackFire() {
  knifeGo = Throw(poolerKnife.get(), kKnifeSpeed, knifeDmg);
}

// A trap is not a bullet, so it does not go through Throw and gets no damage here; OnBomb gives
// bombDmg to the explosion instead.
void AIMariah::AnimMoveAttack() {
  SimpleObjectPooler* pool = poolerTrap.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  trapGo = o;
  if (!o) return;
  o->transform().SetPosition(pool->transform().position());
  o->SetActive(true);
}

void AIMariah::AnimJumpAttack() {
  cannedGo = Throw(poolerCanned.get(), kCannedSpeed, cannedDmg);
}

void AIMariah::AnimJumpAttackExit() {
  PlayJump();
  // The drop of 6 takes her from the landing height of 10 to 4, the height at which the exits lie.
  MoveLeg(Action::jumpAttack, 2, {.dx = kDiveDx, .dy = kDiveDy});
}

void AIMariah::AnimBicycle() {
  // The cue can arrive in the first phase too; it is ignored there.
  if (currentState != 1) return;
  bicycleGO = Throw(poolerBicycle.get(), kBicycleSpeed, bicycleDmg);
}

void AIMariah::AnimJumpJump() {
  jumpJumpGO = Throw(poolerJumpJump.get(), kMagnetSpeed, 0);
}

void AIMariah::AnimSpellFire() {
  spellGO = Throw(poolerSpell.get(), kSparkSpeed, spellDmg);
}
