/*
 * Runs a boss that stays in place as a huge face, and the teeth through which it is hurt.
 * AutoDecision goes round four attacks, opening or closing the eye and mouth and showing a warning
 * as it starts each clip; the clip's events then fire the guns and put eye, mouth and eddy back.
 * UpdateAction moves no body, only the pupils. A tooth can be hit only while the face is awake,
 * and each broken tooth takes one point from the face's health, so the face dies through its
 * teeth.
 */
#include "bosses/story/ai_high_priestess1.h"

#include "core/artistic_gunner.h"
#include "core/damage_table.h"
#include "core/gunner_velocity.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"

namespace {
// Voices with their lines.
constexpr BossAI::VoiceLine kIntro{0, 85}, kFirstLoss{1, 86};

// Per point of the base attack.
constexpr DamageRow<AIHighPriestess1> kDamages[] = {
    {DamageOf<&AIHighPriestess1::attackGunner>, 1.5f},
    {DamageOf<&AIHighPriestess1::moveAttackGunner>, 0.5f},
    {DamageOf<&AIHighPriestess1::jumpAttackGunner>, 1.5f},
    {DamageOf<&AIHighPriestess1::jumpJumpGunner>, 1.5f},
};

// Drops the depth, which the callers that move things put back from the object's own z.
eng::Vec2 PlaneOf(const eng::Object& o) {
  const eng::Vec3 p = o.transform().position();
  return {p.x, p.y};
}

// Moves an object to (x, its own y).
void ShiftX(eng::Object& o, float x) {
  const eng::Vec3 p = o.transform().position();
  o.transform().SetPosition(eng::Vec3(x, p.y, p.z));
}
}  // namespace

AIHighPriestess1::AIHighPriestess1() {
  BindMethod("AnimAttackFire", &AIHighPriestess1::AnimAttackFire);
  BindMethod("AnimAttack1", &AIHighPriestess1::AnimAttack1);
  BindMethod("AnimMoveAttackShoot", &AIHighPriestess1::AnimMoveAttackShoot);
  BindMethod("AnimMoveAttack1", &AIHighPriestess1::AnimMoveAttack1);
  BindMethod("AnimJumpAttackShoot", &AIHighPriestess1::AnimJumpAttackShoot);
  BindMethod("AnimJumpAttack1", &AIHighPriestess1::AnimJumpAttack1);
  BindMethod("AnimJumpJumpFire", &AIHighPriestess1::AnimJumpJumpFire);
  BindMethod("AnimJumpJump1", &AIHighPriestess1::AnimJumpJump1);
}

void AIHighPriestess1::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  // Comes after ThirdUpgradeBasic so that this fixed value replaces the scaled one.
  SetMaxHp(kMaxHp);  // the same at every difficulty: it is worn down tooth by tooth
  EyeInit();
  DebuffImmunityUI();
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
}

// Works out the pupil goals and the two edges once from her position, which holds as long as the
// face does not move. Goals 0 to 2 belong to the left eye and 3 to 5 to the right, each ordered as
// looking left, ahead and right.
void AIHighPriestess1::EyeInit() {
  const eng::Vec2 p = Position2D();
  eyesV2 = {eng::Vec2(p.x - 3.f, p.y + 1.575f),   eng::Vec2(p.x - 2.5f, p.y + 1.5f),
            eng::Vec2(p.x - 1.75f, p.y + 1.575f), eng::Vec2(p.x + 1.75f, p.y + 1.575f),
            eng::Vec2(p.x + 2.5f, p.y + 1.5f),    eng::Vec2(p.x + 3.f, p.y + 1.575f)};
  edgeX = {p.x - kEdgeX, p.x + kEdgeX};
}

void AIHighPriestess1::Eye() {
  if (!AlertTarget) return;
  const float px = TargetPosition().x;
  // Starts from looking ahead, for a player between the edges. With the face at x 10 and the
  // player past the right edge, goals 2 and 5 send the pupils to 8.25 and 13.
  int left = 1, right = 4;
  if (px > edgeX[1]) {
    left = 2;
    right = 5;
  } else if (px <= edgeX[0]) {
    left = 0;
    right = 3;
  }
  const float step = kPupilSpeed * eng::Time::deltaTime();
  for (size_t i = 0; i < eyeTransforms.size(); ++i) {
    eng::Object* pupil = eyeTransforms[i].get();
    if (!pupil) continue;
    const eng::Vec2 goal = eyesV2[static_cast<size_t>(i == 0 ? left : right)];
    const eng::Vec2 at = PlaneOf(*pupil);
    const eng::Vec2 d = goal - at;
    const float dist = glm::length(d);
    // Within one step the pupil is set on the goal, which stops it from swinging past. It also
    // keeps the division away from a zero distance, since a pupil already there takes the first
    // branch.
    const eng::Vec2 next = dist <= step ? goal : at + d / dist * step;
    pupil->transform().SetPosition(eng::Vec3(next, pupil->transform().position().z));
  }
}

void AIHighPriestess1::BossIntroEnter() {
  Say(kIntro);
  PlayIntro();
  if (eng::Object* walls = MapColliderV.get()) walls->SetActive(true);
}

void AIHighPriestess1::Deathrattle() {
  // Death can cut the attack clip short before AnimAttack1 switches the eddy off, so it is done
  // here as well.
  if (eng::Object* e = eddy.get()) e->SetActive(false);
  Trigger(eye.get(), "Death");
  Trigger(mouth.get(), "Death");
  RaiseVictory();
}

