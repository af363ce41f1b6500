/*
 * Joins one player's input, mana and hits to his spirit, clone spawner, helper and shield, with a
 * separate branch in several actions for the shrunk mode held in facetsSelect. CharSkill only
 * checks the mana and starts the clips; the animation events AnimSpell and AnimfSpell take the
 * mana and run the timed buffs. The spirit's guard state reports back through the static
 * onBulwarkChange event, which OnEnable joins and OnDisable leaves. Orders to the spirit are
 * null-checked, so without one the rest of the action still runs.
 */
#include "characters/polnareff/polnareff.h"

#include "characters/avdol/flame_guard.h"
#include "characters/polnareff/avdol_spt.h"
#include "characters/polnareff/stand_silver_c.h"
#include "characters/polnareff/wukongs_command.h"
#include "core/artistic_gunner.h"
#include "core/player_mp.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/hud/float_img.h"
#include "shell/hud/slider_player.h"

namespace {
// Whether the stage being played asks for him by its row (his shrunk mode).
bool StageAsksForHim() {
  // The id is checked at both ends before it indexes the rows, so a missing table or an unknown
  // stage simply answers no.
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) return false;
  const auto& rows = tables->AllStageInfo().stageInfos;
  const int id = TempData::GetStageID();
  return id >= 0 && id < static_cast<int>(rows.size()) && rows[static_cast<size_t>(id)].Player == 2;
}
}  // namespace

// Clips and Invoke reach these methods by the bound name, so the strings must stay in step with
// them.
Polnareff::Polnareff() {
  BindMethod("AnimSpell", &Polnareff::AnimSpell);
  BindMethod("AnimfSpell", &Polnareff::AnimfSpell);
  BindMethod("AnimComboTimingTrue", &Polnareff::AnimComboTimingTrue);
  BindMethod("AnimVictory", &Polnareff::AnimVictory);
}

void Polnareff::OnEnable() {
  PlayerControl::OnEnable();
  // Leaving first keeps a single subscription even if this runs twice with no disable between.
  onBulwarkChange.Leave(bulwarkToken_);
  bulwarkToken_ = onBulwarkChange.Join(this, [this](bool b) { BulwarkChange(b); });
}

void Polnareff::OnDisable() {
  onBulwarkChange.Leave(bulwarkToken_);
  bulwarkToken_ = 0;
  PlayerControl::OnDisable();
}

void Polnareff::Upgrade() {
  // A stage that does not ask for him leaves facetsSelect as it was.
  if (StageAsksForHim()) facetsSelect = kMiniMode;
  if (WukongsCommand* w = wukongsCommand.get()) w->Init();
  ShieldInit(flameGuard.get(), true);
  // Index 2 needs a table of at least three rows; with fewer, the fixed stats in the else branch
  // apply.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Polnareff.noRow",
                          "Polnareff: the character table has no row 2; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void Polnareff::SetAtkRelational(float _atk) {
  if (StandSilverC* s = standSilver.get()) s->SetDmg(_atk);
  if (WukongsCommand* w = wukongsCommand.get()) w->SetDmg(_atk);
}

void Polnareff::SetDurationAmp(int cd) {
  // A percentage of the current value, so calls compound: 120 turns 10 seconds into 12, and a
  // second 120 makes it 14.4.
  dur = dur * static_cast<float>(cd) * 0.01f;
}

void Polnareff::SetCooldownReduction(int cd) {
  if (WukongsCommand* w = wukongsCommand.get()) w->ReductionCD(cd);
}

void Polnareff::PlayFixedVoice(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[index]);
}

void Polnareff::SpiritTrigger(const char* trigger) {
  if (StandSilverC* s = standSilver.get())
    if (eng::Animator* a = s->animator.get()) {
      // Facing is set before the trigger, so the spirit already looks the right way when its clip
      // starts.
      s->IsFacingRight = isFacingRight;
      a->SetTrigger(trigger);
    }
}

// ---- the skill button ----

