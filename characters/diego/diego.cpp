/*
 * Handles one character whose two forms share the same input methods, each branching on the facet
 * that Upgrade stores. A handler starts animations on his own animator, the spirit's, or both;
 * state hooks and clip events come back later to advance the combo, hold and release a grabbed
 * foe, stop time or launch pooled objects. alertTarget carries the foe from F0SpellAir to the grab
 * events, and combo is shared by both forms. Barrels reach him through a static event, which he
 * joins while enabled and answers by placing oil patches.
 */
#include "characters/diego/diego.h"

#include "characters/diego/diego_oil.h"
#include "core/ai.h"
#include "core/bleeding_effect.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/overlap_area.h"
#include "core/player_mp.h"
#include "shell/audio/sound_manager.h"
#include "shell/data/records.h"
#include "shell/data/temp_data.h"
#include "shell/stage/the_world_color_s.h"
#include "shell/stage/time_scale.h"

Diego::Diego() {
  BindMethod("AnimF0SpellAirEnter", &Diego::AnimF0SpellAirEnter);
  BindMethod("AnimF0SpellAirMid", &Diego::AnimF0SpellAirMid);
  BindMethod("AnimF0SpellAirExit", &Diego::AnimF0SpellAirExit);
  BindMethod("AnimF0SpellAirClear", &Diego::AnimF0SpellAirClear);
  BindMethod("AnimSpell", &Diego::AnimSpell);
  BindMethod("AnimBarrel", &Diego::AnimBarrel);
  BindMethod("AnimFireBall", &Diego::AnimFireBall);
}

void Diego::OnEnable() {
  PlayerControl::OnEnable();
  // Leaving before joining keeps him to one subscription even if enabled twice in a row; otherwise
  // each drop would spawn two patches.
  DiegoBarrel::SpawnOil.Leave(oilToken_);
  oilToken_ = DiegoBarrel::SpawnOil.Join(this, [this](eng::Vec2 p) { SpawnOil(p); });
}

void Diego::OnDisable() {
  // The handler captures this and the event is static, so it must be dropped before he goes away.
  DiegoBarrel::SpawnOil.Leave(oilToken_);
  oilToken_ = 0;
  PlayerControl::OnDisable();
}

void Diego::Upgrade() {
  facetsSelect = TempData::GetCharFacetsID(kCharacterID);
  if (facetsSelect == 0) {
    SetFloatSkin(1.f);
    // In this facet the second air jump depends on the slot's candidate; any other index leaves
    // airJumpTimes as it was.
    if (TempData::GetSlotIndex(kCrawlerSlot) == 0) airJumpTimes = 2;
  } else {
    airJumpTimes = 2;
  }
  // Row 8 needs a table of at least nine entries; a shorter or absent table takes the plain
  // numbers below.
  if (allCharStats && allCharStats->charStats.size() > static_cast<size_t>(kCharacterID)) {
    const CharStats& row = allCharStats->charStats[kCharacterID];
    SwitchUpgradeBasic(row.MaximumHP, row.ManaRegeneration, row.MpCost, row.MoveSpeed);
  } else {
    eng::Log::WarningOnce("Diego.noRow", "Diego: the character table has no row 8; using plain stats");
    SwitchUpgradeBasic(400, 5, 50, 10);
  }
  SetInitJumpData(kJumpVelocity, kAirJumpVelocity);
  SetAttackWFS020();
  // Only the spirit form calls its spirit out.
  if (eng::Animator* a = theWorldAnim.get()) a->object().SetActive(facetsSelect == 1);
}

namespace {
void BleedingOf(Diego& d, int burst, int tick) {
  if (BleedingExecutor* b = d.bleedingExecutor.get()) b->SetDmg(burst, tick);
}
// SetDmg takes burst and tick together, so this row hands the current tick back unchanged, and
// BleedingTick does the same for the burst. That lets the table scale the two by separate factors.
void BleedingBurst(Diego& d, int damage) {
  if (BleedingExecutor* b = d.bleedingExecutor.get()) BleedingOf(d, damage, b->dot);
}
void BleedingTick(Diego& d, int damage) {
  if (BleedingExecutor* b = d.bleedingExecutor.get()) BleedingOf(d, b->explodeDamage, damage);
}
// The damage goes in through Init, which also restarts the group's cleaning timer.
void FlamesOf(Diego& d, int damage) {
  if (DiegoFlameGroup* g = d.diegoFlameGroup.get()) g->Init(damage, DiegoFlameGroup::kCleanupInterval);
}
void OilBurstOf(Diego& d, int damage) {
  if (OilExecutor* o = d.oilExecutor.get()) o->SetDmg(damage);
}

constexpr DamageRow<Diego> kDamages[] = {
    {DamageOfItem<&Diego::damagers, 0>, 1.3f},
    {DamageOfItem<&Diego::damagers, 1>, 2.f},
    {DamageOfItem<&Diego::damagers, 2>, 2.4f},
    {DamageOfItem<&Diego::damagers, 3>, 2.f},
    {DamageOfItem<&Diego::damagers, 4>, 1.f},
    {DamageOfItem<&Diego::damagers, 5>, 2.f},
    {DamageOfItem<&Diego::damagers1, 0>, 1.6f},
    {DamageOfItem<&Diego::damagers1, 1>, 2.4f},
    {DamageOfItem<&Diego::damagers1, 2>, 2.4f},
    {NumberIn<&Diego::snakeDmg>, 2.5f},
    {BleedingBurst, 3.f},
    {BleedingTick, 0.3f},
    {DamageOf<&Diego::gunnerFireBall>, 0.4f},
    {FlamesOf, 1.f},
    {OilBurstOf, 1.f},
};
}  // namespace

