/*
 * Runs the kit of a ranged player character: it sets up his skills, scales their damage and turns
 * skill calls and animation events into turrets, stuns, a barrage or a slam. Upgrade() comes
 * first, since the unlocks and cooldown slots it stores decide later whether an air skill may run.
 * A skill method then starts an animation, and that animation's events do much of the visible
 * work, such as placing turrets. Both halves share alertTarget and firstTimeBct1, so a target
 * found when the skill starts is still known when its event arrives.
 */
#include "characters/kakyoin/kakyoin.h"

#include "characters/kakyoin/hermit_purple.h"
#include "characters/kakyoin/kakyoin_emerald.h"
#include "characters/kakyoin/mines.h"
#include "characters/kakyoin/stand_h_green.h"
#include "core/ai.h"
#include "core/artistic_gunner.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"
#include "shell/stage/camera_controller.h"
#include "shell/stage/dialogue_box.h"

namespace {
// Cooldown slots: icon id and seconds.
constexpr int kSlamIcon = 7;
constexpr int kBarrageIcon = 8;
constexpr int kSecondTurretIcon = 1;
constexpr float kAirSkillCooldown = 30.f;
constexpr float kSecondTurretCooldown = 4.f;
constexpr float kJumpArtTime = 0.5f;
constexpr float kBarrageArtTime = 1.5f;
constexpr eng::Vec2 kBarrageArtOffset{9.f, 0.f};
constexpr float kSlamShakeTime = 1.f;
constexpr float kSlamShakeStrength = 0.2f;

// Gives null when there is no HUD slider. Ready() reads a null slot as not ready, so a skill
// without its slot stays shut.
PlayerCD* AskSlot(int icon, float seconds) {
  SliderPlayer* sp = SliderPlayer::Instance();
  return sp ? sp->GetPlayercdSetIcon(icon, seconds) : nullptr;
}
bool Picked(int slot) {
  return TempData::GetSlotIndex(slot) == 1;
}
bool Ready(const eng::Ref<PlayerCD>& slot) {
  PlayerCD* p = slot.get();
  return p && p->GetSpellEnable();
}
}  // namespace

// The strings are the names animation events call, so renaming a method must leave its string
// alone.
Kakyoin::Kakyoin() {
  BindMethod("AnimJumpJump", &Kakyoin::AnimJumpJump);
  BindMethod("AnimComboAudio", &Kakyoin::AnimComboAudio);
  BindMethod("AnimSpell", &Kakyoin::AnimSpell);
  BindMethod("AnimSpellExit", &Kakyoin::AnimSpellExit);
  BindMethod("AnimSpellAir", &Kakyoin::AnimSpellAir);
  BindMethod("AnimSpellJJ", &Kakyoin::AnimSpellJJ);
  BindMethod("AnimSpell1Effect", &Kakyoin::AnimSpell1Effect);
}

