/*
 * Input handlers start a clip, and the clip's events, bound by name in the constructor, call back
 * for the sounds, bubbles and jumps. The combo step lives in one counter: Attack only reads it,
 * the animator's attack state advances it on entry and the idle state resets it. The skill keeps
 * the foe it found in alertTarget, which a later event of the same clip reads again. The spell
 * state opened in BubbleBarrier stays open until AnimSpellExitExit closes it.
 */
#include "characters/combo/caesar.h"

#include "characters/combo/combo_kit.h"
#include "core/artistic_gunner.h"
#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/player_mp.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "shell/audio/sound_manager.h"

Caesar::Caesar() {
  BindMethod("AnimPopSe", &Caesar::AnimPopSe);
  BindMethod("AnimAttack2Fire", &Caesar::AnimAttack2Fire);
  BindMethod("AnimJumpJump", &Caesar::AnimJumpJump);
  BindMethod("AnimSpellFire", &Caesar::AnimSpellFire);
  BindMethod("AnimSpellEnterExit", &Caesar::AnimSpellEnterExit);
  BindMethod("AnimSpellExitEnter", &Caesar::AnimSpellExitEnter);
  BindMethod("AnimSpellExitExit", &Caesar::AnimSpellExitExit);
  BindMethod("AnimHighJump", &Caesar::AnimHighJump);
  BindMethod("AnimVictory", &Caesar::AnimVictory);
}

void Caesar::Upgrade() {
  combo::ApplyRow(*this, kCharacterID, "Caesar");
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  SetAttackWFS020();
}

namespace {
// The two damagers entries rely on the order in which RegisterTemplate lists the hit areas: the
// combo blow first, then the dive.
constexpr DamageRow<Caesar> kDamages[] = {
    {DamageOfItem<&Caesar::damagers, 0>, 2.f},  {DamageOf<&Caesar::gunnerAttack2>, 0.5f},
    {DamageOfItem<&Caesar::damagers, 1>, 2.5f}, {DamageOf<&Caesar::gunnerJumpJump>, 0.5f},
    {DamageOf<&Caesar::gunnerSpell>, 0.5f},
};
}  // namespace

void Caesar::SetAtkRelational(float _atk) {
  ApplyDamages(*this, _atk, kDamages);
}

void Caesar::Attack() {
  if (AttackCD()) return;
  if (combo == 2) combo::PlayClip(audioAttack, 0, true);  // only the finishing step shouts
  // Sends the step before it is advanced: the first blow from idle plays step 0, and entering its
  // state then makes combo 1 for the next press.
  SetFloatCombo(combo);
  SetTriggerAttack();
}

void Caesar::JumpAttack() {
  // One dive per stay in the air, and it does not wait for the attack wait.
  if (curdashTime <= 0) return;
  curdashTime -= 1;
  PlayVoiceCD(audioJumpAttack);
  JumpAttackBasic();
  CaesarKick(kKickSpeed);
}

void Caesar::CharSkill() {
  if (!grounded) return;
  PlayerMP* mp = playerMP.get();
  // A centre 2.5 ahead and a width of 5 make the box run from him to 5 units in front.
  alertTarget = combo::NearestInBox(*this, spellBox, kSpellBoxSize);
  // The high jump is also the answer when a foe is there but the mana is short; nothing has been
  // spent at this point.
  if (!alertTarget || !mp || !mp->EnoughMP(MpCost)) {
    PlaySpell1();  // nobody to trap: the high jump, for free
    return;
  }
  mp->CostMP(MpCost);
  BubbleBarrier();
}

void Caesar::BubbleBarrier() {
  combo::PlayClip(audioSpell, 0, false);
  PlayerSpell(true);  // closed by the clip's last event
  PlaySpell();
  // The stun lands as the clip starts and holds the foe until AnimSpellExitEnter adds the barrier
  // buff.
  if (eng::Object* t = alertTarget.get())
    if (Unit* u = t->Get<Unit>()) u->BeStun(kTrapStun);
}

void Caesar::CaesarAttack() {
  combo = combo::Next(combo);
  SetMoveSpeedValue(combo::kAttackWalkSpeed);
}

void Caesar::CaesarAttackExit() {
  ReMoveSpeed();
}

void Caesar::CaesarIdle() {
  combo = 0;
}

void Caesar::Blow(GunnerVelocityDmg* gunner) {
  if (!gunner) return;
  const eng::Vec2 p = Position2D();
  // Drawn one at a time: compilers differ in the order they evaluate a call's arguments.
  const float jx = eng::Random::Range(-0.75f, 0.75f);
  // The range is lopsided: a bubble starts up to 0.5 below his position but at most 0.25 above it.
  const float jy = eng::Random::Range(-0.5f, 0.25f);
  const eng::Vec2 jitter(jx, jy);
  // The spawner gets a fresh world position computed from his own, so offsets from earlier shots
  // do not add up.
  gunner->transform().SetPosition(eng::Vec3(p + jitter, 0.f));
  gunner->Fire(isFacingRight);
}

void Caesar::AnimPopSe() {
  if (popAttack)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(popAttack, Position2D());
}

void Caesar::AnimAttack2Fire() {
  Blow(gunnerAttack2.get());
}

void Caesar::AnimJumpJump() {
  Blow(gunnerJumpJump.get());
}

void Caesar::AnimSpellFire() {
  Blow(gunnerSpell.get());
}

void Caesar::AnimSpellEnterExit() {
  combo::PlayClip(audioSpell, 2, false);
}

void Caesar::AnimSpellExitEnter() {
  eng::Object* t = alertTarget.get();
  // Checked again because the foe may have gone since the skill began; then there is neither sound
  // nor buff.
  if (!t || !t->IsActiveInScene()) return;
  combo::PlayClip(audioSpell, 3, false);
  if (popSpell)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(popSpell, Position2D());
  Unit* u = t->Get<Unit>();
  // A foe with no health left still gets the pop, but no buff.
  if (u && u->CurrentHP >= 1)
    if (BubbleBarrierExecutor* e = bubbleBarrierExecutor.get()) e->AddBuff(u);
}

void Caesar::AnimSpellExitExit() {
  PlayerSpell(false);
}

void Caesar::AnimHighJump() {
  if (highJumpSe)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(highJumpSe);
  if (artisticHighJump)
    if (ArtisticGunner* g = eng::FindFirst<ArtisticGunner>())
      g->Fire(artisticHighJump, kHighJumpArtSeconds, Position2D());
  // Outside both checks above, so a missing sound or picture does not cost him the jump.
  Jumper(kHighJumpSpeed);
}

void Caesar::AnimVictory() {
  if (artistic)
    if (ArtisticGunner* g = eng::FindFirst<ArtisticGunner>()) g->FireVictory(artistic, Position2D());
}

// ---- state behaviours ----

Caesar* CaesarAttack::Kit(eng::Animator& animator) {
  if (!kit_) kit_ = animator.object().Get<Caesar>();  // found once, then kept
  return kit_.get();
}

void CaesarAttack::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Caesar* c = Kit(animator)) c->CaesarAttack();
}

void CaesarAttack::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (Caesar* c = Kit(animator)) c->CaesarAttackExit();
}

void CaesarIdle::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  // Searches up through the parents on each entry, whereas the attack state looks on the
  // animator's own object and keeps what it finds.
  if (Caesar* c = animator.object().GetInParents<Caesar>()) c->CaesarIdle();
}
