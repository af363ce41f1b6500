/*
 * Runs character 9's choices and timers, then the crawler and the tree he sends out. CharSkill and
 * MoveAttack mostly choose: they start clips or spirit moves, and the clips call back the Anim
 * methods that spend mana, heal or grow the tree. The fields buffing, healPerSecond and summonGO
 * carry state from one step to the next. The crawler and the tree are reused through pools, so
 * their Init methods must reset what an earlier use left behind.
 */
#include "characters/giorno/giorno.h"

#include "characters/giorno/giorno_bee.h"
#include "characters/giorno/stand_gold_e.h"
#include "core/artistic_gunner.h"
#include "core/burning_effect.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/collection_sl.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/hud/slider_player.h"

Giorno::Giorno() {
  BindMethod("AnimSpell", &Giorno::AnimSpell);
  BindMethod("AnimHeal", &Giorno::AnimHeal);
  BindMethod("AnimTreeEnter", &Giorno::AnimTreeEnter);
  BindMethod("AnimSummonTree", &Giorno::AnimSummonTree);
  BindMethod("AnimJumpJumpAudio", &Giorno::AnimJumpJumpAudio);
  BindMethod("AnimVictory", &Giorno::AnimVictory);
  BindMethod("AnimSpellAirEnter", &Giorno::AnimSpellAirEnter);
  BindMethod("AnimSpellAirExit", &Giorno::AnimSpellAirExit);
}