void Diego::SetAtkRelational(float _atk) {
  ApplyDamages(*this, _atk, kDamages);
}

// The answer depends on his state alone; the attacker's place and the damage are not used.
bool Diego::Damageable(eng::Vec2, int) {
  if (Invulnerable) return false;
  return IsEvasionDef();
}

void Diego::SpiritTrigger(const char* trigger) {
  if (eng::Animator* a = theWorldAnim.get()) a->SetTrigger(trigger);
}

void Diego::Attack() {
  if (facetsSelect != 0 && facetsSelect != 1) return;
  if (AttackCD()) return;
  if (facetsSelect == 1) {
    // While he walks, his body keeps its own animation and just the spirit swings.
    if (!moving) SetTriggerAttack();
    if (eng::Animator* a = theWorldAnim.get()) {
      // Combo is set before the trigger so the spirit's attack state starts on the right step.
      // DiegoTheWorldAttack advances the counter after that.
      a->SetFloat("Combo", static_cast<float>(combo));
      a->SetTrigger("Attack");
    }
    return;
  }
  PlayVoiceCD(audioAttack);
  SetFloatCombo(combo);
  SetTriggerAttack();
}

void Diego::JumpAttack() {
  if (facetsSelect != 0 && facetsSelect != 1) return;
  if (AttackCD()) return;
  PlayVoiceCD(audioJumpAttack);
  PlayJumpAttack();
  if (facetsSelect == 1) SpiritTrigger("JumpAttack");
}

// curAirJumpTime picks the move: at 2 the jump must also pass the attack cooldown, at 1 it skips
// that check, and other values do nothing. The exception is the creature form with a nonzero slot
// index, where the count is not read here and every call lifts him and sends a crawler.
void Diego::JumpJump() {
  if (facetsSelect == 1) {
    if (curAirJumpTime == 2) {
      if (AttackCD()) return;
      if (audioJumpJump.size() > 1)
        if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(audioJumpJump[1]);
      JumpJumpBasic();
      SpiritTrigger("JumpJump");
    } else if (curAirJumpTime == 1) {
      PlaySpellAir();
      JumpJumpVY();
      SpiritTrigger("JumpJump1");
    }
    return;
  }
  if (facetsSelect != 0) return;
  if (TempData::GetSlotIndex(kCrawlerSlot) != 0) {
    JumpJumpVY();
    F0Spell();
    return;
  }
  if (curAirJumpTime == 1) {
    PlayJumpJump_1();
    JumpJumpVY();
  } else if (curAirJumpTime == 2) {
    if (AttackCD()) return;
    if (!audioJumpJump.empty())
      if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudioCD(audioJumpJump[0]);
    JumpJumpBasic();
  }
}

void Diego::CharSkill() {
  PlayerMP* mp = playerMP.get();
  if (!mp) return;
  if (facetsSelect == 0) {
    if (grounded) {
      Roll();
    } else if (mp->CostToAttack(MpCost)) {
      F0SpellAir();
    }
    return;
  }
  if (facetsSelect != 1 || !grounded) return;
  // This is just a test; AnimSpell takes the mana, so a cast cut off before that event costs
  // nothing.
  if (mp->EnoughMP(MpCost)) {
    PlayFixedVoice(audioSpell, 1);
    if (theWorld)
      if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(theWorld, Position2D());
    PlayerSpell(true);
    PlaySpell();
    if (eng::Animator* a = theWorldAnim.get()) a->Play("Spell");
  }
  // Blinks either way: the cost is only taken when the clip reaches its spell frame.
  mp->MpSliderBlink();
}