// The slam takes the air slot only when it is both picked and unlocked; a picked but locked slam
// leaves the slot to the barrage. AirSkill() repeats this test, and the two must stay alike, or it
// would look at a slot that was never asked for.
void Kakyoin::Upgrade() {
  card13 = CollectionSL::GetIsUnlockedSkill(kSkillBigBullet);
  card15 = CollectionSL::GetIsUnlockedSkill(kSkillBarrage);
  card16 = CollectionSL::GetIsUnlockedSkill(kSkillSlam);
  // The HUD fills its slots in the order asked, so this order is what the player sees.
  if (Picked(kSlotSlam) && card16)
    slamPlayerCD = AskSlot(kSlamIcon, kAirSkillCooldown);
  else if (card15)
    spellAirPlayerCD = AskSlot(kBarrageIcon, kAirSkillCooldown);
  if (Picked(kSlotBigBullet) && card13)
    if (StandHGreen* s = standHGreen.get()) s->BulletMEnable();
  if (Picked(kSlotSecondTurret)) jumpJumpPlayerCD = AskSlot(kSecondTurretIcon, kSecondTurretCooldown);
  if (Mines* m = mines.get()) m->Init();
  // After the slots: the bought cooldown reductions applied here must reach them.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Kakyoin.noRow", "Kakyoin: the character table has no row 1; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

namespace {
constexpr DamageRow<Kakyoin> kDamages[] = {
    {NumberIn<&Kakyoin::emeraldDmg>, 0.5f},
    {DamageOf<&Kakyoin::roadRollerDmg>, 15.f},
};
}  // namespace

// An attack of 20 gives the turrets 10 and the slam 300. The turret figure is only stored here and
// handed over at the next summon, so turrets already out keep the old one.
void Kakyoin::SetAtkRelational(float _atk) {
  if (StandHGreen* s = standHGreen.get()) s->SetDmg(_atk);
  ApplyDamages(*this, _atk, kDamages);
  if (Mines* m = mines.get()) m->SetDmg(_atk);
}

// Upgrade() fills at most one of the two air slots, so an empty slot is normal here and is
// skipped.
void Kakyoin::SetCooldownReduction(int cd) {
  for (const eng::Ref<PlayerCD>* slot : {&jumpJumpPlayerCD, &slamPlayerCD, &spellAirPlayerCD})
    if (PlayerCD* p = slot->get()) p->ReductionCD(cd);
  if (StandHGreen* s = standHGreen.get()) s->BulletMCooldownReduction(cd);
  if (Mines* m = mines.get()) m->ReductionCD(cd);
}

void Kakyoin::CharSkill() {
  if (grounded)
    GroundSkill();
  else
    AirSkill();
}

// The search runs before the mana is paid, but its result does not affect the price: a cast that
// finds nobody still costs MpCost. Without enough mana the method ends before PlayerSpell(true),
// so there is no spell state to undo.
void Kakyoin::GroundSkill() {
  const eng::Vec3 c = spellBox ? spellBox->transform().position() : transform().position();
  alertTarget = Physics2DBox::Detect({c.x, c.y}, kSpellBoxSize, Position2D());
  const bool vine = Picked(kSlotVine);
  PlayerMP* mp = playerMP.get();
  if (!mp || !mp->CostToAttack(MpCost)) return;
  PlayerSpell(true);
  eng::Object* target = alertTarget.get();
  HermitPurple* hp = hermitPurple.get();
  if (!vine) {
    AlertTargetBeStun(kPlainStun);
    PlaySpell();
    return;
  }
  if (target && firstTime) {
    // Once in his life: the long version, under a time stop, with its lines.
    firstTime = false;
    // Tells AnimSpell() to end the time stop and only then stun the target, so the stun is counted
    // from the end of the long version.
    firstTimeBct1 = true;
    ComboTheWorld(true);
    PlayCombo();
    if (hp) hp->SetJos(Position2D(), isFacingRight, target->transform().position().x);
    return;
  }
  PlaySpell();
  if (target && hp) {
    hp->SetJos(Position2D(), isFacingRight, target->transform().position().x);
    hp->JosAttack();
    AlertTargetBeStun(kVineStun);
  }
}

// No mana is spent here; the cooldown slot is the gate. With the slam chosen, an unready slot ends
// the call instead of falling through to the barrage.
void Kakyoin::AirSkill() {
  if (Picked(kSlotSlam) && card16) {
    if (Ready(slamPlayerCD)) RoadRoller();
    return;
  }
  if (card15 && Ready(spellAirPlayerCD)) StartRoutine(EmeraldSplash());
}

// The target may have gone since the search, or may carry no AI; either way nothing happens.
void Kakyoin::AlertTargetBeStun(float dur) {
  if (eng::Object* t = alertTarget.get())
    if (AI* ai = t->Get<AI>()) ai->BeStun(dur);
}

void Kakyoin::PlayFixedVoice(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[index]);
}

