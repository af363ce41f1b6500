/*
 * Runs a boss whose moves pass through three hands. AutoDecision picks the next move from the last
 * one (actionSelect) and the phase (currentState), then starts a clip, a leg or both. UpdateAction
 * steps the current leg until it arrives, which starts the next leg or clip. Animation events,
 * bound by name in the constructor, fire shots, teleport the boss and set the first leg of the
 * backward hop.
 */
#include "bosses/story/ai_anubis.h"

#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/level_manager.h"

namespace {
constexpr int kSwordsmanCharacter = 2;  // the intro greets him with its own line
constexpr float kGroundY = 4.f;
constexpr float kSideStep = 0.5f;  // the reappearance lands this far beside the player
// Voices with their lines.
constexpr BossAI::VoiceLine kIntro{0, 45}, kIntroSwordsman{1, 49}, kPhase{3, 47}, kDeath{5, 549};
constexpr int kSeMoveAttack = 2, kSeSpellLanding = 4;

// These two dampers of the table need their own functions because each sets a knockback kind along
// with its damage; an unset reference is skipped.
void MoveAttackDamage(AIAnubis& a, int damage) {
  if (DamagerTriggerKnockback* d = a.moveAttackDamager.get()) d->InitKnockback2(&a, damage);
}
void JumpJumpDamage(AIAnubis& a, int damage) {
  if (DamagerTriggerKnockback* d = a.jumpJumpDamager.get()) d->InitKnockback1(&a, damage);
}

// Per point of the base attack.
constexpr DamageRow<AIAnubis> kDamages[] = {
    {DamageOf<&AIAnubis::attackDamager>, 2.f},     {MoveAttackDamage, 2.f},
    {DamageOf<&AIAnubis::jumpAttackDamager>, 2.f}, {DamageOf<&AIAnubis::gunnerJumpAttack>, 2.f},
    {DamageOf<&AIAnubis::gunnerJumpJump>, 2.f},    {JumpJumpDamage, 2.f},
    {DamageOf<&AIAnubis::spellDamager>, 3.f},
};
}  // namespace

AIAnubis::AIAnubis() {
  spellEffectV2 = {eng::Vec2(-6.f, -2.f), eng::Vec2(-2.f, -2.f), eng::Vec2(2.f, -2.f), eng::Vec2(6.f, -2.f)};
  // The strings are the names clips call, so renaming one here without changing the clip events
  // cuts the link.
  BindMethod("AnimAttack", &AIAnubis::AnimAttack);
  BindMethod("AnimAttackFire", &AIAnubis::AnimAttackFire);
  BindMethod("AnimMoveAttackOut", &AIAnubis::AnimMoveAttackOut);
  BindMethod("AnimMoveAttackIn", &AIAnubis::AnimMoveAttackIn);
  BindMethod("AnimMoveAttackAudio", &AIAnubis::AnimMoveAttackAudio);
  BindMethod("AnimJumpJumpFire", &AIAnubis::AnimJumpJumpFire);
  BindMethod("AnimJumpJumpDash", &AIAnubis::AnimJumpJumpDash);
}

void AIAnubis::Upgrade() {
  SetUpBossBar(kBossNameId);
  GetCharID();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIAnubis::BossIntroEnter() {
  Say(charID == kSwordsmanCharacter ? kIntroSwordsman : kIntro);
  PlayIntro();
}

void AIAnubis::Deathrattle() {
  RaiseVictory();
  Say(kDeath);
  // Only y is reset, so a death in mid-hop or high up in the spell still ends on the ground line,
  // at the same x.
  const eng::Vec2 p = Position2D();
  SetPosition2D({p.x, initPosition.y});
}

void AIAnubis::PlaySwing() {
  if (currentState == 1)
    PlayAttack_1();
  else
    PlayAttack();
}

void AIAnubis::AutoDecision() {
  if (!DecAction) return;
  if (NextPhase(0, 0.5f)) {
    // The phase change takes this decision; the idle's next round picks the action.
    Say(kPhase);
    // No case matches -1, so the next decision falls to the default swing unless the spell's turn
    // comes first.
    actionSelect = -1;
    return;
  }
  // Tested before the cycle, so the spell can cut in after any move. Its 4 has no case either, and
  // the cycle starts over with the swing.
  if (SpellTurn(1)) {
    actionSelect = 4;
    PlayJump();
    MoveLeg(Action::spell, 0, {.dy = kRiseHeight});
    return;
  }
  // Below half health the order is 0, 1, 2, 3 and back to 0; before that, 2 leads straight to 0.
  // No leg is set here, since the clip's AnimJumpJumpDash event does that.
  if (currentState == 1 && actionSelect == 2) {
    actionSelect = 3;
    LookAtTarget(AlertTarget.get());
    PlayJumpJump();
    return;
  }
  const eng::Vec2 player = TargetPosition();
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayMoveAttack();
      break;
    case 1:
      actionSelect = 2;
      // At 8 apart he first dashes to 4 short of the player (step 2); at exactly 5 or less he hops
      // at once (step 0).
      if (DistanceAbsX(player) > 5.f) {
        PlayMove();
        MoveLeg(Action::jumpAttack, 2,
                {.lookAt = Target::alertTarget, .fromX = Target::alertTarget, .dx = -4.f});
      } else {
        PlayJump();
        MoveLeg(Action::jumpAttack, 0, {.lookAt = Target::alertTarget, .dy = 2.f});
      }
      break;
    default:
      actionSelect = 0;
      // AnimAttack counts swings from here; without the reset, later attacks would never get a
      // second swing.
      atkTimes = 0;
      if (DistanceAbsX(player) > kSecondSwingReach) {
        PlayMove();
        MoveLeg(Action::attack, 0, {.lookAt = Target::alertTarget, .fromX = Target::alertTarget});
      } else {
        LookAtTarget(AlertTarget.get());
        PlaySwing();
      }
      break;
  }
}