void AIHighPriestess1::Trigger(eng::Animator* a, const char* name) {
  // Takes a null animator, so callers may pass an unset eye or mouth straight from its reference.
  if (a) a->SetTrigger(name);
}

void AIHighPriestess1::Warning(const eng::Object* at) const {
  if (!at) return;
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kWarningFor, PlaneOf(*at));
}

// The round is ground shot, eye shut, aimed shot, eddy, under the clip names jumpAttack,
// moveAttack, jumpJump and attack. Whatever a case opens, closes or switches on is undone by the
// event method ending in 1 for the same clip, so a new attack needs both halves.
void AIHighPriestess1::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0) {
    currentState = 1;
    Trigger(eye.get(), "Open");
  }
  // Said once, as the state then moves on. With a maximum below 100, a single lost point is
  // already enough: 49 of 50 is 0.98.
  if (currentState == 1 && HpLessThan(0.99f)) {
    currentState = 2;
    Say(kFirstLoss);
  }
  switch (actionSelect) {
    case 1:
      actionSelect = 3;
      Trigger(mouth.get(), "Open");
      Warning(jumpJumpArtP.get());
      PlayJumpJump();
      break;
    case 2:
      actionSelect = 1;
      CameraShake(5.f, 0.2f);
      // The only attack that shuts the eye rather than opening the mouth; AnimMoveAttack1 opens it
      // again.
      Trigger(eye.get(), "Close");
      PlayMoveAttack();
      break;
    case 3:
      actionSelect = 0;
      Trigger(mouth.get(), "Open");
      if (eng::Object* e = eddy.get()) e->SetActive(true);
      Warning(attackArtP.get());
      PlayAttack();
      break;
    default:
      actionSelect = 2;
      Trigger(mouth.get(), "Open");
      Warning(jumpAttackArtP.get());
      PlayJumpAttack();
      break;
  }
}

void AIHighPriestess1::UpdateAction() {
  Eye();
}

void AIHighPriestess1::AnimAttackFire() {
  GunnerVelocityDmg* g = attackGunner.get();
  if (!g) return;
  const int dx = eng::Random::Range(-2, 2);  // -2 to 1
  // Each shot is placed afresh around the face's own x, so the scatter does not add up from shot
  // to shot.
  ShiftX(g->object(), Position2D().x + static_cast<float>(dx));
  g->Fire(true, nullptr);
}

void AIHighPriestess1::AnimAttack1() {
  Trigger(mouth.get(), "Close");
  if (eng::Object* e = eddy.get()) e->SetActive(false);
}

// The row is shifted before its points are read, once for the whole volley. One gun then visits
// each point in turn and fires there, passing over empty ones.
void AIHighPriestess1::AnimMoveAttackShoot() {
  if (eng::Object* row = moveAttackShootPoint.get()) {
    const int dx = eng::Random::Range(-2, 3);  // -2 to 2
    ShiftX(*row, Position2D().x + static_cast<float>(dx));
  }
  GunnerVelocityDmg* g = moveAttackGunner.get();
  if (!g) return;
  for (const eng::Ref<eng::Object>& point : moveAttackPoints) {
    const eng::Object* p = point.get();
    if (!p) continue;
    g->transform().SetPosition(p->transform().position());
    g->Fire(true, nullptr);
  }
}

void AIHighPriestess1::AnimMoveAttack1() {
  Trigger(eye.get(), "Open");
}

void AIHighPriestess1::AnimJumpAttackShoot() {
  if (GunnerVelocityDmg* g = jumpAttackGunner.get()) g->Fire(true, nullptr);
}

void AIHighPriestess1::AnimJumpAttack1() {
  Trigger(mouth.get(), "Close");
}

void AIHighPriestess1::AnimJumpJumpFire() {
  eng::Object* target = AlertTarget.get();
  // The one gun of the face that is given a target; without one it still fires, with null.
  if (GunnerVelocityDmg* g = jumpJumpGunner.get()) g->Fire(true, target ? &target->transform() : nullptr);
}

void AIHighPriestess1::AnimJumpJump1() {
  Trigger(mouth.get(), "Close");
}

// ---- the teeth ----

void AIHighPriestess1Tooth::OnStart() {
  AI::OnStart();
  sleep = false;  // nothing to wake: it only waits to be broken
  // Finds the face by name when it is not linked already. A tooth left without a face cannot be
  // hurt, as Damageable shows.
  if (!HighPriestess && !faceName.empty())
    if (eng::Object* o = eng::FindByName(faceName)) HighPriestess = o->Get<AI>();
}

void AIHighPriestess1Tooth::Upgrade() {
  ThirdUpgradeBasic(kHpMult);
  DebuffImmunity(true);
}

bool AIHighPriestess1Tooth::Damageable(eng::Vec2, int) {
  // The face's sleep flag guards the teeth, so hits before the fight has begun cannot wear the
  // boss down early.
  const AI* face = HighPriestess.get();
  return face && !face->sleep;
}

void AIHighPriestess1Tooth::GetDamageAnim() {
  // Hands the animator the share of health left, so 3 of 4 gives 0.75. The casts avoid
  // whole-number division, and the test avoids dividing by zero before a maximum is set.
  if (MaximumHP > 0) SetFloatState(static_cast<float>(CurrentHP) / static_cast<float>(MaximumHP));
}

// Passes on exactly one point however hard the last blow was, so the face's health counts broken
// teeth.
void AIHighPriestess1Tooth::Deathrattle() {
  if (AI* face = HighPriestess.get())
    face->GetDamage({0.f, 0.f}, 1, FloatNumberType::NormalDamage, DamageSfxType::None, false);
}
