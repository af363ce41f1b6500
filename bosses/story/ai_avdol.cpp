/*
 * Fights in two layers: AutoDecision picks a move whenever DecAction allows one, and UpdateAction
 * carries its legs forward, with currentAction naming the move and actionStep the leg. The Anim
 * methods, bound by name in the constructor, fire the shots and start the legs of the spell.
 * During a spell control passes back and forth: StepSpell flies him to a point and starts a clip,
 * and AnimSpellEnd sends him off again until the third volley is done. Upgrade must have run
 * before a fight, since it sets damages, speed and the spell's cooldown.
 */
#include "bosses/story/ai_avdol.h"

#include "bosses/story/fire_red_hot.h"
#include "core/bullet.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/log.h"
#include "shell/stage/level_manager.h"

namespace {
constexpr float kArenaMiddleX = 12.5f;
constexpr int kJosCharacter = 7;
// Voices with their lines.
constexpr BossAI::VoiceLine kIntro{0, 16}, kDeath{1, 17}, kIntroJos{2, 19};
constexpr int kSeVictory = 3;
// Shout indices.
constexpr int kActAttack = 0, kActMoveAttack = 1, kActJumpJump = 2, kActSpell = 3, kActVolley = 4,
              kActSlam = 5;

// The eruption takes its damage through Init together with a second value, so it needs a function
// of its own in the table instead of a DamageOf row.
void EruptionDamage(AIAvdol& a, int damage) {
  if (FireRedHot* f = a.fireRedHot.get()) f->Init(damage, 0.5f);
}

// Per point of the base attack.
constexpr DamageRow<AIAvdol> kDamages[] = {
    {DamageOf<&AIAvdol::gunnerFireBall>, 0.8f},   {DamageOf<&AIAvdol::moveAttackDamager>, 1.6f},
    {DamageOf<&AIAvdol::jumpAttackDamager>, 2.f}, {NumberIn<&AIAvdol::jumpJumpDmg>, 1.5f},
    {DamageOf<&AIAvdol::gunnerFireAnkh>, 2.f},    {EruptionDamage, 2.5f},
};
}  // namespace

AIAvdol::AIAvdol() {
  // StepSpell and the Anim methods pick these by index, so the order matters: 0 and 1 are the low
  // side points, 2 the middle height each round passes through, 3 and 4 the high side points, 5
  // the top of the middle and 6 the spot where the slam lands.
  spellV2 = {eng::Vec2(2.5f, 4.f),   eng::Vec2(22.5f, 4.f),  eng::Vec2(12.5f, 10.f), eng::Vec2(2.5f, 17.f),
             eng::Vec2(22.5f, 17.f), eng::Vec2(12.5f, 17.f), eng::Vec2(12.5f, 4.f)};
  BindMethod("AnimAttack", &AIAvdol::AnimAttack);
  BindMethod("AnimSpell", &AIAvdol::AnimSpell);
  BindMethod("AnimSpellAttack", &AIAvdol::AnimSpellAttack);
  BindMethod("AnimSpellEnd", &AIAvdol::AnimSpellEnd);
  BindMethod("AnimSpellFire", &AIAvdol::AnimSpellFire);
}

void AIAvdol::Upgrade() {
  SetUpBossBar(kBossNameId);
  GetCharID();
  // charID has to be read before this test; BossIntroEnter uses it again to choose the opening
  // line.
  if (charID == kJosCharacter)
    if (eng::Object* j = josGO.get()) j->SetActive(false);
  Iam3rdUnit();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  // The factors multiply thirdArcAtk, so this follows ThirdUpgradeBasic. With an attack of 10 the
  // fireball row comes to 8 and the eruption to 25.
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIAvdol::BossIntroEnter() {
  Say(charID == kJosCharacter ? kIntroJos : kIntro);
  PlayIntro();
}

void AIAvdol::Victory() {
  StrikeVictoryPose(kSeVictory, -1, true);
}

void AIAvdol::Deathrattle() {
  RaiseVictory();
  Say(kDeath);
  KnockbackLookAtMe(nullptr);
}

void AIAvdol::AutoDecision() {
  if (!DecAction) return;
  // The result is not needed, as the change of phase has no show of its own here. It is asked
  // before SpellTurn so that this same decision can already turn into a spell.
  NextPhase(0, 0.5f);
  if (SpellTurn(1)) {
    // 4 has no case below, so the decision after a spell takes the default branch and the rotation
    // restarts with the fireball.
    actionSelect = 4;
    PlayBossAction(kActSpell);
    PlaySpell();
    return;
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayBossAction(kActMoveAttack);
      LookAtTarget(AlertTarget.get());
      PlayMoveAttack();
      break;
    case 1:
      // The flag flips on each pass, so the leaps alternate. Both 2 and 3 lead to the default
      // branch, which gives fireball, rush, dive, fireball, rush, candle.
      if (JRorJJ) {
        actionSelect = 2;
        PlayJump();
        MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dx = 2.f, .dy = 4.f});
      } else {
        actionSelect = 3;
        PlayJump();
        MoveLeg(Action::jumpJump, 0, {.lookAt = Target::alertTarget, .dx = -1.f, .dy = 3.f});
      }
      JRorJJ = !JRorJJ;
      break;
    default:
      actionSelect = 0;
      PlayBossAction(kActAttack);
      LookAtTarget(AlertTarget.get());
      PlayAttack();
      break;
  }
}