void Kakyoin::RoadRoller() {
  PlayFixedVoice(audioSpellAir, 1);
  PlaySpell1();
}

// A routine, because the time stop has to be lifted again kBarrageTime later. The turrets
// themselves come from AnimSpellJJ() while the clip plays.
eng::Routine Kakyoin::EmeraldSplash() {
  ComboTheWorld(true);
  PlayFixedVoice(audioSpellAir, 0);
  PlaySpellAir();
  co_await eng::Wait{kBarrageTime};
  ComboTheWorld(false);
}

// The turret gets its place, bullet pool and damage before it is switched on, so it never wakes
// with the values of its last use. With no pool or no free object, go becomes null and nothing is
// dropped.
void Kakyoin::SummonEmerald(eng::Vec2 at) {
  SimpleObjectPooler* pool = pollerEmerald.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  go = o;
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(at, 0.f));
  if (KakyoinEmerald* k = o->Get<KakyoinEmerald>()) {
    k->SetPooler(pollerBullet.get());
    k->SetDmg(emeraldDmg);
  }
  o->SetActive(true);
}

void Kakyoin::SummonAt(const std::vector<eng::Ref<eng::Object>>& points, size_t i) {
  if (i >= points.size()) return;
  if (eng::Object* p = points[i].get()) {
    const eng::Vec3 at = p->transform().position();
    SummonEmerald({at.x, at.y});
  }
}

// Point 0 gets a turret on every call; point 1 needs the pick and a ready slot.
void Kakyoin::AnimJumpJump() {
  SummonAt(JJTransform, 0);
  if (Picked(kSlotSecondTurret) && Ready(jumpJumpPlayerCD)) SummonAt(JJTransform, 1);
  if (artistic)
    if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(artistic, kJumpArtTime, Position2D());
}

void Kakyoin::AnimComboAudio(int i) {
  if (i < 0 || i > 3) return;
  if (i < 3) PlayFixedVoice(comboAudio, static_cast<size_t>(i));
  if (DialogueBox* box = DialogueBox::Instance()) box->StartDialogue(kFirstComboLine + i);
}

void Kakyoin::AnimSpell() {
  if (firstTimeBct1) {
    firstTimeBct1 = false;
    ComboTheWorld(false);
    AlertTargetBeStun(kVineStun);
  }
  PlayFixedVoice(audioSpell, 0);
  if (StandHGreen* s = standHGreen.get()) s->SetTriggerSpell1(isFacingRight);
}

// Gives back the spell state GroundSkill() took with PlayerSpell(true).
void Kakyoin::AnimSpellExit() {
  PlayerSpell(false);
}

// Moves the barrage onto the camera's view. The other drop points are children of point 0, so
// moving that one carries them all, and this event has to come before the AnimSpellJJ() calls that
// use them. Without a camera controller the player's own position serves as centre.
void Kakyoin::AnimSpellAir() {
  CameraController* cam = CameraController::Instance();
  const eng::Vec2 centre = cam ? cam->GetPosition() : Position2D();
  if (Web) eng::Instantiate(Web, eng::Vec3(centre, 0.f));
  if (!spellPoints.empty())
    if (eng::Object* p = spellPoints[0].get()) p->transform().SetPosition(eng::Vec3(centre, 0.f));
  if (spellAirArtistic)
    if (ArtisticGunner* g = ArtisticGunner::Instance())
      g->Fire(spellAirArtistic, kBarrageArtTime, centre + kBarrageArtOffset);
}

void Kakyoin::AnimSpellJJ(int i) {
  if (i >= 0) SummonAt(spellPoints, static_cast<size_t>(i));
}

// Sound, shake and burst only; the slam's damage belongs to the roadRollerDmg area.
void Kakyoin::AnimSpell1Effect() {
  const eng::Vec2 here = Position2D();
  if (roadRoller)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(roadRoller, here);
  CameraShake(kSlamShakeTime, kSlamShakeStrength);
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Death2(here);
}
