/*
 * Drives the reaper and the helpers it sets loose, each deciding and moving for itself. The reaper
 * patrols and drops pods from UpdateAction, while AutoDecision watches its health and starts the
 * phases, whose clips call the bound Anim methods. A pod holds no gun: its clip calls back to the
 * reaper, which fires from the stored drop point. Sickle and cloud use actionSelect as a gate,
 * hopping or hunting only while it is 0, and in the last phase each is given the other as its
 * target so that they meet.
 */
#include "bosses/story/ai_death13.h"

#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr BossAI::VoiceLine kIntro{0, 26}, kIntroKakyoin{3, 31}, kPhase1{1, 27}, kPhase2{2, 28};
constexpr int kKakyoinCharacter = 1;
constexpr int kSeVictory = 4, kLineVictory = 33;
constexpr float kSickleTop = 14.f, kSickleBottom = 3.f;
constexpr float kSickleTurnRight = 5.f, kSickleTurnLeft = 20.f;
constexpr float kCloudReach = 3.f;

// Damage is a whole number, so the product is rounded: an attack of 12 at 0.6 gives 7.2 and is
// stored as 7.
int Scaled(int attack, float factor) {
  return RoundDamage(static_cast<float>(attack) * factor, Rounding::HalfEven);
}

// Drops the z of the position. The object must not be null; the callers test it first.
eng::Vec2 PositionOf(const eng::Object* o) {
  const eng::Vec3 p = o->transform().position();
  return {p.x, p.y};
}
}  // namespace

// ---- the sickle ----

void AIDeath13Sickle::Upgrade() {
  ThirdUpgradeBasic(1.f);
  if (Damager* d = damager.get()) d->SetDmg(Scaled(thirdArcAtk, 2.f));
}

void AIDeath13Sickle::AutoDecision() {
  // MoveToCombo sets actionSelect to 1, which keeps a new hop from starting while the sickle flies
  // to the cloud.
  if (!DecAction || actionSelect != 0) return;
  const float x = Position2D().x;
  // Between 5 and 20 the old direction stays. Each decision covers two legs of 5 units, so from x
  // = 21 it goes left to about 11, then 1, and only there turns right again.
  if (x > kSickleTurnLeft)
    moveToRight = false;
  else if (x < kSickleTurnRight)
    moveToRight = true;
  PlayMove();
  // The x is an offset from where it stands, but Target::value makes the y a fixed height, so hops
  // do not drift up or down over time.
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, HopX(), Target::value, kSickleTop,
                                  0, Action::attack);
}

void AIDeath13Sickle::UpdateAction() {
  if (currentAction == Action::move) {
    eng::Object* cloud = AlertTarget.get();
    if (!cloud) return;
    // The cloud is flying too, so its place is read anew on every update. Once within 1 unit the
    // sickle switches itself off, and the cloud, which measures the distance itself, needs no
    // signal from it.
    const eng::Vec2 to = PositionOf(cloud);
    LinearTowardsV2(to, 1.f);
    if (DistanceXY(to) <= 1.f) object().SetActive(false);
    return;
  }
  if (currentAction != Action::attack) return;
  if (!StraightTowardsV2(actionPoint, 1.f, 1.f)) return;
  if (actionStep == 0) {
    // Clearing the list at the top lets the drop hit someone the rise has already hit.
    if (Damager* d = damager.get()) d->ClearIgnoreList();
    ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, HopX(), Target::value,
                                    kSickleBottom, 1, Action::attack);
  } else {
    currentAction = Action::none;
    PlayIdle();
  }
}

void AIDeath13Sickle::MoveToCombo(eng::Object* alertTarget) {
  actionSelect = 1;
  AlertTarget = alertTarget;
  currentAction = Action::move;
}

// ---- the cloud ----

void AIDeath13Cloud::Upgrade() {
  ThirdUpgradeBasic(1.f);
  SetInitMoveSpeed(3);
  if (Damager* d = damager.get()) d->SetDmg(Scaled(thirdArcAtk, 2.f));
}

void AIDeath13Cloud::MoveToCombo(eng::Object* alertTarget) {
  PlayMove();
  // Both offsets are 0, so this leg goes nowhere and just enters Action::move. UpdateAction steers
  // by AlertTarget, not by actionPoint.
  ActionMoveTowardsTargetOffsetNL(Target::none, Action::none, Target::self, 0.f, Target::self, 0.f, 0,
                                  Action::move);
  AlertTarget = alertTarget;
}

void AIDeath13Cloud::AutoDecision() {
  if (!DecAction || actionSelect != 0) return;
  currentAction = Action::moveAttack;
}