void AIAvdol::UpdateAction() {
  switch (currentAction) {
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    case Action::jumpJump:
      StepJumpJump();
      break;
    case Action::spell:
      StepSpell();
      break;
    default:
      break;
  }
}

void AIAvdol::StepJumpAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayJumpAttack();
    eng::Vec2 player = TargetPosition();
    // The dive takes its x from the player only when he is in front and at least 3 units off. A
    // player 2 units away, or behind, gets the fixed dx of 5 instead.
    if (IsFacingV2(player) && DistanceAbsX(player) >= 3.f)
      MoveLeg(Action::jumpAttack, 1, {.fromX = Target::alertTarget, .dy = -4.f});
    else
      MoveLeg(Action::jumpAttack, 1, {.dx = 5.f, .dy = -4.f});
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
    currentAction = Action::none;
    PlayGround();
  }
}

void AIAvdol::StepJumpJump() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayBossAction(kActJumpJump);
    PlayJumpJump();
    if (SimpleObjectPooler* pool = fireCandlePooler.get())
      if (eng::Object* candle = pool->GetPooledGameObject()) {
        candle->transform().SetPosition(eng::Vec3(Position2D(), 0.f));
        if (auto* b = candle->Get<BulletLinearTowards>()) b->Init(2, AlertTarget.get(), jumpJumpDmg);
        candle->SetActive(true);
      }
    MoveLeg(Action::jumpJump, 1, {.dx = -1.f, .dy = -3.f});
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayGround();
  }
}

// Steps 0 to 2 make up one volley round and steps 3 and 4 the slam. Step 2 and step 4 clear
// currentAction, so he holds still until a clip calls back; AnimSpellEnd then enters again at 0 or
// 3.
void AIAvdol::StepSpell() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 2.f)) return;
      HeadFor(moveToLeft ? spellV2[0] : spellV2[1], 1, Action::spell);
      break;
    case 1:
      if (JumpTowardsV2(actionPoint, 2.f)) actionStep = 2;
      break;
    case 2:
      currentAction = Action::none;
      // He stands at a side point by now, so turning to the middle sends the ankhs into the arena.
      LookAtVector2(spellV2[2]);
      PlaySpell_1();
      break;
    case 3:
      if (!JumpTowardsV2(actionPoint, 2.f)) return;
      SetPosition2D(spellV2[5]);
      PlayFall();
      HeadFor(spellV2[6], 4, Action::spell);
      break;
    case 4:
      if (!JumpTowardsV2(actionPoint, 3.f)) return;
      currentAction = Action::none;
      PlayActionSE(kActSlam);
      PlaySlam();
      break;
    default:
      break;
  }
}

void AIAvdol::AnimAttack() {
  if (auto* g = gunnerFireBall.get()) g->Fire(isFacingRight, nullptr);
}

void AIAvdol::AnimSpell() {
  spellTimes = 0;
  // The side is chosen from where he stands before rising: at x = 20 the difference is 7.5, so he
  // goes to the left point at 2.5. The next round starts there and sends him right. Exactly 12.5
  // counts as left of the middle.
  moveToLeft = Position2D().x - kArenaMiddleX > 0.f;
  PlayJump();
  HeadFor(spellV2[2], 0, Action::spell);
}

void AIAvdol::AnimSpellAttack() {
  PlayBossAction(kActVolley);
  if (auto* g = gunnerFireAnkh.get()) g->Fire(isFacingRight, nullptr);
}

void AIAvdol::AnimSpellEnd() {
  ++spellTimes;
  PlayJump();
  if (spellTimes < 3) {
    moveToLeft = Position2D().x - kArenaMiddleX > 0.f;
    HeadFor(spellV2[2], 0, Action::spell);
  } else {
    // moveToLeft is not worked out again here. It still names the side of the last volley, so he
    // rises straight above it, from (2.5, 4) to (2.5, 17).
    HeadFor(moveToLeft ? spellV2[3] : spellV2[4], 3, Action::spell);
  }
}

void AIAvdol::AnimSpellFire() {
  if (auto* f = fireRedHot.get()) {
    eng::Vec2 p = Position2D();
    f->Fire({p.x, p.y - 1.f}, 0, 7);
  }
}
