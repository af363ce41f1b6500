/*
 * Turns the facet chosen in Upgrade into the moves he has: facet 0 depends on unlocked skills,
 * while the others use the base class's attacks. On the ground his skill is Oraora, which keeps
 * its target in alertTarget until AnimKnockback lets it go. In the air it is TimeStop, whose
 * routine stops time and starts it again after dur. CharSkill asks for the mana before either
 * begins.
 */
#include "characters/jotaro/jotaro.h"

#include "characters/jotaro/stand_star_p.h"
#include "core/ai.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/stage/the_world_color_s.h"
#include "shell/stage/time_scale.h"

Jotaro::Jotaro() {
  BindMethod("AnimKnockback", &Jotaro::AnimKnockback);
}

void Jotaro::Upgrade() {
  facetsSelect = TempData::GetCharFacetsID(kCharacterID);
  if (facetsSelect == 1) {
    SetFloatSkin(1.f);
  } else if (facetsSelect == 0) {
    card19 = CollectionSL::GetIsUnlockedSkill(kSkillMoveAttack);
    card22 = CollectionSL::GetIsUnlockedSkill(kSkillTimeStop);
    card23 = CollectionSL::GetIsUnlockedSkill(kSkillCritical);
  }
  // His row is the first, so a table that isn't empty is enough to index it.
  if (allCharStats && !allCharStats->charStats.empty()) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Jotaro.noRow", "Jotaro: the character table has no row 0; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  // Comes after the unlocks are read, because the spirit is handed card23 here.
  if (StandStarP* s = standStarP.get()) s->Init(facetsSelect, card23);
}

void Jotaro::SetAtkRelational(float _atk) {
  if (StandStarP* s = standStarP.get()) s->SetDmg(_atk);
}

void Jotaro::SetDurationAmp(int cd) {
  // The percentage applies to the current dur, so calls build on each other: 10 with 120 becomes
  // 12, and a second 120 makes it 14.4.
  dur = dur * static_cast<float>(cd) * 0.01f;
}

void Jotaro::Attack() {
  if (facetsSelect != 0) {
    PlayerControl::Attack();
    return;
  }
  if (AttackCD()) return;
  StandStarP* s = standStarP.get();
  // Only facet 0 gets this far. Standing, he and the spirit both play the attack; walking, the
  // unlock decides between the full move and the spirit's punch alone.
  if (!moving) {
    SetTriggerAttack();
    if (s) s->SetTriggerAttack(isFacingRight);
  } else if (card19) {
    MoveAttack();
  } else if (s) {
    s->SetTriggerAttack(isFacingRight);  // locked walking attack: a plain punch, no voice
  }
}

void Jotaro::JumpAttack() {
  // Facet 0 without the unlock skips the base jump attack and gets a voice and the spirit's punch.
  if (facetsSelect != 0 || card19) {
    PlayerControl::JumpAttack();
    return;
  }
  if (AttackCD()) return;
  PlayVoiceCD(audioAttack);
  if (StandStarP* s = standStarP.get()) s->SetTriggerAttack(isFacingRight);
}

void Jotaro::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (grounded) {
    if (mp->CostToAttack(MpCost)) Oraora();
  } else if (card22) {
    if (mp->CostToAttack(MpCost)) TimeStop();
  }
}

eng::Vec2 Jotaro::SpellBoxCenter() const {
  eng::Vec3 p = transform().TransformPoint(eng::Vec3(spellBox, 0.f));
  return {p.x, p.y};
}

void Jotaro::PlayFixedVoice(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[index]);
}

void Jotaro::Oraora() {
  PlayFixedVoice(audioSpell, 0);
  PlaySpell();
  // The result replaces the old target even when nothing is found, so AnimKnockback can't act on a
  // foe from an earlier rush.
  alertTarget = Physics2DBox::Detect(SpellBoxCenter(), kSpellBoxSize, Position2D());
  if (eng::Object* t = alertTarget.get()) {
    if (Unit* u = t->Get<Unit>()) u->BeStun(kRushStun);
    // The stun needs a Unit and the rush state an AI, so a target with only one of them gets just
    // that part.
    if (AI* ai = t->Get<AI>()) ai->AIStateOraOra();
    CameraShake(kRushShakeDuration, kRushShakeStrength);
  }
  if (StandStarP* s = standStarP.get()) s->SetTriggerSpell(isFacingRight);
}

void Jotaro::AnimKnockback() {
  eng::Object* t = alertTarget.get();
  AI* ai = t ? t->Get<AI>() : nullptr;
  if (!ai) return;
  // The foe is released from the rush state even at 0 health; only the knockback is kept for those
  // still alive.
  ai->AIStateNormal();
  ai->ThirdCurrentActionNone();
  if (ai->CurrentHP != 0) ai->KnockbackLookAtMe(&object());
}

void Jotaro::TimeStop() {
  // The facet picks the clip, with a negative one taken as 0. An index beyond the list is silent,
  // as PlayFixedVoice checks the range.
  PlayFixedVoice(audioSpellAir, static_cast<size_t>(facetsSelect < 0 ? 0 : facetsSelect));
  if (theWorld)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(theWorld, Position2D());
  PlaySpell1();
  if (PlayerMP* mp = playerMP.get()) mp->GodsStrength(dur);
  // The routine gets the same dur as GodsStrength above, so change them together.
  StartRoutine(SpellTheWorld(dur));
}

eng::Routine Jotaro::SpellTheWorld(float d) {
  // Found each time: a stage without the scenery look still stops time.
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorld();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorld();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(false);
  // What was switched before the wait is undone after it; a new effect added above needs its
  // counterpart below.
  co_await eng::Wait{d};
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorldExit();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorldExit();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}
