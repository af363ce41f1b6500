/*
 * Character 6's skill runs in two halves: CharSkill pays the mana, picks the ground or air form
 * and starts a clip, and the Anim methods bound in the constructor finish the work when that clip
 * raises its events. Between the halves, alertTarget carries the foe found in the air, and the
 * firstTime flags carry whether this is the combo version. Damage and upgrades are passed on to
 * her parts, and a part that is absent is skipped.
 */
#include "characters/jolyne/jolyne.h"

#include "characters/jolyne/lightning_bolt.h"
#include "characters/jolyne/plunging_inside.h"
#include "characters/jolyne/spinners_snare.h"
#include "characters/jolyne/stand_stone_free.h"
#include "core/ai.h"
#include "core/control_effects.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"
#include "shell/stage/camera_controller.h"

Jolyne::Jolyne() {
  BindMethod("AnimJumpJump", &Jolyne::AnimJumpJump);
  BindMethod("AnimSpellEnter", &Jolyne::AnimSpellEnter);
  BindMethod("AnimSpellExit", &Jolyne::AnimSpellExit);
  BindMethod("AnimSpellAirEnter", &Jolyne::AnimSpellAirEnter);
  BindMethod("AnimSpellAirExit", &Jolyne::AnimSpellAirExit);
  BindMethod("AnimSpellWeb", &Jolyne::AnimSpellWeb);
}

eng::Vec2 Jolyne::CameraCentre() {
  if (CameraController* cc = CameraController::Instance()) return cc->GetPosition();
  if (eng::Object* cam = eng::FindWithTag("MainCamera")) {
    const eng::Vec3 p = cam->transform().position();
    return {p.x, p.y};
  }
  return {0.f, 0.f};
}

void Jolyne::Upgrade() {
  if (PlungingInside* p = plungingInside.get()) p->Init();
  if (UpheavalExecutor* u = upheavalExecutor.get()) u->Init(kWebSlowSeconds, kWebSpeedMult);
  // The row is read by index, so the table needs at least seven rows for index 6; a shorter or
  // absent table falls to the plain numbers below.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Jolyne.noRow", "Jolyne: the character table has no row 6; using plain stats");
    SwitchUpgradeBasic(350, 5, 40, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void Jolyne::SetAtkRelational(float _atk) {
  if (StandStoneFree* s = standStoneFree.get()) s->SetDmg(_atk);
  if (JotaroSpt* j = jotaroSpt.get()) j->SetDmg(_atk);
  if (LightningBolt* l = lightningBolt.get()) l->SetDmg(_atk);
  UpheavalExecutor* slow = upheavalExecutor.get();
  // Both webs also receive the slow, which Upgrade sets up with its duration and speed factor.
  if (SpinnersSnareEX* w = spinnersSnareEX.get()) w->SetDmg(_atk, slow);
  if (SpinnersSnare* w = spinnersSnare.get()) w->SetDmg(_atk, slow);
}

bool Jolyne::Damageable(eng::Vec2, int) {
  // Checked before the counter, so a hit that could not land anyway does not use up her dodge.
  if (Invulnerable) return false;
  PlungingInside* p = plungingInside.get();
  return !p || p->Damageable();
}

eng::Vec2 Jolyne::SpellBoxCenter() const {
  const eng::Vec3 p = transform().TransformPoint(eng::Vec3(spellBox, 0.f));
  return {p.x, p.y};
}

void Jolyne::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!mp || !mp->CostToAttack(MpCost)) return;
  const eng::Vec2 here = Position2D();
  if (grounded) {
    PlayerSpell(true);
    LightningBolt* l = lightningBolt.get();
    // firstTimeWet is spent here for good, while firstTimeWet1 stays up until AnimSpellEnter sees
    // it and calls ComboTheWorld(false) to match the call below.
    if (firstTimeWet) {
      firstTimeWet = false;
      firstTimeWet1 = true;
      ComboTheWorld(true);
      PlayCombo();
      if (l) l->SummonCombo(here);
    } else {
      PlaySpell();
      if (l) l->SummonSpell(here);
    }
    return;
  }
  // Searched again on each air cast, so a miss leaves alertTarget empty and the air events do not
  // act on an earlier foe.
  alertTarget = Physics2DBox::Detect(SpellBoxCenter(), kSpellBoxSize, here);
  PlayerSpellAir(true);
  eng::Object* target = alertTarget.get();
  JotaroSpt* j = jotaroSpt.get();
  // The air combo waits for a target: a first cast into empty air plays the plain clip and keeps
  // the combo for later. This also means JotSummon has been tried before JotSpell is reached.
  if (target && firstTimeJot) {
    firstTimeJot = false;
    firstTimeJot1 = true;
    ComboTheWorld(true);
    PlayComboAir();
    if (j) j->JotSummon(target, isFacingRight);
    return;
  }
  PlaySpellAir();
  if (target && j) j->JotSpell(target, isFacingRight);
}

void Jolyne::PlayFirstVoice(const Clips& clips) {
  if (clips.empty() || !clips[0]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[0]);
}

void Jolyne::AnimJumpJump() {
  SpinnersSnareEX* ex = spinnersSnareEX.get();
  // No new strand is dropped while the large web is at work.
  if (ex && ex->ExIng()) return;
  if (SpinnersSnare* w = spinnersSnare.get()) w->Fire({Position2D().x, CameraCentre().y});
}

void Jolyne::AnimSpellEnter() {
  if (firstTimeWet1) {
    firstTimeWet1 = false;
    ComboTheWorld(false);
  }
  PlayFirstVoice(audioSpell);
}

void Jolyne::AnimSpellExit() {
  PlayerSpell(false);
}

void Jolyne::AnimSpellAirEnter() {
  if (firstTimeJot1) {
    firstTimeJot1 = false;
    ComboTheWorld(false);
  }
  PlayFirstVoice(audioSpellAir);
  // The foe is held and the camera shaken only if the cast found someone; the spirit's strike
  // below goes off either way.
  if (eng::Object* t = alertTarget.get()) {
    if (AI* ai = t->Get<AI>()) {
      ai->BeStun(kHoldStun);
      ai->AIStateOraOra();
    }
    CameraShake(kShakeDuration, kShakeStrength);
  }
  if (StandStoneFree* s = standStoneFree.get()) s->SetTriggerSpell(isFacingRight);
}

void Jolyne::AnimSpellAirExit() {
  if (eng::Object* t = alertTarget.get())
    if (AI* ai = t->Get<AI>()) {
      ai->AIStateNormal();
      ai->ThirdCurrentActionNone();
      // A foe whose health is already 0 is released but not knocked back.
      if (ai->CurrentHP != 0) ai->KnockbackLookAtMe(nullptr);
    }
  PlayerSpellAir(false);
}

void Jolyne::AnimSpellWeb() {
  // The strands are taken down first, then the large web takes their place.
  if (SpinnersSnare* w = spinnersSnare.get()) w->GoActiveFalse();
  if (SpinnersSnareEX* ex = spinnersSnareEX.get()) ex->Fire();
}
