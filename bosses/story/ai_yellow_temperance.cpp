/*
 * Runs the fight as short movement legs joined by animation clips. AutoDecision picks a move and
 * starts a clip, a leg or both; UpdateAction advances the current leg until it arrives, then
 * starts the next leg or a closing clip. The bound Anim methods fire the guns and raise the
 * shield. Landing drops report through the static onBomb event, which the boss hears only while
 * enabled and answers with a puddle from one of two pools.
 */
#include "bosses/story/ai_yellow_temperance.h"

#include <cmath>

#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/random.h"

namespace {
constexpr int kSeIntro = 0, kSeDeath = 1, kSeSpell = 3;
constexpr BossAI::VoiceLine kIntroFirst{2, 42};
constexpr int kLineSpell = 40;
constexpr int kFirstCharacter = 0;

// Upgrade applies these factors to thirdArcAtk. The last row fills a plain number, because puddles
// come from a pool and OnBomb writes the damage in later.
constexpr DamageRow<AIYellowTemperance> kDamages[] = {
    {DamageOf<&AIYellowTemperance::gunnerAttack>, 1.f},
    {HardDamageOf<&AIYellowTemperance::moveAttackDamager>, 2.f},
    {DamageOf<&AIYellowTemperance::gunnerJumpAttack>, 1.f},
    {DamageOf<&AIYellowTemperance::gunnerSpell>, 1.f},
    {NumberIn<&AIYellowTemperance::liquidDmg>, 1.f},
};
}  // namespace

// ---- the liquid ----

void YellowTemperanceLiquid::DetectedGroundThen() {
  if (!onBomb.Empty()) onBomb.Raise(contactPoint, type);
  object().SetActive(false);
}

// ---- the shield ----

void YellowTemperanceShield::Active(int maxVal) {
  SetValueUpdateValue(maxVal);
  isShieldEnabled = true;
}

// Looks for the boss on the shield's own object, so both components must share one object for the
// break to interrupt him.
void YellowTemperanceShield::OnBroken() {
  if (auto* boss = object().Get<AIYellowTemperance>()) boss->PlayIdle();
}

// ---- the boss ----

AIYellowTemperance::AIYellowTemperance() {
  BindMethod("AnimAttack", &AIYellowTemperance::AnimAttack);
  BindMethod("AnimJumpAttack", &AIYellowTemperance::AnimJumpAttack);
  BindMethod("AnimSpellEnter", &AIYellowTemperance::AnimSpellEnter);
  BindMethod("AnimSpell", &AIYellowTemperance::AnimSpell);
  BindMethod("SpellExit", &AIYellowTemperance::SpellExit);
}

void AIYellowTemperance::OnEnable() {
  BossAI::OnEnable();
  // Only one token is kept: a second Join would lose the first, and each drop would then be
  // answered twice.
  if (!listening_) {
    bombToken_ = YellowTemperanceLiquid::onBomb.Join(this, [this](eng::Vec2 p, int t) { OnBomb(p, t); });
    listening_ = true;
  }
}

void AIYellowTemperance::OnDisable() {
  // The handler captures this, so it has to leave before the boss goes away.
  if (listening_) {
    YellowTemperanceLiquid::onBomb.Leave(bombToken_);
    listening_ = false;
  }
  BossAI::OnDisable();
}

void AIYellowTemperance::Upgrade() {
  SetUpBossBar(kBossNameId);
  ShieldInit(yellowTemperanceShield.get(), false);
  GetCharID();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIYellowTemperance::BossIntroEnter() {
  if (charID == kFirstCharacter)
    Say(kIntroFirst);
  else
    PlayBossSE(kSeIntro);
  PlayIdle();
}

void AIYellowTemperance::Deathrattle() {
  RaiseVictory();
  PlayBossSE(kSeDeath);
  // He may die in mid-air, up at y 10 during the pass, so his height is reset while x stays.
  eng::Vec2 p = Position2D();
  SetPosition2D({p.x, initPosition.y});
}

void AIYellowTemperance::AutoDecision() {
  if (!DecAction) return;
  if (NextPhase(0, 0.5f)) {
    PlayBossSE(kSeSpell);
    StartLine(kLineSpell);
    actionSelect = 4;
    SetFloatState(1.f);
    LookAtTarget(AlertTarget.get());
    PlaySpell();
    return;
  }
  if (SpellTurn(1)) {
    actionSelect = 2;
    PlayJump();
    MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dy = 15.f});
    return;
  }
  // Hop and rush alternate. After the spell (4) or the pass (2) the value is not 0, so the hop
  // comes next.
  actionSelect = actionSelect == 0 ? 1 : 0;
  if (actionSelect == 0) {
    PlayJump();
    // Up by 6 here and down by 6 in StepAttack, so the hop ends at the height it began.
    MoveLeg(Action::attack, 0, {.lookAt = Target::alertTarget, .dx = 3.f, .dy = 6.f});
  } else if (DistanceAbsX(TargetPosition()) < 3.f) {
    LookAtTarget(AlertTarget.get());
    PlayMoveAttack();
  } else {
    PlayMove();
    MoveLeg(Action::moveAttack, 0, {.lookAt = Target::alertTarget, .fromX = Target::alertTarget});
  }
}