void Diego::Roll() {
  // A roll spends one dash charge instead of mana, and with none left the press does nothing.
  if (curdashTime <= 0) return;
  curdashTime -= 1;
  PlayRoll();
  SetTemporaryEvasion(kRollEvasion);
  // Both speeds scale with initMoveSpeed: at 10 they are 15 and 6.
  PullCharacterPolnareff(initMoveSpeed * 1.5f, initMoveSpeed * 0.6f);
}

void Diego::F0SpellAir() {
  // His own position serves as the box centre when no spellBox object is set.
  eng::Vec2 center = Position2D();
  if (eng::Object* box = spellBox.get()) {
    eng::Vec3 p = box->transform().position();
    center = {p.x, p.y};
  }
  // May be null on a miss. The clip still plays, so the grab events must cope with having no
  // target.
  alertTarget = Physics2DBox::Detect(center, kSpellBoxSize, Position2D());
  PlayerSpellAir(true);
  PlaySpellAir();
}

void Diego::F0Spell() {
  SimpleObjectPooler* pool = gunnerSummon.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  // Stored before the null check, so an empty pool also clears the reference to the previous
  // crawler.
  snake = o;
  if (!o) return;
  o->transform().SetPosition(transform().position());
  o->SetActive(true);
  if (DiegoSummon* s = o->Get<DiegoSummon>()) s->Init(isFacingRight, snakeDmg);
}

void Diego::PlayFixedVoice(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayPlayerAudio(clips[index]);
}

void Diego::PlayClipHere(const Clips& clips, size_t index) {
  if (index >= clips.size() || !clips[index]) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(clips[index], Position2D());
}

void Diego::DiegoAttack() {
  if (facetsSelect != 0) return;
  PlayClipHere(attackSE, 3);
  // Steps run 0, 1, 2 and back to 0. Attack has already sent the old value, so this sets up the
  // next swing.
  combo = (combo + 1) % 3;
  SetMoveSpeedValue(kAttackMoveSpeed);
}

void Diego::DiegoAttackExit() {
  if (facetsSelect == 0) ReMoveSpeed();
}

void Diego::DiegoIdle() {
  // Limited to the creature form because the spirit form's combo follows the spirit's animator;
  // his body going idle must not reset it.
  if (facetsSelect == 0) combo = 0;
}

void Diego::DiegoTheWorldAttack() {
  // The clip is picked before the counter moves, so sound and step match.
  PlayClipHere(attackSE, static_cast<size_t>(combo));
  combo = (combo + 1) % 3;
}

void Diego::DiegoTheWorldUnsummon() {
  combo = 0;
}

void Diego::AnimF0SpellAirEnter() {
  PlayFixedVoice(audioSpellAir, 0);
  // Resolved again in each grab event, since the foe may be gone by the time the clip gets here.
  eng::Object* t = alertTarget.get();
  AI* ai = t ? t->Get<AI>() : nullptr;
  if (!ai) return;
  ai->BeStun(kGrabStun);
  ai->AIStateOraOra();
}

void Diego::AnimF0SpellAirMid() {
  if (alertTarget.get()) CameraShake(kGrabShakeDuration, kGrabShakeStrength);
}

void Diego::AnimF0SpellAirExit() {
  eng::Object* t = alertTarget.get();
  if (AI* ai = t ? t->Get<AI>() : nullptr) {
    ai->AIStateNormal();
    ai->ThirdCurrentActionNone();
    // A foe at zero health is let go without the knockback.
    if (ai->CurrentHP != 0) ai->KnockbackLookAtMe(nullptr);
  }
  // Kept outside the target check so the state opened by F0SpellAir closes even when nothing was
  // caught.
  PlayerSpellAir(false);
}

void Diego::AnimF0SpellAirClear() {
  // Guards the index: the grab's damager is the fifth entry and the list may be shorter.
  if (damagers.size() > 4)
    if (Damager* d = damagers[4].get()) d->ClearIgnoreList();
}

void Diego::AnimSpell() {
  PlayerMP* mp = playerMP.get();
  if (mp) {
    mp->CostMP(MpCost);
    mp->GodsStrength(theWorldDur);
  }
  // Ends the casting state before the routine starts, so he is not held in it while time is
  // stopped.
  PlayerSpell(false);
  StartRoutine(SpellTheWorld());
}

// Turns on the time stop, the scenery look and the mana regeneration block, waits theWorldDur
// seconds, then undoes all three. AnimSpell passes the same duration to GodsStrength, so the two
// lengths agree.
eng::Routine Diego::SpellTheWorld() {
  // Found each time: a stage without the scenery look still stops time.
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorld();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorld();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(false);
  co_await eng::Wait{theWorldDur};
  // Looked up afresh rather than kept across the wait, because the stage objects may have changed
  // meanwhile.
  if (TimeScale* ts = eng::FindFirst<TimeScale>()) ts->TheWorldExit();
  if (TheWorldColorS* look = eng::FindFirst<TheWorldColorS>()) look->TheWorldExit();
  if (PlayerMP* mp = playerMP.get()) mp->SetGodsStrengthRegening(true);
}

