/*
 * Turns button presses and animation events into the attacks of a character with two forms, chosen
 * by facetsSelect. A press checks its conditions and starts a clip; the clacker, the shots and the
 * grenades then leave from the Anim methods. haveClackerVolley is false from the throw until the
 * clacker reports its return, which keeps a second one from being thrown. Grenades report their
 * burst through a static event, joined while the character is enabled, and the explosion is placed
 * from there.
 */
#include "characters/joestar/joestar.h"

#include "characters/joestar/aircraft.h"
#include "characters/joestar/clacker_volley.h"
#include "characters/joestar/runaway.h"
#include "characters/joestar/stroheim.h"
#include "core/ai.h"
#include "core/bullet.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"

void JoestarBomb::DetectedGroundThen() {
  const eng::Vec3 p = transform().position();
  if (!onBomb.Empty()) onBomb.Raise({p.x, p.y});
  object().SetActive(false);
}

Joestar::Joestar() {
  BindMethod("AnimMoveAttack", &Joestar::AnimMoveAttack);
  BindMethod("AnimFire", &Joestar::AnimFire);
  BindMethod("AnimJumpJumpFire", &Joestar::AnimJumpJumpFire);
  BindMethod("AnimComboExit", &Joestar::AnimComboExit);
}

void Joestar::OnEnable() {
  PlayerControl::OnEnable();
  // The event is static and the lambda holds this, so the token must be kept for OnDisable to
  // leave with.
  bombToken_ = JoestarBomb::onBomb.Join(this, [this](eng::Vec2 v2) { OnBomb(v2); });
}

void Joestar::OnDisable() {
  JoestarBomb::onBomb.Leave(bombToken_);
  PlayerControl::OnDisable();
}

