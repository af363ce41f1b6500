/*
 * Input handlers check mana where a move costs it and start an animation; state hooks and clip
 * events then call back to do the timed work, such as firing, step sounds and speed changes. The
 * combo counter joins the two halves: Attack sends it to the animator, TanAttack advances it once
 * the step has begun, and TanIdle clears it. Upgrade stores facetsSelect, which decides which air
 * jump and skill run, so it has to come before them.
 */
#include "characters/combo/tanjirou.h"

#include "characters/combo/combo_kit.h"
#include "core/attack_modifiers.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/player_mp.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/temp_data.h"

Tanjirou::Tanjirou() {
  BindMethod("AnimSpell", &Tanjirou::AnimSpell);
  BindMethod("AnimSpellExit", &Tanjirou::AnimSpellExit);
  BindMethod("AnimSlam1", &Tanjirou::AnimSlam1);
}

void Tanjirou::Upgrade() {
  facetsSelect = TempData::GetCharFacetsID(kCharacterID);
  if (facetsSelect == 1) SetFloatSkin(1.f);
  if (MpToGive* m = mpToGive.get()) m->SetupSkill(playerMP.get(), kMpPerAttack);
  combo::ApplyRow(*this, kCharacterID, "Tanjirou");
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  SetAttackWFS020();
}

namespace {
// The slam's damage is kept as a plain number because its object comes from a pool; AnimSlam1
// writes it onto the object at spawn.
constexpr DamageRow<Tanjirou> kDamages[] = {
    {DamageOfItem<&Tanjirou::damagers, 0>, 1.5f}, {DamageOfItem<&Tanjirou::damagers, 1>, 2.f},
    {DamageOfItem<&Tanjirou::damagers, 2>, 2.f},  {DamageOfItem<&Tanjirou::damagers, 3>, 5.f},
    {DamageOfItem<&Tanjirou::damagers, 4>, 3.f},  {DamageOf<&Tanjirou::gunnerJumpJump>, 4.5f},
    {NumberIn<&Tanjirou::slamDmg>, 2.f},
};
}  // namespace

void Tanjirou::SetAtkRelational(float _atk) {
  ApplyDamages(*this, _atk, kDamages);
}

void Tanjirou::Attack() {
  if (AttackCD()) return;
  SetIntegerCombo(combo);  // the step's shout comes with the state
  SetTriggerAttack();
}

void Tanjirou::JumpJump() {
  if (facetsSelect != 1) {
    JumpJumpBasic();  // no attack wait, no voice
    return;
  }
  PlayerMP* mp = playerMP.get();
  // A refused cost ends the press here, so this facet does not fall back to the free jump.
  if (!mp || !mp->CostToAttack(MpCost)) return;
  combo::PlayClip(audioJumpJump, 0, true);
  JumpJumpBasic();
  if (GunnerVelocityDmg* g = gunnerJumpJump.get()) g->Fire(isFacingRight);
}

void Tanjirou::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (facetsSelect == 1) {
    if (!mp->CostToAttack(MpCost)) return;
    if (grounded) {
      PlayVoice(audioSpell);
      PlayerSpell(true);  // closed by the clip's last event
      SetTriggerSpell();
    } else {
      PlayVoice(audioSpellAir);
      PlaySlam();
      PullCharacterDio(kDiveSpeed);
    }
    return;
  }
  // The ground test comes first, so a press in the air never reaches the mana cost.
  if (!grounded || !mp->CostToAttack(MpCost)) return;
  // Replaced on each cast and may be null; the cast then goes on without stun or shake.
  alertTarget = combo::NearestInBox(*this, spellBox, kSpellBoxSize);
  if (eng::Object* t = alertTarget.get()) {
    if (Unit* u = t->Get<Unit>()) u->BeStun(kSpellStun);
    CameraShake(kSpellShake, kSpellShake);
  }
  PlayerSpell(true);
  SetTriggerSpell();
}

void Tanjirou::TanAttack() {
  const size_t step = static_cast<size_t>(combo);
  // Uses the step before the counter moves on; a step with no clip is silent.
  if (step < attackSE.size() && attackSE[step])
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(attackSE[step], Position2D());
  SetMoveSpeedValue(combo::kAttackWalkSpeed);
  combo = combo::Next(combo);
}

void Tanjirou::TanAttackExit() {
  ReMoveSpeed();
}

void Tanjirou::TanIdle() {
  combo = 0;
}

void Tanjirou::AnimSpell(int i) {
  GunnerPosition* g = gunnerSpell.get();
  if (!g) return;
  // An index outside the list keeps the previous shoot point, and the shot is still fired.
  if (i >= 0 && static_cast<size_t>(i) < spellShootPoint.size())
    g->shootPoint = spellShootPoint[static_cast<size_t>(i)];
  g->Fire(true);
}

void Tanjirou::AnimSpellExit() {
  PlayerSpell(false);
}

void Tanjirou::AnimSlam1() {
  SimpleObjectPooler* pool = slamPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  slamGO = o;
  // Position and damage are set before activation, so the slam never goes live with values from an
  // earlier use.
  if (o) {
    o->transform().SetPosition(pool->transform().position());
    if (DamagerSetDmg* s = o->Get<DamagerSetDmg>()) s->SetDmg(slamDmg);
    o->SetActive(true);
  }
  if (GunnerPosition* g = gunnerSlam1.get()) g->Fire(true);
}

// ---- state behaviours ----

void TanAttack::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Tanjirou* t = animator.object().GetInParents<Tanjirou>()) t->TanAttack();
}

void TanAttack::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (Tanjirou* t = animator.object().GetInParents<Tanjirou>()) t->TanAttackExit();
}

void TanIdle::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Tanjirou* t = animator.object().GetInParents<Tanjirou>()) t->TanIdle();
}
