/*
 * Sorts the skill by stance: on the ground mana picks the spell or the ward, in the air the bike
 * is mounted or left. The ground branches only start a clip, and the effects come later through
 * AnimSpell, AnimStoneEnter and AnimSummonStone. The bike and the spell can overlap, so both take
 * the skin from SkinNow instead of setting their own.
 */
#include "characters/josuke/josuke.h"

#include "characters/josuke/crazy_diamond.h"
#include "characters/josuke/jsk_stone.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/player_mp.h"
#include "shell/data/records.h"

Josuke::Josuke() {
  BindMethod("AnimSpell", &Josuke::AnimSpell);
  BindMethod("AnimStoneEnter", &Josuke::AnimStoneEnter);
  BindMethod("AnimSummonStone", &Josuke::AnimSummonStone);
}

void Josuke::Upgrade() {
  // Row 12 exists only when the table holds at least 13 rows, hence the strict comparison.
  if (allCharStats && static_cast<int>(allCharStats->charStats.size()) > kCharacterID) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Josuke.noRow", "Josuke: the character table has no row 12; using plain stats");
    SwitchUpgradeBasic(400, 5, 45, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  if (CrazyDiamond* cd = crazyDiamond.get()) cd->Init();
}

void Josuke::SetAtkRelational(float _atk) {
  if (Damager* d = damagerMotor.get()) d->SetDmg(eng::RoundToInt(_atk * kMotorFactor));
  if (CrazyDiamond* cd = crazyDiamond.get()) cd->SetDmg(_atk);
}

void Josuke::CharSkill() {
  if (grounded) {
    // Nothing is spent here: the spell's clip pays when it gets going.
    PlayerMP* mp = playerMP.get();
    if (mp && mp->EnoughMP(MpCost))
      PlaySpell();
    else
      PlaySpell_2();
  } else if (!isRidingMotorcycle) {
    MotorcycleRideOn();
  } else {
    MotorcycleRideOff();
  }
}

float Josuke::SkinNow() const {
  // The bike is tested first: mounting during the spell shows 2, and getting off returns to 1
  // while the spell lasts or to 0 once it is over.
  if (isRidingMotorcycle) return kSkinMotorcycle;
  return ghost_ ? kSkinGhost : kSkinNormal;
}

void Josuke::MotorcycleRideOn() {
  isRidingMotorcycle = true;
  // The ride begins at half throttle the way he faces, whatever speedCur held before.
  speedCur = isFacingRight ? kMountThrottle : -kMountThrottle;
  SetFloatSkin(SkinNow());
  PlayVoice(audioMotorcycleStart);
}

void Josuke::MotorcycleRideOff() {
  isRidingMotorcycle = false;
  SetFloatSkin(SkinNow());
}

void Josuke::AnimSpell() {
  if (PlayerMP* mp = playerMP.get()) {
    // Regeneration stays off until SetGhost turns it back on after dur, so the two belong
    // together.
    mp->SetGodsStrengthRegening(false);
    mp->CostMP(MpCost);  // clamps at 0 if the bar fell meanwhile
    mp->GodsStrength(dur);
  }
  PlayVoice(audioSpell);
  StartRoutine(SetGhost());
}

eng::Routine Josuke::SetGhost() {
  // Has to be set before SkinNow is asked, since that reads it; the same order holds when the
  // spell ends.
  ghost_ = true;
  SetFloatSkin(SkinNow());
  if (CrazyDiamond* cd = crazyDiamond.get()) cd->SetCriticalStrike(true);
  debuffImmunity = true;
  co_await eng::Wait{dur};
  // A second spell cast meanwhile runs on, but the first to end takes the effects away.
  ghost_ = false;
  SetFloatSkin(SkinNow());
  if (CrazyDiamond* cd = crazyDiamond.get()) cd->SetCriticalStrike(false);
  debuffImmunity = false;
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}

void Josuke::AnimStoneEnter() {
  // A ward still standing is sent off first, as AnimSummonStone will raise that same object again.
  if (JskStone* s = jskStone.get(); s && s->object().IsActiveInScene()) s->Unsummon();
  if (CrazyDiamond* cd = crazyDiamond.get()) cd->Slam();
}

void Josuke::AnimSummonStone() {
  SimpleObjectPooler* pool = stonePooler.get();
  // The pool is asked only while no ward is held; after that the one in jskStone is reused, so he
  // has a single ward.
  if (!jskStone && pool)
    if (eng::Object* o = pool->GetPooledGameObject()) jskStone = o->Get<JskStone>();
  JskStone* s = jskStone.get();
  if (!s) return;
  // Moved before Init, which switches the ward on, so that it doesn't appear at its old place.
  if (pool) s->transform().SetPosition(pool->transform().position());
  s->Init();
}