void Joestar::Upgrade() {
  facetsSelect = TempData::GetCharFacetsID(kCharacterID);
  SetFloatState(facetsSelect == 1 ? 1.f : 0.f);
  // Row 7 exists only from a table of eight rows upward.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Joestar.noRow", "Joestar: the character table has no row 7; using plain stats");
    SwitchUpgradeBasic(330, 6, 40, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

namespace {
void AircraftDamage(Joestar& j, int d) {
  if (Aircraft* a = j.aircraft.get()) a->SetDamage(d);
}
void StroheimDamage(Joestar& j, int d) {
  if (Stroheim* s = j.stroheim.get()) s->SetDamage(d);
}
// The plane and the soldier take their damage through a method, so they need the small functions
// above; the other rows point straight at a member.
constexpr DamageRow<Joestar> kDamages[] = {
    {DamageOfItem<&Joestar::damagers, 0>, 2.f},
    {DamageOfItem<&Joestar::damagers, 1>, 2.5f},
    {NumberIn<&Joestar::clackerVolleyDmg>, 2.f},
    {AircraftDamage, 15.f},
    {DamageOf<&Joestar::gunnerBullet>, 0.3f},
    {NumberIn<&Joestar::bombDmg>, 2.f},
    {StroheimDamage, 0.3f},
};
}  // namespace

void Joestar::SetAtkRelational(float _atk) {
  ApplyDamages(*this, _atk, kDamages);
}

bool Joestar::Damageable(eng::Vec2, int) {
  // Tested first, so a hit that could not land anyway never reaches the dodge.
  if (Invulnerable) return false;
  Runaway* r = runaway.get();
  return !r || r->Damageable(this);
}

void Joestar::Attack() {
  // The shooting form skips AttackCD and stays in its firing state until BButtonUp.
  if (facetsSelect == 1) {
    firing = true;
    SetFloatFiring(1);
    SetTriggerFire();
    return;
  }
  if (AttackCD()) return;
  // Standing still, or with the clacker still away, the press becomes the ordinary swing instead.
  if (moving && haveClackerVolley) {
    PlayVoiceCD(audioMoveAttack);
    PlayMoveAttack();
  } else {
    PlayVoiceCD(audioAttack);
    PlayAttack();
  }
}

void Joestar::JumpAttack() {
  if (facetsSelect == 1) {
    firing = true;
    SetFloatFiring(1);
    SetTriggerJumpFire();
  } else if (haveClackerVolley) {
    // Without the clacker in hand an air attack in this form does nothing.
    PlayJumpAttack();
  }
}

void Joestar::BButtonUp() {
  // Keeps a button release from forcing the idle trigger on the form that never sets firing.
  if (!firing) return;
  firing = false;
  SetFloatFiring(-1);
  SetTriggerIdle();
}

void Joestar::JumpJump() {
  if (AttackCD()) return;
  if (facetsSelect == 0 && !audioJumpJump.empty() && audioJumpJump[0])
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(audioJumpJump[0]);
  JumpJumpBasic();
}

eng::Vec2 Joestar::SpellBoxCenter() const {
  // Unscaled and facing right at x = 3, the centre is x = 9, and the 12 unit wide box covers x = 3
  // to 15, all of it in front of him.
  const eng::Vec3 p = transform().TransformPoint(eng::Vec3(spellBox, 0.f));
  return {p.x, p.y};
}

void Joestar::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (facetsSelect != 1) {
    if (mp->CostToAttack(MpCost))
      if (Aircraft* a = aircraft.get()) a->Fire(isFacingRight);
    return;
  }
  if (!grounded) return;
  alertTarget = Physics2DBox::Detect(SpellBoxCenter(), kSpellBoxSize, Position2D());
  eng::Object* target = alertTarget.get();
  // Short of mana or with nobody ahead the press is ignored: no cost, no blinking bar.
  if (!target || !mp->EnoughMP(MpCost)) return;
  mp->CostMP(MpCost);
  const Unit* u = target->Get<Unit>();
  // 180 health or less counts as nearly dead; a target without a Unit never does.
  const bool fatalStrike = u && u->CurrentHP < kFatalBelow;
  Stroheim* s = stroheim.get();
  // The first use runs a combo clip, and AnimComboExit stuns the target when that clip ends. Later
  // uses have no clip to wait for and stun at once.
  if (firstTime) {
    firstTime = false;
    PlayerSpell(true);
    ComboTheWorld(true);
    PlayCombo();
    if (s) s->Fire(Position2D(), isFacingRight, true, fatalStrike);
    return;
  }
  if (s) s->Fire(Position2D(), isFacingRight, false, fatalStrike);
  AlertTargetBeStun();
}

void Joestar::AlertTargetBeStun() {
  // Looked up again because on the first use the target may be gone by the end of the clip.
  if (eng::Object* t = alertTarget.get())
    if (AI* ai = t->Get<AI>()) ai->BeStun(kAssistStun);
}

void Joestar::OnBomb(eng::Vec2 v2) {
  if (seBomb)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(seBomb, Position2D());
  SimpleObjectPooler* pool = effectBomb.get();
  eng::Object* boom = pool ? pool->GetPooledGameObject() : nullptr;
  bombGo = boom;
  if (!boom) return;
  boom->transform().SetPosition(eng::Vec3(v2, 0.f));
  Damager* d = boom->Get<Damager>();
  if (!d) d = boom->GetInChildren<Damager>(true);
  // Written at the burst, so a reused explosion carries the current damage and not that of its
  // last use.
  if (d) d->damage = bombDmg;
  if (Bullet* b = boom->Get<Bullet>()) b->ResetDur();  // a reused explosion gets its whole flash again
  boom->SetActive(true);
}

void Joestar::AnimMoveAttack() {
  haveClackerVolley = false;
  const eng::Vec3 here = transform().position();
  ClackerVolley* c = clackerVolley.get();
  // The first throw creates the clacker; later ones reuse it, since a caught clacker is switched
  // off and not destroyed.
  if (!c) {
    if (!moveAttackBullet) return;
    eng::Object* o = eng::Instantiate(moveAttackBullet, here);
    c = o ? o->Get<ClackerVolley>() : nullptr;
    clackerVolley = c;
    if (!c) return;
  } else {
    c->transform().SetPosition(here);
    c->object().SetActive(true);
  }
  // The turning point is fixed at the throw: from x = 3 facing left it is x = -7, at his present
  // height.
  const eng::Vec2 turn{here.x + (isFacingRight ? kThrowReach : -kThrowReach), here.y};
  c->StartMove(this, turn, clackerVolleyDmg, true);
}

void Joestar::AnimFire() {
  GunnerVelocityDmg* g = gunnerBullet.get();
  if (!g) return;
  // The cast drops the fraction, so 1.7 becomes 1 and -0.9 becomes 0, which makes a level shot the
  // likeliest result.
  g->shootAngle = static_cast<int>(eng::Random::Range(-2.f, 2.f));
  g->Fire(isFacingRight, nullptr);
}

void Joestar::AnimJumpJumpFire() {
  if (audioJumpJump.size() > 1 && audioJumpJump[1])
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(audioJumpJump[1]);
  eng::Object* target = Physics2DCircle::Detect(Position2D(), kGrenadeSearch);
  // Slot 1 is aimed at the foe found within the search radius; slot 0 is fired when nobody is
  // near.
  const size_t which = target ? 1 : 0;
  if (which >= gunnerGrenade.size()) return;
  if (GunnerVelocity* g = gunnerGrenade[which].get())
    g->Fire(isFacingRight, target ? &target->transform() : nullptr);
}

void Joestar::AnimComboExit() {
  // Undoes what CharSkill switched on at the first use, so the combo clip has to reach this event.
  ComboTheWorld(false);
  PlayerSpell(false);
  AlertTargetBeStun();
}
