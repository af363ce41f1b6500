/*
 * Runs a two-boss fight: a gunman who cycles through four gun moves, a nest that adds overhead
 * shots and ricochets, and a partner who joins late. A decision either plays a move's clip at once
 * or starts a leg of movement; UpdateAction advances that leg and plays the clip on arrival, and
 * the methods bound by name in the constructors fire the guns. The gunman's Upgrade creates the
 * partner and ties the two through Init, after which the partner watches the gunman's health. Both
 * falls are counted in the partner's doubleKill, so the second one wins the stage.
 */
#include "bosses/story/ai_hol_horse.h"

#include <vector>

#include "core/artistic_gunner.h"
#include "core/bullet.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/ui_slider.h"

namespace {
// Voices and sounds of the gunman.
constexpr int kSeCue = 0, kSeShot = 1, kSeRunAway = 4;
constexpr BossAI::VoiceLine kIntro{2, 70}, kIntroPolnareff{3, 72}, kIntroAvdol{7, 316};
constexpr int kSeVictory = 5, kSeVictoryPolnareff = 6;
constexpr int kLineRunAway = 313, kLineVictory = 314, kLineVictoryPolnareff = 315;
// Sounds of the partner.
constexpr int kSeSword = 0, kSeDeath = 1;
constexpr BossAI::VoiceLine kWake{2, 311}, kWakeLater{3, 312};

constexpr float kArtisticTime = 2.f;
constexpr eng::Vec2 kRunAwayLeg{10.f, 0.f};
// x 32 lies beyond the right bound of 25 in edgePointX, so the partner starts outside the ground
// the gunman fights on.
const eng::Vec3 kHangedManStart{32.f, 9.5f, 0.f};

// A clip of a voice list played as an effect at a point; an index without a clip plays nothing.
void PlayAt(const std::vector<eng::AudioClip>& clips, int index, eng::Vec2 at) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(clips[static_cast<size_t>(index)], at);
}

// Damages of the gunman and the nest, per point of his base attack.
void NestShot(AIHolHorse& h, int damage) {
  if (AIHolHorseGunner* g = h.aIHolHorseGunner.get()) g->InitMoveAttackDmg(damage);
}
void NestRicochet(AIHolHorse& h, int damage) {
  if (AIHolHorseGunner* g = h.aIHolHorseGunner.get()) g->InitJumpJumpDmg(damage);
}
// The nest's guns belong to another component, so they are reached through NestShot and
// NestRicochet instead of a member pointer. With a base attack of 10, his jump shots do 3, the
// ricochets 5 and the rest 10.
constexpr DamageRow<AIHolHorse> kDamages[] = {
    {DamageOf<&AIHolHorse::gunnerAttack>, 1.f},
    {DamageOf<&AIHolHorse::gunnerMoveAttack>, 1.f},
    {NestShot, 1.f},
    {DamageOf<&AIHolHorse::gunnerJumpAttack>, 0.3f},
    {DamageOf<&AIHolHorse::gunnerJumpJump>, 1.f},
    {NestRicochet, 0.5f},
};
}  // namespace

// ---- the nest ----

void AIHolHorseGunner::InitMoveAttackDmg(int i) {
  if (GunnerVelocityDmg* g = gunnerMoveAttack.get()) g->damage = i;
}

void AIHolHorseGunner::InitJumpJumpDmg(int i) {
  for (auto& r : gunnerJumpJump)
    if (GunnerVelocityDmg* g = r.get()) g->damage = i;
}

// The gun is moved to a random whole x at height 25 before it fires, so the shot starts overhead
// wherever the gunman stands. The player's transform goes along as the target.
void AIHolHorseGunner::Fire(eng::Transform* player) {
  GunnerVelocityDmg* g = gunnerMoveAttack.get();
  if (!g) return;
  g->transform().SetPosition(eng::Vec3(static_cast<float>(eng::Random::Range(5, 20)), 25.f, 0.f));
  g->Fire(true, player);
}