void Diego::AnimBarrel() {
  SimpleObjectPooler* pool = poolerBarrel.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  o->transform().SetPosition(pool->object().transform().position());
  // Set up before activation, so the barrel's first update already has its new direction and
  // cleared counters.
  if (DiegoBarrel* b = o->Get<DiegoBarrel>()) b->InitBarrel(isFacingRight);
  o->SetActive(true);
}

void Diego::AnimFireBall() {
  if (GunnerVelocityDmg* g = gunnerFireBall.get()) g->Fire(isFacingRight, nullptr);
}

// Runs once for each drop a barrel raises. With no patch left in the pool, that drop is skipped.
void Diego::SpawnOil(eng::Vec2 spawnPosition) {
  SimpleObjectPooler* pool = poolerOil.get();
  eng::Object* o = pool ? pool->GetPooledGameObject() : nullptr;
  if (!o) return;
  o->transform().SetPosition(eng::Vec3(spawnPosition.x, spawnPosition.y, 0.f));
  if (DiegoOilBuff* patch = o->Get<DiegoOilBuff>()) patch->Init(oilExecutor.get());
  o->SetActive(true);
}

// ---- crawler ----

DiegoSummon::DiegoSummon() {
  // The string must match the one Init passes to Invoke and CancelInvoke, or the crawler would not
  // be retired.
  BindMethod("EndLife", &DiegoSummon::EndLife);
}

void DiegoSummon::Init(bool isFR, int dmg) {
  body2D = object().Get<eng::Body>();
  if (Damager* d = damager.get()) d->damage = dmg;
  isFacingRight = isFR;
  transform().SetEulerAngles(eng::Vec3(0.f, isFR ? 0.f : 180.f, 0.f));
  moving = true;
  // A pooled crawler may still hold a timer from its last run, which would end this one early.
  CancelInvoke("EndLife");
  Invoke("EndLife", kLife);
}

void DiegoSummon::EndLife() {
  // Clearing the flag makes Update return at once until the next Init.
  moving = false;
  object().SetActive(false);
}

void DiegoSummon::Update() {
  if (!moving) return;
  static const uint32_t platforms = eng::Layers::GetMask({"Platforms"});
  eng::Vec3 p = transform().position();
  eng::Vec2 at(p.x, p.y);
  // Two probes of 0.5 units set the two speeds independently. With moveSpeed 10, facing left over
  // a gap with no wall, vx is -10 and vy is -10; ground below makes vy 0, and a wall ahead makes
  // vx 0. The second probe overwrites raycastHit2D, so vy must be worked out first.
  raycastHit2D = eng::Physics::Raycast(at, eng::Vec2(0.f, -1.f), kProbe, platforms);
  vy = raycastHit2D ? 0.f : -kFallSpeed;
  const float side = isFacingRight ? 1.f : -1.f;
  raycastHit2D = eng::Physics::Raycast(at, eng::Vec2(side, 0.f), kProbe, platforms);
  vx = raycastHit2D ? 0.f : side * moveSpeed;
  if (eng::Body* b = body2D.get()) b->SetVelocity(eng::Vec2(vx, vy));
}

// ---- state hooks ----

namespace {
// Looks him up once per state object and reuses the result, searching again if the reference is
// empty. The spirit's states pass true because their animator sits on an object below his; his own
// states look on the same object.
Diego* Own(eng::Ref<Diego>& cached, eng::Animator& animator, bool parents) {
  if (!cached) cached = parents ? animator.object().GetInParents<Diego>() : animator.object().Get<Diego>();
  return cached.get();
}
}  // namespace

void DiegoAttack::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Diego* d = Own(diego, animator, false)) d->DiegoAttack();
}
void DiegoAttack::OnStateExit(eng::Animator& animator, const eng::StateInfo&) {
  if (Diego* d = Own(diego, animator, false)) d->DiegoAttackExit();
}
void DiegoIdle::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Diego* d = Own(diego, animator, false)) d->DiegoIdle();
}
void DiegoTheWorldAttack::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Diego* d = Own(diego, animator, true)) d->DiegoTheWorldAttack();
}
void DiegoTheWorldUnsummon::OnStateEnter(eng::Animator& animator, const eng::StateInfo&) {
  if (Diego* d = Own(diego, animator, true)) d->DiegoTheWorldUnsummon();
}