void AIAnubis::UpdateAction() {
  switch (currentAction) {
    case Action::attack:
      StepAttack();
      break;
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

void AIAnubis::StepAttack() {
  if (actionStep != 0 || !DashTowardsPlayer(-1, 1.f)) return;
  // The action is cleared before the clip starts, so the finished leg is not stepped again on the
  // next frame.
  currentAction = Action::none;
  PlaySwing();
}

void AIAnubis::StepJumpAttack() {
  StepHopDive();
}

void AIAnubis::StepJumpJump() {
  // The event's first leg goes 2 back and 1 up, step 0 adds 2 back and 1 down, and step 1 dashes
  // 22 forward. Facing right from x 10, the goals are 8, 6 and 28, before the range limit.
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      MoveLeg(Action::jumpJump, 1, {.dx = -2.f, .dy = -1.f});
      break;
    case 1:
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      PlayJumpJump_1();
      MoveLeg(Action::jumpJump, 2, {.dx = 22.f});  // the action range keeps it inside the arena
      if (CommonEffectGunner* fx = CommonEffectGunner::Instance()) fx->Dash(Position2D(), !isFacingRight);
      break;
    case 2:
      if (!StraightTowardsV2(actionPoint, 3.f, 0.f)) return;
      currentAction = Action::none;
      PlayJumpJump_2();
      break;
    default:
      break;
  }
}

void AIAnubis::StepSpell() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 2.f)) return;
    // The jump to above the player must come before MoveLeg, which measures the drop from the
    // boss's own position. With a ground line of 4 he is placed at 19 and falls 15, back to 4.
    SetPosition2D({TargetPosition().x, initPosition.y + kRiseHeight});
    PlaySpell();
    MoveLeg(Action::spell, 1, {.dy = -kRiseHeight});
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    SoundHere(kSeSpellLanding);
    currentAction = Action::none;
    PlaySpell_1();
    const eng::Vec2 here = Position2D();
    if (CommonEffectGunner* fx = CommonEffectGunner::Instance())
      for (const eng::Vec2& off : spellEffectV2) fx->Death2(here + off);
  }
}

void AIAnubis::AnimAttack() {
  // The first event after a reset may start a second swing, if the player is within 3 and in
  // front. Any further event raises the count past 1 and does nothing, so there are two swings at
  // most.
  ++atkTimes;
  if (atkTimes != 1) return;
  const eng::Vec2 player = TargetPosition();
  if (DistanceAbsX(player) <= kSecondSwingReach && IsFacingV2(player)) PlaySwing();
}

void AIAnubis::AnimAttackFire() {
  if (currentState != 1) return;
  if (GunnerVelocityDmg* g = gunnerJumpAttack.get()) g->Fire(isFacingRight, nullptr);
}

void AIAnubis::AnimMoveAttackOut() {
  SetPosition2D(outP);
}

void AIAnubis::AnimMoveAttackIn() {
  const float px = TargetPosition().x;
  // outP.x is both the hiding place and the dividing line. With 12.5, a player at 15 gets him at
  // 14.5 and one at 10 gets him at 10.5, on the side towards the middle; moving outP shifts that
  // line too.
  SetPosition2D({px > outP.x ? px - kSideStep : px + kSideStep, kGroundY});
}

void AIAnubis::AnimMoveAttackAudio() {
  SoundHere(kSeMoveAttack);
}

void AIAnubis::SoundHere(int se) {
  if (se < 0 || se >= static_cast<int>(bossSE.size())) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(bossSE[static_cast<size_t>(se)], Position2D());
}

void AIAnubis::AnimJumpJumpFire() {
  if (GunnerVelocityDmg* g = gunnerJumpJump.get()) g->Fire(isFacingRight, nullptr);
}

void AIAnubis::AnimJumpJumpDash() {
  PlayJump();
  MoveLeg(Action::jumpJump, 0, {.lookAt = Target::alertTarget, .dx = -2.f, .dy = 1.f});
}