void Giorno::Upgrade() {
  card54 = CollectionSL::GetIsUnlockedSkill(kSkillHeal);
  // The slot must exist before the stats: bought cooldown bonuses applied there reach it.
  if (SliderPlayer* sp = SliderPlayer::Instance())
    moveAttackCD = sp->GetPlayercdSetIcon(kMoveAttackIcon, moveAttackCooldown);
  // Holds a copy of the cooldown, so it has to be rebuilt whenever the cooldown changes, as
  // SetCooldownReduction does.
  moveAttackEffectWFS = eng::Wait{moveAttackCooldown};
  SetStandHazeExecutor();
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Giorno.noRow", "Giorno: the character table has no row 9; using plain stats");
    SwitchUpgradeBasic(350, 6, 40, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
}

void Giorno::SetStandHazeExecutor() {
  if (StandGoldE* s = standGoldE.get()) s->SetHazeExecutor(hazeExecutor.get());
}

namespace {
void BeeBullets(Giorno& g, int damage) {
  // Kept as well as passed on, so the number is there even while no bee is out.
  g.beeDmg = damage;
  if (GiornoBee* b = g.giornoBee.get()) b->SetDmg(damage);
}

constexpr DamageRow<Giorno> kDamages[] = {
    {BeeBullets, 0.8f},
    {DamageOf<&Giorno::hazeExecutor>, 0.5f},
};
}  // namespace

void Giorno::SetAtkRelational(float atk) {
  if (StandGoldE* s = standGoldE.get()) s->SetDmg(atk);
  if (BucciaratiSpt* b = bucciaratiSpt.get()) b->SetDmg(atk);
  ApplyDamages(*this, atk, kDamages);
}

void Giorno::SetDurationAmp(int percent) {
  dur = dur * static_cast<float>(percent) * 0.01f;
}

// The percent is the share that remains: 80 turns 10 seconds into 8. The slot and the wait are cut
// alike, or the effect would show at another moment than the slot is ready.
void Giorno::SetCooldownReduction(int percent) {
  if (PlayerCD* cd = moveAttackCD.get()) cd->ReductionCD(percent);
  moveAttackCooldown = moveAttackCooldown * static_cast<float>(percent) * 0.01f;
  moveAttackEffectWFS = eng::Wait{moveAttackCooldown};
}

void Giorno::Deathrattle() {
  if (GiornoBee* b = giornoBee.get()) b->Off();
}

void Giorno::PlayAt(const Clips& clips, size_t index, bool cd) {
  if (index >= clips.size() || !clips[index]) return;
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  if (cd)
    sm->PlayPlayerAudioCD(clips[index]);
  else
    sm->PlayPlayerAudio(clips[index]);
}

void Giorno::CharSkill() {
  // Off the ground the choice ends here, before the mana check below.
  if (!grounded) {
    SummonBee();
    return;
  }
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (mp->EnoughMP(MpCost)) {
    if (TempData::GetSlotIndex(kSlotSkill) == 0) {
      Skill52();
    } else {
      PlayAt(audioSpell, 0, false);
      PlaySpell();
    }
    return;
  }
  // Short of mana the skill still does something, for free.
  if (TempData::GetSlotIndex(kSlotLowMana) == 1 && card54) {
    if (healSE)
      if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(healSE);
    // A tenth of full health, worked out at the press and healed later by AnimHeal: 350 gives 35.
    healPerSecond = eng::RoundToInt(static_cast<float>(MaximumHP) * kHealShare);
    PlaySpell_1();
  } else {
    PlaySpell_2();
  }
}

void Giorno::MoveAttack() {
  // Without a box the search is centred on himself.
  eng::Vec2 center = Position2D();
  if (eng::Object* box = moveAttackBox.get()) {
    const eng::Vec3 p = box->transform().position();
    center = {p.x, p.y};
  }
  alertTargetMoveAttack = Physics2DBox::Detect(center, kMoveAttackBoxSize, Position2D());
  PlayerCD* cd = moveAttackCD.get();
  // The slot is only asked once a foe is there, so a miss never starts its cooldown.
  if (alertTargetMoveAttack.get() && cd && cd->GetSpellEnable()) {
    // The strong strike takes its voices from index 2 up, the plain one below from index 0 up.
    PlayAt(audioMoveAttack, static_cast<size_t>(eng::Random::Range(2, 4)), true);
    if (StandGoldE* s = standGoldE.get()) s->MoveAttack(1);
    StartRoutine(MoveAttackEffectOn());
    return;
  }
  PlayAt(audioMoveAttack, static_cast<size_t>(eng::Random::Range(0, 2)), true);
  if (StandGoldE* s = standGoldE.get()) s->MoveAttack(0);
}

eng::Routine Giorno::MoveAttackEffectOn() {
  // Started with the cooldown and just as long, so the effect marks the moment the strike is ready
  // again.
  co_await moveAttackEffectWFS;
  if (eng::Animator* a = moveAttackEffect.get()) a->SetTrigger("on");
}

void Giorno::AnimSpell() {
  if (PlayerMP* mp = playerMP.get()) {
    mp->SetGodsStrengthRegening(false);
    mp->CostMP(MpCost);
    mp->GodsStrength(dur);
  }
  StartRoutine(SetGhost());
}

// What is switched on before the wait is switched off after it, and InvulnerableOn and
// InvulnerableOff must get the same number. While set, buffing also picks the other double-jump
// sound. The regeneration turned back on at the end was turned off in AnimSpell.
eng::Routine Giorno::SetGhost() {
  if (StandGoldE* s = standGoldE.get()) s->Spell(true);
  SetFloatSkin(1.f);
  InvulnerableOn(4);
  buffing = true;
  co_await eng::Wait{dur};
  if (StandGoldE* s = standGoldE.get()) s->Spell(false);
  SetFloatSkin(0.f);
  InvulnerableOff(4);
  buffing = false;
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}

void Giorno::AnimHeal() {
  Heal(healPerSecond, true);
}

void Giorno::AnimTreeEnter() {
  PlayAt(treeSE, 0, false);
  if (eng::Object* t = summonGO.get())
    if (t->IsActiveSelf())
      if (GrnTree* tree = t->Get<GrnTree>()) tree->Unsummon();
}

void Giorno::AnimSummonTree() {
  PlayAt(treeSE, 1, false);
  SimpleObjectPooler* pool = treePooler.get();
  if (!pool) return;
  // Taken from the pool once and kept, so calling again moves the same tree instead of adding a
  // second.
  if (!summonGO.get()) summonGO = pool->GetPooledGameObject();
  eng::Object* t = summonGO.get();
  if (!t) return;
  t->transform().SetPosition(pool->object().transform().position());
  if (GrnTree* tree = t->Get<GrnTree>()) tree->Init();
}

void Giorno::AnimJumpJumpAudio() {
  PlayAt(jumpJumpSE, buffing ? 1 : 0, true);
}

void Giorno::AnimVictory() {
  if (!artistic) return;
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->FireVictory(artistic, Position2D());
}

// ---- crawler ----

GrnSnake::GrnSnake() {
  BindMethod("EndLife", &GrnSnake::EndLife);
}

void GrnSnake::Init(bool isFR, int dmg, HazeExecutor* h) {
  body2D = object().Get<eng::Body>();
  if (Damager* d = damager.get()) {
    d->buffExecutor = h;
    d->damage = dmg;
  }
  isFacingRight = isFR;
  transform().SetEulerAngles(eng::Vec3(0.f, isFR ? 0.f : 180.f, 0.f));
  moving = true;
  // A reused crawler may still have an earlier timer pending, which would end the new run too
  // soon.
  CancelInvoke("EndLife");
  Invoke("EndLife", kLife);
}

void GrnSnake::EndLife() {
  moving = false;
  object().SetActive(false);
}

void GrnSnake::Update() {
  if (!moving) return;
  static const uint32_t platforms = eng::Layers::GetMask({"Platforms"});
  const eng::Vec3 p = transform().position();
  const eng::Vec2 at(p.x, p.y);
  // Ground within half a unit stops the fall; otherwise it drops at 10.
  raycastHit2D = eng::Physics::Raycast(at, eng::Vec2(0.f, -1.f), kProbe, platforms);
  vy = raycastHit2D ? 0.f : -kFallSpeed;
  const float side = isFacingRight ? 1.f : -1.f;
  // The same result field is reused, so vy had to be worked out first. Facing left with no wall
  // gives -1 times 10, so -10, and past an edge both speeds apply, so it falls on a slant.
  raycastHit2D = eng::Physics::Raycast(at, eng::Vec2(side, 0.f), kProbe, platforms);
  vx = raycastHit2D ? 0.f : side * moveSpeed;
  if (eng::Body* b = body2D.get()) b->SetVelocity(eng::Vec2(vx, vy));
}

// ---- tree ward ----

void GrnTree::Upgrade() {
  IamWards(kWardHits);
}

void GrnTree::Init() {
  // Woken first: a pooled tree only learns its health on its first activation.
  object().SetActive(true);
  Rebirth();
  AlertTarget = nullptr;
  PlayIntro();
}

void GrnTree::Unsummon() {
  // Only starts the clip; the object is not switched off here.
  AnimPlay("Death");
}
