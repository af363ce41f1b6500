/*
 * Sets up character 4 by form, decides what his skill and double jump do, and carries out the
 * events his clips fire. CharSkill pays nothing itself: it starts a clip, and AnimSpell, called
 * from that clip, takes the mana and starts SpellTheWorld. That routine holds the stop for
 * theWorldDur and sets ableRoadRoller, which a second press in CharSkill spends. Upgrade must come
 * first, since it picks the form and the base duration that SetDurationAmp scales.
 */
#include "characters/dio/dio.h"

#include "characters/dio/stand_the_world.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/player_mp.h"
#include "engine/render/sprite_renderer.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/read_all_text.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/stage/the_world_color_s.h"
#include "shell/stage/time_scale.h"

Dio::Dio() {
  BindMethod("AnimSpell", &Dio::AnimSpell);
  BindMethod("AnimSpell1Effect", &Dio::AnimSpell1Effect);
  BindMethod("AnimRoadRollerExit", &Dio::AnimRoadRollerExit);
  BindMethod("AnimGround", &Dio::AnimGround);
  BindMethod("AnimKnife", &Dio::AnimKnife);
}

namespace {
// Whether the stage being played belongs to the part of the story with the other road roller.
bool StageOfRoadRollerPart() {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();  // a scene opened on its own
  const auto& rows = tables->AllStageInfo().stageInfos;
  // The id is used directly as a row index, so both ends are checked before the cast; a negative
  // one would turn into a huge index. A stage outside the table counts as another part.
  const int id = TempData::GetStageID();
  return id >= 0 && id < static_cast<int>(rows.size()) &&
         rows[static_cast<size_t>(id)].Part == Dio::kRoadRollerStagePart;
}
}  // namespace

void Dio::Upgrade() {
  facetsSelect = TempData::GetCharFacetsID(kCharacterID);
  if (facetsSelect != 0) {
    SetFloatSkin(1.f);
    theWorldDur = kTimeStopForm1;
    if (StageOfRoadRollerPart()) {
      if (eng::SpriteRenderer* sr = roadRollerSprite.get(); sr && roadRoller1) sr->SetSprite(roadRoller1);
      roadRollerAudio = 1;
    }
  } else {
    theWorldDur = kTimeStopForm0;
  }
  // The duration set above is what a bought duration bonus inside the basic set-up scales.
  if (allCharStats && static_cast<int>(allCharStats->charStats.size()) > kCharacterID) {
    // Row 4 needs a table of at least five rows, hence the strict comparison above.
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Dio.noRow", "Dio: the character table has no row 4; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  AddHpRegen(1);  // after the basic set-up, which clears regeneration
}

namespace {
// Each factor multiplies the attack value: at 10, a knife does 4, the slam 30 and the road roller
// 150. The slam's result is kept as a number, since its area comes from a pool and gets it only in
// AnimGround.
constexpr DamageRow<Dio> kDamages[] = {
    {DamageOf<&Dio::gunnerKnife>, 0.4f},
    {NumberIn<&Dio::slamDmg>, 3.f},
    {DamageOf<&Dio::roadRollerDmg>, 15.f},
};
}  // namespace

void Dio::SetAtkRelational(float atk) {
  if (StandTheWorld* s = standTheWorld.get()) s->SetDmg(atk, this);
  ApplyDamages(*this, atk, kDamages);
}

void Dio::SetDurationAmp(int percent) {
  // Works on the current value, so calls build on each other: 120 turns 5 seconds into 6, and
  // another 120 makes it 7.2.
  theWorldDur = theWorldDur * static_cast<float>(percent) * 0.01f;
}

void Dio::JumpJump() {
  if (facetsSelect != 0 && facetsSelect != 1) return;
  const int slot = facetsSelect == 0 ? kSlamSlotForm0 : kSlamSlotForm1;
  if (TempData::GetSlotIndex(slot) != 0) {
    // The dive keeps the air jump and ignores the attack wait.
    PlaySlam();
    PullCharacterDio(kSlamSpeed);
    return;
  }
  if (AttackCD()) return;
  PlayFixedVoice(audioJumpJump, 0);
  JumpJumpBasic();
}

void Dio::PlayFixedVoice(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(clips[index]);
}

void Dio::CharSkill() {
  TimeScale* ts = eng::FindFirst<TimeScale>();
  // Tested before mana, so the roller needs none. The running stop is checked as well as the flag,
  // because the flag stays set when a stop ends without a roller.
  if (ts && ts->theWorldIng && ableRoadRoller && facetsSelect == 1) {
    const size_t voice = static_cast<size_t>(roadRollerAudio);
    if (voice < audioSpellAir.size() && audioSpellAir[voice])
      if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(audioSpellAir[voice]);
    PlayerSpell(true);
    PlaySpell1();
    // Spent at the press, so one stop gives one roller.
    ableRoadRoller = false;
    return;
  }
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (mp->EnoughMP(MpCost)) {
    PlayVoice(audioSpell);
    if (theWorld)
      if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(theWorld, Position2D());
    PlayerSpell(true);
    PlaySpell();
  }
  mp->MpSliderBlink();  // also when the stop starts: the mana is only paid by the clip
}

void Dio::AnimSpell() {
  if (PlayerMP* mp = playerMP.get()) {
    // Paid here and not at the press, so a clip cut short before this event costs nothing.
    mp->CostMP(MpCost);
    mp->GodsStrength(theWorldDur);
  }
  PlayerSpell(false);
  StartRoutine(SpellTheWorld());
}

eng::Routine Dio::SpellTheWorld() {
  // Found each time: a stage without the scenery look still stops time.
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorld();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorld();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(false);
  ableRoadRoller = true;
  co_await eng::Wait{theWorldDur};
  // Looked up again, because the object found before the wait may be gone by now.
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorldExit();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorldExit();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}

void Dio::AnimSpell1Effect() {
  const eng::Vec2 p = Position2D();
  if (roadRoller)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(roadRoller, p);
  CameraShake(kImpactShakeDuration, kImpactShakeStrength);
  if (CommonEffectGunner* fx = eng::FindFirst<CommonEffectGunner>()) fx->Death2(p);
}

void Dio::AnimRoadRollerExit() {
  PlayerSpell(false);
}

void Dio::AnimGround() {
  if (jumpJumpSE)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(jumpJumpSE, Position2D());
  SimpleObjectPooler* pool = slamPooler.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  slamGO = o;
  if (!o) return;
  o->transform().SetPosition(pool->transform().position());
  // Set before activation and on every use, because a pooled area may still hold the damage of an
  // earlier slam.
  if (DamagerSetDmg* d = o->Get<DamagerSetDmg>()) d->SetDmg(slamDmg);
  o->SetActive(true);
}

void Dio::AnimKnife() {
  if (GunnerVelocityDmg* g = gunnerKnife.get()) g->Fire(isFacingRight);
}