void Polnareff::CharSkill() {
  // There is no skill in the air or in the shrunk mode.
  if (IsMini() || !grounded) return;
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (!mp->EnoughMP(MpCost)) {
    StandGuard();  // short of mana, the button guards
    return;
  }
  StandSilverC* s = standSilver.get();
  // Slot value 0 picks the spirit's own skill and returns early, so the ball shield further down
  // belongs to the helper's skill alone.
  if (TempData::GetSlotIndex(kSlotAssist) == 0) {
    PlayFixedVoice(audioSpell, 0);
    PlaySpell();
    if (s) s->SetTriggerSpell(isFacingRight);
    if (eng::Animator* a = animator.get()) a->ResetTrigger("Attack");  // a swing of this frame waits
    return;
  }
  AvdolSpt* helper = avdolSpt.get();
  // The first call of the helper gets the long entrance with the world stopped; later calls use
  // the short one.
  if (firstTime) {
    firstTime = false;
    ComboTheWorld(true);
    // The clip lifts the stop; should anything cut it short, the stop still ends.
    comboStop_ = true;
    // A fallback after 3 seconds; the flag set just before is what lets AnimComboTimingTrue act at
    // all.
    Invoke("AnimComboTimingTrue", kComboStopLimit);
    if (helper) helper->AvdolSummon(isFacingRight);
    PlayCombo();
    if (s) s->SetTriggerSpell1(isFacingRight);
  } else {
    PlayFixedVoice(audioSpell, 0);
    if (helper) helper->AvdolSpell(isFacingRight);
    PlaySpell_1();
    if (s) s->SetTriggerSpell(isFacingRight);
  }
  if (UnitShield* shield = _currentShield.get()) shield->Active(kFireShield);
  if (eng::Animator* a = animator.get()) a->ResetTrigger("Attack");  // a swing of this frame waits
}

void Polnareff::StandGuard() {
  if (!guardEnable) return;
  StartRoutine(GuardCD());
  if (StandSilverC* s = standSilver.get()) s->AnimGuard();
}

eng::Routine Polnareff::GuardCD() {
  guardEnable = false;
  // One second must pass between guards, and presses in that time are ignored by StandGuard.
  co_await guardWFS;
  guardEnable = true;
}

void Polnareff::BulwarkChange(bool b) {
  if (b)
    EnableSwordKnightShield();
  else
    DisableSwordKnightShield();
}

// For dur seconds mana regeneration is off and the spirit may shoot. The mana ref is read again
// after the wait, since its target may be gone by then.
eng::Routine Polnareff::SetSpell() {
  PlayerMP* mp = playerMP.get();
  if (mp) {
    mp->GodsStrength(dur);
    mp->SetGodsStrengthRegening(false);
  }
  if (StandSilverC* s = standSilver.get()) s->SpellSpirit(true);
  co_await eng::Wait{dur};
  if (PlayerMP* m = playerMP.get()) m->SetGodsStrengthRegening(true);
  if (StandSilverC* s = standSilver.get()) s->SpellSpirit(false);
}

// Keeps the same timing as SetSpell but puts the spirit in fire mode, which raises its blade
// damage instead of letting it shoot.
eng::Routine Polnareff::SetfSpell() {
  PlayerMP* mp = playerMP.get();
  if (mp) {
    mp->GodsStrength(dur);
    mp->SetGodsStrengthRegening(false);
  }
  if (StandSilverC* s = standSilver.get()) s->SpellAvdol(true);
  co_await eng::Wait{dur};
  if (PlayerMP* m = playerMP.get()) m->SetGodsStrengthRegening(true);
  if (StandSilverC* s = standSilver.get()) s->SpellAvdol(false);
}

void Polnareff::AnimSpell() {
  if (PlayerMP* mp = playerMP.get()) mp->CostMP(MpCost);
  StartRoutine(SetSpell());
}

void Polnareff::AnimfSpell() {
  if (PlayerMP* mp = playerMP.get()) mp->CostMP(MpCost);
  StartRoutine(SetfSpell());
}