void AIYellowTemperance::UpdateAction() {
  switch (currentAction) {
    case Action::attack:
      StepAttack();
      break;
    case Action::moveAttack:
      // The action is cleared on arrival, or the next update would dash again and restart the
      // clip.
      if (DashTowardsPlayer(-1, 1.f)) {
        currentAction = Action::none;
        PlayMoveAttack();
      }
      break;
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    default:
      break;
  }
}

void AIYellowTemperance::StepAttack() {
  if (!JumpTowardsV2(actionPoint, 1.f)) return;
  if (actionStep == 0) {
    PlayAttack();
    MoveLeg(Action::attack, 1, {.dx = 3.f, .dy = -6.f});
  } else {
    currentAction = Action::none;
    PlayGround();
  }
}

void AIYellowTemperance::StepJumpAttack() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      // The leap is over: he is moved to (-2, 10), crosses 29 units to (27, 10), then comes back
      // and down to (23, 4).
      currentAction = Action::none;
      SetPosition2D(jumpAttackTransform[0]);
      PlayJumpAttack();
      HeadFor(jumpAttackTransform[1], 1, Action::jumpAttack);
      break;
    case 1:
      if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
      PlayJump();
      HeadFor(jumpAttackTransform[2], 2, Action::jumpAttack);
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

void AIYellowTemperance::OnBomb(eng::Vec2 v2, int type) {
  SimpleObjectPooler* pool = (type == 0 ? poolerJumpAttack : poolerSpell).get();
  eng::Object* puddle = pool ? pool->GetPooledGameObject() : nullptr;
  bombGo = puddle;
  if (!puddle) return;
  // A spell puddle keeps its own damage. Damage and position are set before SetActive, so a reused
  // puddle does not show up at its old place with old values.
  if (type == 0)
    if (auto* d = puddle->Get<Damager>()) d->damage = liquidDmg;
  puddle->transform().SetPosition(eng::Vec3(v2, 0.f));
  puddle->SetActive(true);
}

int AIYellowTemperance::SpellAngle(float dx) {
  // The bounds are strict: 3.9 falls in the 80 to 90 band, exactly 4 in the 70 to 80 band.
  if (dx < 4.f) return eng::Random::Range(80, 90);
  if (dx < 7.f) return eng::Random::Range(70, 80);
  if (dx < 10.f) return eng::Random::Range(50, 70);
  return eng::Random::Range(40, 50);
}

void AIYellowTemperance::AnimAttack() {
  if (auto* g = gunnerAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIYellowTemperance::AnimJumpAttack() {
  if (auto* g = gunnerJumpAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIYellowTemperance::AnimSpellEnter() {
  // The share is of maximum health, not of what is left: 1234 gives 246.8, rounded to 247.
  if (UnitShield* s = _currentShield.get())
    s->Active(eng::RoundToInt(static_cast<float>(MaximumHP) * kShieldShare));
}

void AIYellowTemperance::AnimSpell() {
  GunnerVelocityDmg* g = gunnerSpell.get();
  if (!g) return;
  const eng::Vec2 player = TargetPosition();
  g->shootAngle = SpellAngle(DistanceAbsX(player));
  // The side is worked out afresh, since the player may have crossed over during the clip; an
  // equal x fires left.
  g->Fire(player.x > Position2D().x, nullptr);
}
