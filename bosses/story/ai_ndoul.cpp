/*
 * Fights without moving the boss: AutoDecision sets spawners down around the player's x and at the
 * boss's own height, then fires them at once or leaves that to a clip event. The distance to the
 * player, not health, decides both the change of phase and the close blast. The sand platforms at
 * the end share nothing with him; they follow the player's contacts and the time-stop event.
 */
#include "bosses/story/ai_ndoul.h"

#include <cmath>

#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "shell/stage/time_scale.h"

namespace {
// Voices with their lines.
constexpr BossAI::VoiceLine kIntro{0, 120}, kDeath{1, 121};
// Shout indices.
constexpr int kActAttack = 0, kActMoveAttack = 1, kActJumpAttack = 2, kActSpell = 3;
constexpr float kSpoutDepth = 2.f;  // the spouts start under the sand
// The freezing volley: the hit is on for 5 s and halves the player's speed.
constexpr float kNovaFor = 5.f, kNovaMult = 0.5f;

// Volley and blast take their damage through an Init call with further arguments, so they have
// functions in the table instead of plain members.
void VolleyDamage(AINDoul& a, int damage) {
  if (GunnerVelocityNova* g = a.gunnerJumpAttack.get()) g->Init(damage, a.novaExecutor.get());
}
void BlastDamage(AINDoul& a, int damage) {
  if (DamagerTriggerKnockback* d = a.spellDamager.get()) d->InitKnockback0(&a, damage);
}

// Per point of the base attack.
constexpr DamageRow<AINDoul> kDamages[] = {
    {DamageOf<&AINDoul::gunnerAttack>, 1.f},
    {DamageOf<&AINDoul::gunnerMoveAttack>, 0.5f},
    {VolleyDamage, 1.f},
    {BlastDamage, 2.5f},
};
}  // namespace

AINDoul::AINDoul() {
  BindMethod("AnimMoveAttackFire", &AINDoul::AnimMoveAttackFire);
  BindMethod("AnimJumpAttack", &AINDoul::AnimJumpAttack);
}

void AINDoul::Upgrade() {
  SetUpBossBar(kBossNameId);
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  if (NovaExecutor* n = novaExecutor.get()) n->Init(true, kNovaFor, kNovaMult);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AINDoul::BossIntroEnter() {
  Say(kIntro);
  PlayIntro();
}

void AINDoul::Deathrattle() {
  RaiseVictory();
  Say(kDeath);
}

bool AINDoul::PlayerX(float& x) const {
  if (!AlertTarget) return false;
  x = TargetPosition().x;
  return true;
}

// A spawner can be used twice in one decision, because it is moved right before each shot.
void AINDoul::FireFrom(GunnerVelocity* gunner, float x, float y, bool toRight) {
  if (!gunner) return;
  gunner->transform().SetPosition(eng::Vec3(x, y, 0.f));
  gunner->Fire(toRight, nullptr);
}

void AINDoul::AutoDecision() {
  if (!DecAction) return;
  float px = 0.f;
  const bool seen = PlayerX(px);
  // Without a player the gap is huge, so neither the second phase nor the blast can be set off.
  const float gap = seen ? std::fabs(px - Position2D().x) : 1e9f;
  // One way only: walking out beyond 70 again does not bring the first phase back.
  if (currentState == 0 && gap < kNearX) currentState = 1;
  if (gap < kBlastX && spellEnable) {
    StartRoutine(SpellCD());
    // Skips to the default branch next time, so the level shot follows a blast and the round
    // restarts.
    actionSelect = 4;
    PlayBossAction(kActSpell);
    PlaySpell();
    return;
  }
  const float y = Position2D().y;
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayBossAction(kActMoveAttack);
      PlayMoveAttack();
      // Set down now; the spouts burst out on the clip's cue.
      if (GunnerVelocityDmg* g = gunnerMoveAttack.get(); g && seen)
        g->transform().SetPosition(eng::Vec3(px + kShotX, y - kSpoutDepth, 0.f));
      break;
    case 1:
      actionSelect = 2;
      // Counted from zero for each clip, since AnimJumpAttack tells the sides apart by this number
      // and a clip cut short would leave it midway.
      jumpAttackTimes = 0;
      PlayBossAction(kActJumpAttack);
      PlayJumpAttack();
      break;
    default:
      actionSelect = 0;
      PlayBossAction(kActAttack);
      PlayAttack();
      if (!seen) break;
      FireFrom(gunnerAttack.get(), px + kShotX, y, false);
      // Both shots close in on him: with the player at 50, one starts at 63 going left and the
      // other at 37 going right.
      if (currentState == 1) FireFrom(gunnerAttack.get(), px - kShotX, y, true);
      break;
  }
}

