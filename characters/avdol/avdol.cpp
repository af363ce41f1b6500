/*
 * Adds character 3's own moves to the shared player control: the skill cast, the double jump's
 * summon and the victory picture. Upgrade turns unlocks, slot picks and the character table into
 * stats and burning, and SetAtkRelational spreads one attack value over spirit, summons and
 * burning. Summon damage is kept here and copied over when a summon is called, so a changed value
 * reaches it at the next call.
 */
#include "characters/avdol/avdol.h"

#include "characters/avdol/bedlam.h"
#include "characters/avdol/fire_candle.h"
#include "characters/avdol/stand_m_red.h"
#include "core/artistic_gunner.h"
#include "core/burning_effect.h"
#include "core/damage_table.h"
#include "core/gunner_velocity.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"

Avdol::Avdol() {
  BindMethod("AnimJumpJump", &Avdol::AnimJumpJump);
  BindMethod("AnimVictory", &Avdol::AnimVictory);
}

void Avdol::Upgrade() {
  card70 = CollectionSL::GetIsUnlockedSkill(kSkillBurning);
  if (TempData::GetSlotIndex(kSlotStrongSpirit) == 1)
    if (StandMRed* s = standMRed.get()) s->AttackBuffEnable();
  if (card70) BurningEnable();
  // Row 3 exists only if the table holds at least four rows; a shorter or absent table gets the
  // plain stats below.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Avdol.noRow", "Avdol: the character table has no row 3; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void Avdol::BurningEnable() {
  burningEnable = true;
  if (StandMRed* s = standMRed.get()) s->BurningEnable(burningExecutor.get());
}

namespace {
// Factors on the attack value: at 100 they come to 150 for the candle, 100 for the companion and
// 50 for burning.
constexpr DamageRow<Avdol> kDamages[] = {
    {NumberIn<&Avdol::fireCandleDmg>, 1.5f},
    {NumberIn<&Avdol::bedlamDmg>, 1.f},
    {DamageOf<&Avdol::burningExecutor>, 0.5f},
};
}  // namespace

void Avdol::SetAtkRelational(float atk) {
  if (StandMRed* s = standMRed.get()) s->SetDmg(atk);
  ApplyDamages(*this, atk, kDamages);
}

void Avdol::CharSkill() {
  PlayerMP* mp = playerMP.get();
  // A refused payment ends the cast here, before the voice or either trigger.
  if (!mp || !mp->CostToAttack(MpCost)) return;
  PlayVoice(audioSpell);
  // No casting bracket: he keeps moving, and can be hit, while the spirit throws.
  SetTriggerSpell();
  if (StandMRed* s = standMRed.get()) s->SetTriggerSpell(isFacingRight);
}

void Avdol::DoFireCandle() {
  GunnerSummon* g = gunnerSummon.get();
  eng::Object* o = g ? g->FireGO() : nullptr;
  // Stored even when null, so a failed summon does not leave the previous candle referenced.
  fireCandle = o;
  if (!o) return;
  if (FireCandle* c = o->Get<FireCandle>())
    c->Init(isFacingRight, burningEnable, burningExecutor.get(), fireCandleDmg);
  o->SetActive(true);
}

void Avdol::DoBedlam() {
  const eng::Vec3 here = transform().position();
  if (Bedlam* b = bedlam.get()) {
    // A companion still out only has his time restarted: called at 0 s and again at 3 s, he leaves
    // at 8 s, not 5 s. One that has gone out is moved and switched on again, without a second
    // Init.
    if (b->object().IsActiveSelf()) {
      b->ReCoroutine(bedlamDmg);
      return;
    }
    b->transform().SetPosition(here);
    b->object().SetActive(true);
    b->SetBulletsDamage(bedlamDmg);
    b->StartExitRoutine();
    return;
  }
  if (!bedlamGO) return;
  eng::Object* o = eng::Instantiate(bedlamGO, here);
  Bedlam* b = o ? o->Get<Bedlam>() : nullptr;
  bedlam = b;
  if (!b) return;
  b->Init(&object(), burningEnable, burningExecutor.get());
  b->transform().SetPosition(here);
  b->SetBulletsDamage(bedlamDmg);
  b->StartExitRoutine();
}

void Avdol::AnimJumpJump() {
  // Any pick other than 0 calls the companion. The voice is optional, and the summon goes ahead
  // without it.
  const bool companion = TempData::GetSlotIndex(kSlotDoubleJump) != 0;
  const size_t voice = companion ? 1 : 0;
  if (voice < jumpJumpSE.size() && jumpJumpSE[voice])
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(jumpJumpSE[voice]);
  if (companion)
    DoBedlam();
  else
    DoFireCandle();
}

void Avdol::AnimVictory() {
  if (!artistic) return;
  if (ArtisticGunner* g = eng::FindFirst<ArtisticGunner>()) g->FireVictory(artistic, Position2D());
}