void Polnareff::AnimComboTimingTrue() {
  // The clip and the fallback timer both end here; whichever comes second finds the flag down and
  // does nothing, so each stop is lifted once.
  if (!comboStop_) return;
  comboStop_ = false;
  CancelInvoke("AnimComboTimingTrue");
  ComboTheWorld(false);
}

void Polnareff::AnimVictory() {
  if (!artistic) return;
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->FireVictory(artistic, Position2D());
}

// ---- hits ----

bool Polnareff::Damageable(eng::Vec2 attackerV2, int) {
  // Returns true when the hit may land. This test comes first so that an invulnerable moment does
  // not use up a shrunk guard.
  if (Invulnerable) return false;
  if (!IsMini()) return CheckSwordKnightShield(attackerV2);
  if (alessiGuard <= 0) return true;
  // With alessiGuard at its default of 1, the first hit is blocked from either side and the second
  // one lands.
  alessiGuard -= 1;
  SpiritTrigger("Guard");
  const eng::Vec2 here = Position2D();
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeShield(here);
  if (FloatImg* f = FloatImg::Instance())
    f->FloatNumber(eng::Vec3(here, 0.f), static_cast<int>(FloatNumberType::Block), 0);
  return false;
}

// ---- attacks ----

void Polnareff::Attack() {
  if (!IsMini()) {
    PlayerControl::Attack();
    return;
  }
  if (AttackCD()) return;
  StandSilverC* s = standSilver.get();
  // Shrunk, he swings together with the spirit when standing, but on the move only the spirit
  // strikes.
  if (!moving) {
    SetTriggerAttack();
    if (s) s->SetTriggerAttack(isFacingRight);
  } else if (s) {
    s->SetTriggerMoveAttack(isFacingRight);
  }
}

void Polnareff::JumpAttack() {
  if (IsMini()) {
    MiniPolnareffAttack();
    return;
  }
  // Each lunge spends one from curdashTime, and at zero the button does nothing. The shrunk lunge
  // draws on the same count.
  if (curdashTime <= 0) return;
  curdashTime -= 1;
  PlayVoiceCD(audioJumpAttack);
  JumpAttackBasic();
  PullCharacterPolnareff(kLungeSpeed, kLungeDistance);
}

// Slower and shorter than the full-size lunge, at speed 12 over 3 units against 30 over 5, and
// here the spirit strikes too.
void Polnareff::MiniPolnareffAttack() {
  if (curdashTime <= 0) return;
  curdashTime -= 1;
  PlayJumpAttack();
  if (StandSilverC* s = standSilver.get()) s->SetTriggerJumpAttack(isFacingRight);
  PullCharacterPolnareff(kMiniLungeSpeed, kMiniLungeDistance);
}

void Polnareff::JumpJump() {
  if (!IsMini()) {
    PlayerControl::JumpJump();
    return;
  }
  // The shrunk air jump is refused while AttackCD() holds, which the normal one leaves to the base
  // class.
  if (AttackCD()) return;
  JumpJumpVY();
}

// ---- the shrunk form a boss gives him ----

void Polnareff::BeAlessi() {
  SetFloatSkin(1.f);
  SetMaxHp(kShrunkHp);
  if (SliderPlayer* sp = SliderPlayer::Instance()) sp->MpSliderActiveFalse();
  // The spirit is shrunk separately, as its scale and animator state are its own.
  if (StandSilverC* s = standSilver.get()) s->MiniSilver();
  PlayIntro();
}

void Polnareff::BeAlessiDamage() {
  AnimPlay("s1Damage");
}

// ---- the guard state ----

void SilverChariotGuard::OnStateEnter(eng::Animator&, const eng::StateInfo&) {
  // The event is static because the state behaviour holds no link to the player; every enabled
  // Polnareff hears it.
  Polnareff::onBulwarkChange.Raise(true);
}

void SilverChariotGuard::OnStateExit(eng::Animator&, const eng::StateInfo&) {
  Polnareff::onBulwarkChange.Raise(false);
}