// Reacts only to shots carrying the marker component; anything else entering the strip is ignored.
// The ricochet leaves from the point where the shot came in, by one of two guns picked at random.
void AIHolHorseGunner::OnTriggerEnter(eng::Collider& c) {
  if (!c.object().Get<AIHolHorseBullet>()) return;
  const eng::Vec3 at = c.object().transform().position();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(se, {at.x, at.y});
  if (GunnerVelocityDmg* g = gunnerJumpJump[static_cast<size_t>(eng::Random::Range(0, 2))].get()) {
    g->transform().SetPosition(at);
    g->shootAngle = eng::Random::Range(80, 100);
    g->Fire(true, nullptr);
  }
  // The ricochet has already been fired here, so a pool with nothing to give costs only the
  // debris. go takes the latest result, null included.
  SimpleObjectPooler* pool = objectPooler.get();
  eng::Object* debris = pool ? pool->GetPooledGameObject() : nullptr;
  go = debris;
  if (!debris) return;
  debris->transform().SetPosition(at);
  debris->SetActive(true);
  if (auto* sr = debris->Get<eng::SpriteRenderer>())
    sr->SetSprite(sprites[static_cast<size_t>(eng::Random::Range(0, 4))]);
  if (auto* b = debris->Get<BulletVelocity>()) b->SetVelocity(eng::Random::Range(80, 100), true);
}

// ---- the gunman ----

AIHolHorse::AIHolHorse() {
  // Nothing here calls these methods directly: they are reached through the strings, which must
  // stay as they are even if a method is renamed.
  BindMethod("AnimIntro", &AIHolHorse::AnimIntro);
  BindMethod("AnimAttackFire", &AIHolHorse::AnimAttackFire);
  BindMethod("AnimMoveAttackFire", &AIHolHorse::AnimMoveAttackFire);
  BindMethod("AnimMoveAttackFire1", &AIHolHorse::AnimMoveAttackFire1);
  BindMethod("AnimJumpAttack", &AIHolHorse::AnimJumpAttack);
  BindMethod("AnimJumpJump", &AIHolHorse::AnimJumpJump);
}

// charID has to be known before BossIntroEnter and Victory, since both choose their lines by it.
void AIHolHorse::OnStart() {
  GetCharID();
  Iam3rdUnit();
  toDoRunAway = true;
}

void AIHolHorse::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  // Reads thirdArcAtk, so it stays after ThirdUpgradeBasic, the order each Upgrade here keeps.
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  if (hangedManGO.IsEmpty()) return;
  eng::Object* partner = eng::Instantiate(hangedManGO, kHangedManStart);
  hangedMan = partner ? partner->Get<AIHangedMan>() : nullptr;
  if (AIHangedMan* h = hangedMan.get()) h->Init(this);
}

void AIHolHorse::PlaySEAt(int index) {
  PlayAt(bossSE, index, Position2D());
}

void AIHolHorse::BossIntroEnter() {
  PlayIntro();
  if (charID == 3)
    Say(kIntroAvdol);
  else if (charID == 2)
    Say(kIntroPolnareff);
  else
    Say(kIntro);
}

void AIHolHorse::Victory() {
  if (charID == 2)
    StrikeVictoryPose(kSeVictoryPolnareff, kLineVictoryPolnareff, true);
  else
    StrikeVictoryPose(kSeVictory, kLineVictory, true);
}

// His fall is one of the two that DoubleKill counts. With the partner still up this only records
// it, and the partner's own Deathrattle brings the second.
void AIHolHorse::Deathrattle() {
  if (AIHangedMan* h = hangedMan.get())
    h->DoubleKill();
  else
    RaiseVictory();  // no partner left to count with: his fall ends the stage
  KnockbackLookAtMe(AlertTarget.get());
}

void AIHolHorse::AutoDecision() {
  // Checked ahead of DecAction, so the escape begins even when no attack decision is due. Moving
  // the step on to 2 keeps it from starting twice.
  if (runAwayStep == 1) {
    runAwayStep = 2;
    deathP = initPosition + kRunAwayLeg;
    LookAtVector2(deathP);
    PlayMove();
    StartRoutine(RunAway(2.f));
    PlayBossSE(kSeRunAway);
    StartLine(kLineRunAway);
  }
  if (!DecAction) return;
  // Called before the choice below because currentState decides the order of moves: 0, 1, 3 and
  // round again while it is 0, then 0, 1, 2, 3 with the jump attack added.
  NextPhase(0, 0.5f);
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      break;
    case 1:
      actionSelect = currentState == 0 ? 3 : 2;
      break;
    case 2:
      actionSelect = 3;
      break;
    default:
      actionSelect = 0;
      break;
  }
  disX = DistanceAbsX(TargetPosition());
  switch (actionSelect) {
    case 0:
      DecideAttack();
      break;
    case 1:
      DecideMoveAttack();
      break;
    case 2:
      DecideJumpAttack();
      break;
    default:
      DecideJumpJump();
      break;
  }
}

