/*
 * CharSkill looks for a foe and for mana, then either starts the barrage or rolls. The barrage
 * stuns the foe and switches its AI state at once; the clip's events, bound by name in the
 * constructor, do the rest: they clear the hit list, release the foe and close the spell.
 * alertTarget carries the foe from the key press to those events. The combo counter is read by
 * Attack but moved by the animator's states.
 */
#include "characters/combo/jonathan.h"

#include "characters/combo/combo_kit.h"
#include "core/ai.h"
#include "core/artistic_gunner.h"
#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/player_mp.h"
#include "engine/anim/animator.h"

Jonathan::Jonathan() {
  BindMethod("AnimRollExit", &Jonathan::AnimRollExit);
  BindMethod("AnimSpellLoopEnter", &Jonathan::AnimSpellLoopEnter);
  BindMethod("AnimKnockback", &Jonathan::AnimKnockback);
  BindMethod("AnimSpellExit", &Jonathan::AnimSpellExit);
  BindMethod("AnimAttackClear", &Jonathan::AnimAttackClear);
  BindMethod("AnimVictoryArt", &Jonathan::AnimVictoryArt);
}

void Jonathan::Upgrade() {
  // Without this component he goes on with plain blows; the stats below are applied either way.
  if (::BashOfTheDeep* b = BashOfTheDeep.get()) b->SetupSkill(kHeavyEvery, kHeavyFactor, kHeavyStun);
  combo::ApplyRow(*this, kCharacterID, "Jonathan");
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  SetAttackWFS020();
}

namespace {
// Index 5, the barrage, has the smallest factor, 0.5; it is also the area whose hit list
// AnimAttackClear empties, so it can strike the same foe repeatedly.
constexpr DamageRow<Jonathan> kDamages[] = {
    {DamageOfItem<&Jonathan::damagers, 0>, 2.f},  {DamageOfItem<&Jonathan::damagers, 1>, 3.f},
    {DamageOfItem<&Jonathan::damagers, 2>, 2.5f}, {DamageOfItem<&Jonathan::damagers, 3>, 3.f},
    {DamageOfItem<&Jonathan::damagers, 4>, 3.5f}, {DamageOfItem<&Jonathan::damagers, 5>, 0.5f},
    {DamageOfItem<&Jonathan::damagers, 6>, 4.f},
};
}  // namespace

void Jonathan::SetAtkRelational(float _atk) {
  ApplyDamages(*this, _atk, kDamages);
}

void Jonathan::Attack() {
  if (AttackCD()) return;
  PlayVoiceCD(audioAttack);
  SetFloatCombo(combo);
  SetTriggerAttack();
}

void Jonathan::CharSkill() {
  if (!grounded) return;
  PlayerMP* mp = playerMP.get();
  alertTarget = combo::NearestInBox(*this, spellBox, kSpellBoxSize);
  if (!mp || !mp->EnoughMP(MpCost) || !alertTarget) {
    Roll();
    return;
  }
  mp->CostMP(MpCost);
  combo::PlayClip(audioSpell, 1, false);
  PlayerSpell(true);  // closed by the clip's last event
  PlaySpell();
  eng::Object* t = alertTarget.get();
  // Two independent lookups: a target that is a Unit but has no AI is still stunned.
  if (Unit* u = t->Get<Unit>()) u->BeStun(kBarrageStun);
  if (AI* ai = t->Get<AI>()) ai->AIStateOraOra();
}

void Jonathan::Roll() {
  combo::PlayClip(audioMoveAttack, 0, true);
  PlayRoll();
}

void Jonathan::JonathanAttack() {
  // Meant for the next press; the blow now playing already took its step from Attack. After step 2
  // the count returns to 0.
  combo = combo::Next(combo);
  SetMoveSpeedValue(combo::kAttackWalkSpeed);
}

void Jonathan::JonathanAttackExit() {
  ReMoveSpeed();
}

void Jonathan::JonathanIdle() {
  combo = 0;
}

void Jonathan::AnimRollExit() {
  // Each pull uses up one of curdashTime. At zero the roll clip still plays, but he gets no extra
  // movement from it.
  if (curdashTime <= 0) return;
  curdashTime -= 1;
  PullCharacterPolnareff(2.f * initMoveSpeed, initMoveSpeed);
}

void Jonathan::AnimSpellLoopEnter() {
  combo::PlayClip(audioSpell, 2, false);
  CameraShake(kBarrageShakeSeconds, kBarrageShakeStrength);
}

void Jonathan::AnimKnockback() {
  eng::Object* t = alertTarget.get();
  AI* ai = t ? t->Get<AI>() : nullptr;
  if (!ai) return;
  // The AI is set back before health is looked at, so a foe killed by the barrage also leaves its
  // special state; only the knockback is withheld.
  ai->AIStateNormal();
  ai->ThirdCurrentActionNone();
  if (ai->CurrentHP != 0) ai->KnockbackLookAtMe(&object());
}

void Jonathan::AnimSpellExit() {
  PlayerSpell(false);
}

void Jonathan::AnimAttackClear() {
  // Forgets who was already hit so the barrage's next blow can count on the same foe. The size
  // check covers a kit with fewer hit areas.
  if (static_cast<size_t>(kBarrageDamager) < damagers.size())
    if (Damager* d = damagers[kBarrageDamager].get()) d->ClearIgnoreList();
}

void Jonathan::AnimVictoryArt() {
  // Counts from 0: with two pictures, the first two events show entries 0 and 1, and a third shows
  // nothing.
  const size_t i = static_cast<size_t>(VictoryNum);
  // Past the last picture the count still grows, but nothing more is shown.
  if (i < VictoryArtisticSprite.size() && i < VictoryArtisticTransform.size() && VictoryArtisticSprite[i])
    if (ArtisticGunner* g = eng::FindFirst<ArtisticGunner>())
      g->Fire(VictoryArtisticSprite[i], kVictoryArtSeconds,
              combo::LocalToWorld(*this, VictoryArtisticTransform[i]));
  VictoryNum += 1;
}

// ---- state behaviours ----

Jonathan* JntAttack::Kit(eng::Animator& animator) {
  if (!kit_) kit_ = animator.object().Get<Jonathan>();  // found once, then kept
  return kit_.get();
}

void JntAttack::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Jonathan* j = Kit(animator)) j->JonathanAttack();
}

void JntAttack::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (Jonathan* j = Kit(animator)) j->JonathanAttackExit();
}

void JntIdle::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Jonathan* j = animator.object().GetInParents<Jonathan>()) j->JonathanIdle();
}