void AIDeath13Cloud::UpdateAction() {
  eng::Object* target = AlertTarget.get();
  if (!target) return;
  const eng::Vec2 to = PositionOf(target);
  if (currentAction == Action::move) {
    LinearTowardsV2(to, 1.f);
    if (DistanceXY(to) > 1.f) return;
    SetFloatState(1.f);  // armed with the sickle
    // From here the target is the player instead of the sickle, and setting actionSelect to 0 lets
    // AutoDecision begin the hunt.
    AlertTarget = eng::FindWithTag("Player");
    currentAction = Action::none;
    actionSelect = 0;
    PlayIdle();
  } else if (currentAction == Action::moveAttack) {
    LookAtTarget(target);
    // The player's place is read on every update, so the cloud follows him and strikes from 3
    // units away. Clearing the action ends the chase until the next decision starts it again.
    if (!StraightTowardsV2(to, 1.f, kCloudReach)) return;
    currentAction = Action::none;
    PlayAttack();
  }
}

// ---- the pod and the balloon ----

AIDeath13Gun::AIDeath13Gun() {
  BindMethod("AnimFire", &AIDeath13Gun::AnimFire);
  BindMethod("AnimEnd", &AIDeath13Gun::AnimEnd);
}

void AIDeath13Gun::AnimEnd() {
  object().SetActive(false);
}

void AIDeath13Gun::SetDeath13(AIDeath13* ai) {
  death13 = ai;
}

void AIDeath13Gun::AnimFire() {
  // The reference is looked up at the moment of firing, so a pod whose reaper no longer exists
  // does nothing.
  if (AIDeath13* d = death13.get()) d->Fire();
}

void Death13Balloon::OnEnable() {
  // The index relies on Range leaving out its upper bound: four colours must give 0 to 3.
  color = color32[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(color32.size())))];
  if (eng::SpriteRenderer* sr = sprites[0].get()) sr->SetColor(color.ToColor());
}

// ---- the reaper ----

AIDeath13::AIDeath13() {
  // The two loops cross the arena in the same order, the second one higher and taller. In state2V2
  // the first point is the hiding place above the arena, and the other two are opposite corners of
  // the area where the reaper reappears.
  state0v2 = {eng::Vec2(20.f, 5.f), eng::Vec2(5.f, 11.f),  eng::Vec2(2.f, 8.f),
              eng::Vec2(5.f, 5.f),  eng::Vec2(20.f, 11.f), eng::Vec2(23.f, 8.f)};
  state1v2 = {eng::Vec2(20.f, 7.f), eng::Vec2(5.f, 15.f),  eng::Vec2(2.f, 11.f),
              eng::Vec2(5.f, 7.f),  eng::Vec2(20.f, 15.f), eng::Vec2(23.f, 11.f)};
  state2V2 = {eng::Vec2(12.5f, 20.f), eng::Vec2(4.f, 5.f), eng::Vec2(21.f, 12.f)};
  BindMethod("AnimMoveAttack", &AIDeath13::AnimMoveAttack);
  BindMethod("AnimSpellOutP", &AIDeath13::AnimSpellOutP);
  BindMethod("AnimSpellIn", &AIDeath13::AnimSpellIn);
  BindMethod("AnimInit", &AIDeath13::AnimInit);
}

void AIDeath13::OnStart() {
  BossAI::OnStart();
  GetCharID();
  // The spell cooldown is used to pace the pods here, one per kPodPeriod.
  wfsSpellCD = eng::Wait{kPodPeriod};
}

void AIDeath13::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  if (GunnerVelocityDmg* g = gunnerVelocity.get()) g->SetDmg(Scaled(thirdArcAtk, 0.6f));
}

void AIDeath13::BossIntroEnter() {
  Say(charID == kKakyoinCharacter ? kIntroKakyoin : kIntro);
  PlayIntro();
}

void AIDeath13::Victory() {
  PlayBossSE(kSeVictory);
  StartLine(kLineVictory);
  PlayVictory();
  // -1 matches no loop in Patrol and is ruled out in UpdateAction, so after a win the reaper stops
  // flying and dropping pods.
  currentState = -1;
}

void AIDeath13::Deathrattle() {
  EnemyDeathAnim2();
  RaiseVictory();
  // The helpers are objects of their own and would go on fighting after the reaper's death.
  if (AIDeath13Sickle* s = aiDeath13Sickle.get()) s->object().SetActive(false);
  if (AIDeath13Cloud* c = aiDeath13Cloud.get()) c->object().SetActive(false);
}