void AINDoul::AnimMoveAttackFire() {
  if (GunnerVelocityDmg* g = gunnerMoveAttack.get()) g->Fire(false, nullptr);
}

void AINDoul::AnimJumpAttack() {
  // Even cues come from ahead of the player; odd ones from behind, in the second phase only.
  float px = 0.f;
  if (PlayerX(px)) {
    const float y = Position2D().y;
    if (jumpAttackTimes == 0 || jumpAttackTimes == 2)
      FireFrom(gunnerJumpAttack.get(), px + kVolleyX, y, false);
    else if (currentState == 1)
      FireFrom(gunnerJumpAttack.get(), px - kVolleyX, y, true);
  }
  // Counted even when no player is found or the cue stays silent, so the number keeps matching the
  // clip's cues.
  ++jumpAttackTimes;
}

// ---- the drifting sand ----

void Sand::OnStart() {
  const eng::Vec3 p = transform().position();
  edgePoint[0] = eng::Vec2(p.x, p.y);
  // Fixed once, from where the platform stands at the start: at (40, 2) with the default drift the
  // far point is (46, 2).
  edgePoint[1] = edgePoint[0] + drift;
}

void Sand::OnEnable() {
  if (listening_) return;
  theWorldToken_ = TimeScale::unitTheWorld.Join(this, [this](bool b) { OnTheWorld(b); });
  listening_ = true;
}

void Sand::OnDisable() {
  if (!listening_) return;
  TimeScale::unitTheWorld.Leave(theWorldToken_);
  listening_ = false;
}

void Sand::OnContactEnter(const eng::Contact& c) {
  if (!c.otherBody || !c.otherBody->object().CompareTag("Player")) return;
  // With two colliders touching, the count is 2; when one leaves it is 1 and the player still
  // counts as standing here.
  ++contacts_;
  colPlayer = true;
}

void Sand::OnContactExit(const eng::Contact& c) {
  if (!c.otherBody || !c.otherBody->object().CompareTag("Player")) return;
  if (contacts_ > 0) --contacts_;
  colPlayer = contacts_ > 0;
}

void Sand::Update() {
  float speed = moveSpeed;
  eng::Vec2 goal = edgePoint[1];
  if (colPlayer) {
    if (playerTheWorld) return;
  } else {
    goal = edgePoint[0];
    speed *= 3.f;  // back home, whatever the time does
  }
  const eng::Vec3 p3 = transform().position();
  const eng::Vec2 p(p3.x, p3.y);
  const eng::Vec2 d = goal - p;
  const float dist2 = d.x * d.x + d.y * d.y;
  // Already there; this also keeps the division by dist below away from zero.
  if (dist2 < 1e-10f) return;
  const float step = speed * eng::Time::deltaTime();
  const float dist = std::sqrt(dist2);
  // The last step lands exactly on the goal instead of passing it and swinging back. With the
  // default values, the 6 units out take 4 s and the way back about 1.3 s.
  const eng::Vec2 next = dist <= step ? goal : p + d / dist * step;
  transform().SetPosition(eng::Vec3(next, 0.f));
}