void AIHolHorse::ShootNow(void (AIHolHorse::*play)()) {
  PlaySEAt(kSeCue);
  LookAtTarget(AlertTarget.get());
  (this->*play)();
}

// Three cases: outside the bounds he first moves 10, with the player under 6 away he runs to the
// edge point on the other side of the middle, and otherwise he shoots on the spot. At x 15, past
// midPoint 12.5, the run goes to the point at x 2.
void AIHolHorse::DecideAttack() {
  const float x = Position2D().x;
  if (x < edgePointX[0] || x > edgePointX[1]) {
    PlayMove();
    MoveLeg(Action::attack, 0, {.lookAt = Target::alertTarget, .dx = 10.f});
  } else if (disX < 6.f) {
    PlayMove();
    HeadFor(x > midPoint ? edgePoint[0] : edgePoint[1], 0, Action::attack);
  } else {
    ShootNow(&AIHolHorse::PlayAttack);
  }
}

// Fires where he stands only if he is within the bounds and at least 10 from the player; otherwise
// he dashes first and UpdateAction fires on arrival.
void AIHolHorse::DecideMoveAttack() {
  const float x = Position2D().x;
  if (x >= edgePointX[0] && x <= edgePointX[1] && disX >= 10.f) {
    ShootNow(&AIHolHorse::PlayMoveAttack);
    return;
  }
  PlayDash();
  MoveLeg(Action::moveAttack, 0, {.lookAt = Target::alertTarget, .dx = 10.f});
  if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Dash(Position2D(), isFacingRight);
}

void AIHolHorse::DecideJumpAttack() {
  PlayJump();
  MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = disX > 9.f ? 3.f : -2.f, .dy = 5.f});
}

// With the player 10 or more away the volley starts at once. Closer, it takes two legs, a dash and
// then a run to an edge point. The side is stored in moveToP0 because the dash changes his x
// before the second leg needs it.
void AIHolHorse::DecideJumpJump() {
  if (disX >= 10.f) {
    jumpJumpCounter = 0;
    ShootNow(&AIHolHorse::PlayJumpJump);
    return;
  }
  moveToP0 = Position2D().x > midPoint;
  LookAtVector2(edgePoint[moveToP0 ? 0 : 1]);
  PlayDash();
  MoveLeg(Action::jumpJump, 0, {.dx = 10.f});
}

// Each movement call returns false until the point is reached, so the code after it runs once, on
// arrival. currentAction is cleared before the shot so that the next update doesn't repeat it.
void AIHolHorse::UpdateAction() {
  switch (currentAction) {
    case Action::attack:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      currentAction = Action::none;
      ShootNow(&AIHolHorse::PlayAttack);
      break;
    case Action::moveAttack:
      if (!StraightTowardsV2(actionPoint, 1.5f, 0.f)) return;
      currentAction = Action::none;
      ShootNow(&AIHolHorse::PlayMoveAttack);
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

// Leap, drift, drop: the heights are 5 up, 1 up and 6 down, which cancel out and bring him back to
// the level he left. Change one and the others must follow.
void AIHolHorse::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpAttack();
      // A slow drift backwards and a little up while he fires down.
      ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, -3.f, Target::self, 1.f, 1,
                                      Action::jumpAttack);
      break;
    case 1:
      if (!StraightTowardsV2(actionPoint, 0.4f, 0.f)) return;
      PlayJump();
      ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, -1.f, Target::self, -6.f, 2,
                                      Action::jumpAttack);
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

void AIHolHorse::StepJumpJump() {
  if (actionStep == 0) {
    if (!StraightTowardsV2(actionPoint, 1.5f, 0.f)) return;
    currentAction = Action::none;
    PlayMove();
    HeadFor(edgePoint[moveToP0 ? 0 : 1], 1, Action::jumpJump);
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
    currentAction = Action::none;
    jumpJumpCounter = 0;
    LookAtTarget(AlertTarget.get());
    PlayJumpJump();
  }
}

void AIHolHorse::AnimIntro() {
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kArtisticTime, Position2D());
}