void AIDeath13::AutoDecision() {
  if (!DecAction) return;
  // One decision starts at most one phase. A fall from 85 % to 25 % health begins the first change
  // now and leaves the second to a later decision.
  if (NextPhase(0, 0.8f)) {
    Say(kPhase1);
    PlayMoveAttack();
    SetFloatState(0.5f);
  } else if (NextPhase(1, 0.3f)) {
    Say(kPhase2);
    AIDeath13Sickle* sickle = aiDeath13Sickle.get();
    AIDeath13Cloud* cloud = aiDeath13Cloud.get();
    if (cloud) {
      // The cloud is woken before it gets its order. Either helper may be missing, in which case
      // the other is handed null.
      cloud->Rebirth();
      cloud->MoveToCombo(sickle ? &sickle->object() : nullptr);
    }
    if (sickle) sickle->MoveToCombo(cloud ? &cloud->object() : nullptr);
    PlaySpell();
  }
  LookAtTarget(AlertTarget.get());
}

void AIDeath13::UpdateAction() {
  if (spellEnable && currentState != -1) DropPod();
  Patrol();
}

void AIDeath13::DropPod() {
  // The cooldown starts before the pool is asked, so an empty pool costs a turn instead of being
  // tried again at once.
  StartRoutine(SpellCD());
  SimpleObjectPooler* pool = gunnerPooler.get();
  eng::Object* pod = pool ? pool->GetPooledGameObject() : nullptr;
  go = pod;
  // Fire uses this point later, when the pod's clip calls and the reaper has already flown on.
  v2 = Position2D();
  if (!pod) return;
  pod->transform().SetPosition(v2);
  if (auto* g = pod->Get<AIDeath13Gun>()) g->SetDeath13(this);
  pod->SetActive(true);
}

void AIDeath13::Patrol() {
  // States other than 0 and 1 have no loop; in the last phase AnimSpellOutP and AnimSpellIn place
  // the reaper. moveStep carries over between loops, so at step 3 the goal changes from (5, 5) to
  // (5, 7).
  const std::array<eng::Vec2, 6>* loop = currentState == 0   ? &state0v2
                                         : currentState == 1 ? &state1v2
                                                             : nullptr;
  if (!loop) return;
  const eng::Vec2 to = (*loop)[static_cast<size_t>(moveStep)];
  LinearTowardsV2(to, 1.f);
  // The test for exactly 0 needs LinearTowardsV2 to end right on the point. After step 5 the
  // remainder leads back to 0.
  if (DistanceXY(to) == 0.f) moveStep = (moveStep + 1) % static_cast<int>(loop->size());
}

void AIDeath13::Fire() {
  // A pod still on the field when the reaper falls has nobody to shoot for.
  if (!IsAlive()) return;
  GunnerVelocityDmg* g = gunnerVelocity.get();
  eng::Object* player = AlertTarget.get();
  if (!g || !player) return;
  g->transform().SetPosition(v2);
  g->Fire(isFacingRight, &player->transform());
}

void AIDeath13::AnimMoveAttack() {
  AIDeath13Sickle* s = aiDeath13Sickle.get();
  if (!s) return;
  s->transform().SetPosition(Position2D());
  s->Rebirth();
  // Opens the gate in the sickle's AutoDecision, so it begins to hop from the reaper's position.
  s->SetStep();
}

void AIDeath13::AnimSpellOutP() {
  SetPosition2D(state2V2[0]);
}

void AIDeath13::AnimSpellIn() {
  // Gives an x from 4 to 21 and a y from 5 to 12.
  const float x = eng::Random::Range(state2V2[1].x, state2V2[2].x);
  const float y = eng::Random::Range(state2V2[1].y, state2V2[2].y);
  SetPosition2D({x, y});
  LookAtTarget(AlertTarget.get());
}

void AIDeath13::AnimInit(int i) {
  GunnerVelocity* g = gunnerBalloon.get();
  if (!g) return;
  struct Volley {
    int angle, count, spread;
  };
  static constexpr Volley kVolleys[] = {{0, 3, 15}, {30, 4, 50}, {60, 4, 15}, {60, 3, 20}};
  // An i of 1 sets angle 30, count 4 and spread 50. Any i outside 0 to 3 still fires, with the
  // values the gun already has.
  if (i >= 0 && i < 4) {
    const Volley& v = kVolleys[i];
    g->shootAngle = v.angle;
    g->raycastAccurate = v.count;
    g->angleDistance = v.spread;
  }
  g->Fire(false, nullptr);
}