void AIHolHorse::AnimAttackFire() {
  if (GunnerVelocityDmg* g = gunnerAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIHolHorse::AnimMoveAttackFire() {
  PlaySEAt(kSeShot);
  if (GunnerVelocityDmg* g = gunnerMoveAttack.get()) g->Fire(isFacingRight, nullptr);
}

// Needs both the nest and a player to aim at; if either is gone the shot is skipped.
void AIHolHorse::AnimMoveAttackFire1() {
  AIHolHorseGunner* g = aIHolHorseGunner.get();
  eng::Object* player = AlertTarget.get();
  if (g && player) g->Fire(&player->transform());
}

void AIHolHorse::AnimJumpAttack() {
  if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) {
    g->shootAngle = eng::Random::Range(300, 330);
    g->Fire(isFacingRight, nullptr);
  }
}

void AIHolHorse::AnimJumpJump() {
  PlaySEAt(kSeShot);
  if (GunnerVelocityDmg* g = gunnerJumpJump.get()) {
    // Gives 60, 50, 40 and so on for successive shots. Both ways into the volley set the counter
    // back to 0, or a new one would carry on from the last angle.
    g->shootAngle = 60 - 10 * jumpJumpCounter;
    ++jumpJumpCounter;
    g->Fire(isFacingRight, nullptr);
  }
}

// ---- the partner ----

AIHangedMan::AIHangedMan() {
  BindMethod("AnimAttack", &AIHangedMan::AnimAttack);
}

void AIHangedMan::Upgrade() {
  if (UISliderBody* bar = uiSliderBody.get()) bar->Bind(SetHpSliderBody(bar));
  ThirdUpgradeBasic(kHpMult);
  if (Damager* d = damagerAttack.get()) d->damage = thirdArcAtk;
}

// Leaves the old gunman's event before joining the new one, since hpToken_ can hold only one
// subscription. Passing null just detaches.
void AIHangedMan::Init(AIHolHorse* _holHorse) {
  if (AIHolHorse* old = holHorse.get()) old->onHPChanged.Leave(hpToken_);
  holHorse = _holHorse;
  if (_holHorse)
    hpToken_ = _holHorse->onHPChanged.Join(this, [this](float c, float m) { OnHPChanged(c, m); });
}

// The handler captures this, so it is removed before the partner goes away while the gunman may
// live on.
void AIHangedMan::OnDestroy() {
  if (AIHolHorse* h = holHorse.get()) h->onHPChanged.Leave(hpToken_);
  BossAI::OnDestroy();
}

// Wakes him once, when the gunman's health is strictly below a fifth: of 100, 20 does nothing and
// 19 wakes him. The state change makes later calls return at the guard and opens AutoDecision.
void AIHangedMan::OnHPChanged(float _CurrentHP, float _MaximumHP) {
  if (!(_CurrentHP < _MaximumHP * kWakeShare) || currentState != 0) return;
  currentState = 1;
  Say(kWake);
  StartRoutine(BossSE1());
  Rebirth();
}

eng::Routine AIHangedMan::BossSE1() {
  co_await eng::Wait{kSecondLineDelay};
  Say(kWakeLater);
}

// The increment comes after the comparison, so the first call sees 0 and the second sees 1 and
// wins. A third would see 2 and do nothing.
void AIHangedMan::DoubleKill() {
  if (doubleKill++ == 1) RaiseVictory();
}

void AIHangedMan::AutoDecision() {
  if (currentState == 0 || !DecAction) return;
  const float px = TargetPosition().x;
  // Takes the first point whose x plus 1.5 is right of the player, so the points must stay sorted
  // by x. A player at 9 passes 8.5 and gets the point at 12; from 24.5 on none matches and the
  // last choice stands.
  for (int i = 0; i < static_cast<int>(movePoints.size()); ++i)
    if (px < movePoints[static_cast<size_t>(i)].x + kPointReach) {
      playerPoint = i;
      break;
    }
  // currentPoint starts at -1, which no choice equals, so his first decision is a move and he
  // never stabs before reaching a point.
  if (playerPoint == currentPoint) {
    PlayAttack();
  } else {
    PlayMove();
    HeadFor(movePoints[static_cast<size_t>(playerPoint)], 0, Action::move);
  }
}

void AIHangedMan::UpdateAction() {
  if (currentAction != Action::move) return;
  if (!StraightTowardsV2(actionPoint, 1.5f, 0.f)) return;
  currentAction = Action::none;
  currentPoint = playerPoint;
  PlayIdle();
}

void AIHangedMan::Deathrattle() {
  PlayAt(bossSE, kSeDeath, Position2D());
  DoubleKill();
}

void AIHangedMan::AnimAttack() {
  PlayAt(bossSE, kSeSword, Position2D());
  // currentPoint indexes swordPoints as well as movePoints, so the two arrays must keep the same
  // order.
  if (currentPoint < 0) return;
  if (eng::Object* s = sword.get())
    s->transform().SetPosition(eng::Vec3(swordPoints[static_cast<size_t>(currentPoint)], 0.f));
}
