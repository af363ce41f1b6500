/*
 * Runs a fighter's health, damage intake, status effects, cooldowns, tints and knockback flight.
 * GetDamage is the main path: shield, ward rule, loss through UpdateHP, then either Death or the
 * flicker and reaction hooks. _deathDone is shared by GetDamage, KillInstant and UpdateHP and
 * keeps one death from running twice. Timed effects are routines, and the handles kept for several
 * of them let a restart stop the earlier run. Program start also registers the core content,
 * through the constant at the end.
 */
#include "core/unit.h"

#include <cmath>

#include "core/buff_effect.h"
#include "core/common_effect_gunner.h"
#include "core/core_content.h"
#include "core/unit_shield.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/float_img.h"
#include "shell/hud/trait.h"
#include "shell/hud/ui_slider.h"
#include "shell/stage/camera_controller.h"

namespace {
constexpr int kPlayerCharacterLayer = 9;
}

Unit::Unit() {
  // Invoke and CancelInvoke in SetTemporaryEvasion find the method by this text, so the strings
  // must match.
  BindMethod("EndTemporaryEvasion", &Unit::EndTemporaryEvasion);
}

eng::Vec2 Unit::Position2D() const {
  eng::Vec3 p = transform().position();
  return {p.x, p.y};
}

// ---- creation ----

void Unit::OnCreate() {
  spriteRenderer = object().Get<eng::SpriteRenderer>();
  InitMaterial();
  animator = object().Get<eng::Animator>();
  boxCollider2D = object().Get<eng::BoxCollider>();
  InitComponent();
  // Upgrade comes before the health is filled, so a maximum it raises is filled too. The base
  // speed is taken last for the same reason: ReMoveSpeed then returns to the upgraded value.
  Upgrade();
  CurrentHP = MaximumHP;
  _deathDone = false;
  if (UISlider* s = _hpSlider.get()) s->UpdateValue(MaximumHP, MaximumHP);
  initMoveSpeed = moveSpeed;
}

void Unit::InitMaterial() {
  whiteMaterial = eng::Material::Load("Material/White");
  defaultMaterial = eng::Material::Load("Material/Default");
}

// ---- health ----

void Unit::UpdateHP(int hpDelta) {
  // With 90 of 100, +20 gives 100 and -200 gives 0. A negative maximum counts as 0, which keeps
  // the bounds in order. Reaching 0 here does not run Death; GetDamage and KillInstant do that.
  CurrentHP = eng::Clamp(CurrentHP + hpDelta, 0, MaximumHP < 0 ? 0 : MaximumHP);
  // Health above 0 again arms the next death.
  if (CurrentHP > 0) _deathDone = false;
  if (!onHPChanged.Empty()) onHPChanged.Raise(static_cast<float>(CurrentHP), static_cast<float>(MaximumHP));
  if (UISlider* s = _hpSlider.get()) s->UpdateValue(CurrentHP, MaximumHP);
}

void Unit::Heal(int amount, bool floatNumber) {
  // Zero and negative amounts are dropped, so healing cannot be used to take health away.
  if (amount <= 0) return;
  UpdateHP(amount);
  if (floatNumber) FloatNumber(FloatNumberType::Heal, amount);
}

void Unit::HealFull() {
  // Adds the whole maximum and relies on the clamp; the number shown is the maximum, not the
  // health gained.
  UpdateHP(MaximumHP);
  FloatNumber(FloatNumberType::Heal, MaximumHP);
}

void Unit::HealPercent(float percent) {
  // A maximum of 200 at 0.25 heals 50.
  Heal(eng::RoundToInt(static_cast<float>(MaximumHP) * percent), true);
}

void Unit::KillInstant() {
  if (_deathDone) return;
  UpdateHP(-CurrentHP);
  // Raised before Death, so a hit or a kill set off from inside it returns at once.
  _deathDone = true;
  Death(Position2D());
}

void Unit::IncreaseMaxHP(int hpBonus) {
  // The maximum must grow first or the clamp would swallow the bonus: 100 of 100 with +20 becomes
  // 120 of 120, and 40 of 100 becomes 60 of 120.
  MaximumHP += hpBonus;
  UpdateHP(hpBonus);
}

void Unit::SetMaxHp(int _hp) {
  MaximumHP = _hp;
  // A zero change still clamps and refreshes: 80 of 100 with a new maximum of 50 becomes 50. A
  // higher maximum does not heal.
  UpdateHP(0);
}

void Unit::InitHP() {
  // Written directly, so onHPChanged is not raised; only the slider is told.
  CurrentHP = MaximumHP;
  _deathDone = false;
  if (UISlider* s = _hpSlider.get()) s->UpdateValue(MaximumHP, MaximumHP);
}

bool Unit::HpLessThan(float percent) const {
  // Strict, as in HpMoreThan: at exactly half, neither answers true for 0.5.
  return static_cast<float>(MaximumHP) * percent > static_cast<float>(CurrentHP);
}
bool Unit::HpMoreThan(float percent) const {
  return static_cast<float>(MaximumHP) * percent < static_cast<float>(CurrentHP);
}
float Unit::GetHpPercent() const {
  return eng::SafeDiv(static_cast<float>(CurrentHP), static_cast<float>(MaximumHP));
}

void Unit::IamWards(int maxhp) {
  MaximumHP = maxhp;
  // GetDamage then takes 1 per hit whatever its strength, so maxhp is the number of hits: a full
  // ward of 3 falls on the third. Current health is only clamped to it, not filled.
  wardsDmg1 = true;
  UpdateHP(0);
  _hideFloatNumber = true;
  debuffImmunity = true;
}

void Unit::SetHpSlider(UISlider* _slider) {
  _hpSlider = _slider;
}

eng::SpriteRenderer* Unit::SetHpSliderBody(UISlider* _slider) {
  _hpSlider = _slider;
  return spriteRenderer.get();
}

void Unit::UpdateHpUI() {
  if (UISlider* s = _hpSlider.get()) s->UpdateValue(CurrentHP, MaximumHP);
}

// ---- regeneration ----

void Unit::AddHpRegen(int amount) {
  // Amounts add up, so a source ends its share by adding the negative: 5 and 3, then -5, leaves 3.
  // A running routine reads the sum on each tick and needs no restart.
  _hpRegen += amount;
  if (_hpRegen == 0) {
    StopRegenCoroutine();
  } else if (!_regenCoroutine.IsRunning()) {
    eng::RoutineHandle h = StartRoutine(HpRegenRoutine());
    // The routine ran its first tick already; it clears the handle itself when it ends.
    if (_hpRegen != 0) _regenCoroutine = h;
  }
  UpdateHpRegenUI();
}

eng::Routine Unit::HpRegenRoutine() {
  for (;;) {
    if (_hpRegen == 0) {
      // Cleared before ending, so that the handle does not go on naming a finished routine.
      _regenCoroutine = {};
      co_return;
    }
    UpdateHP(_hpRegen);
    co_await _regenInterval;
  }
}

void Unit::ResetHpRegen() {
  _hpRegen = 0;
  StopRegenCoroutine();
  UpdateHpRegenUI();
}

void Unit::StopRegenCoroutine() {
  if (_regenCoroutine) StopRoutine(_regenCoroutine);
  _regenCoroutine = {};
}

void Unit::UpdateHpRegenUI() {
  if (UISlider* s = _hpSlider.get()) s->SetHpNum1(_hpRegen);
}

void Unit::VampiresUnit() {
  AddHpRegen(5);
  if (Trait* t = Trait::Instance()) t->BossTraitInit(116);
}

void Unit::DebuffImmunityUI() {
  if (Trait* t = Trait::Instance()) t->BossTraitInit(115);
}

// ---- damage intake ----

bool Unit::Damageable(eng::Vec2, int) {
  return true;
}

bool Unit::IsDamageable(eng::Vec2 attackerPos, int damage) {
  // Health is tested first, so the Damageable hook is not asked about a dead unit.
  return CurrentHP > 0 && Damageable(attackerPos, damage);
}

bool Unit::heckVanillaIceDefense() {
  // True lets the hit through, here and in the next two checks. A refusal plays its sound or shows
  // its number right away, so ask once per hit.
  if (!_vanillaIceDefense) return true;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeShield(Position2D());
  return false;
}

bool Unit::CheckSwordKnightShield(eng::Vec2 attackerPos) {
  // Blocks only from the front; a hit from behind passes.
  if (!_swordKnightShield || !IsFacingV2(attackerPos)) return true;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySeShield(Position2D());
  FloatNumber(FloatNumberType::Block, 0);
  return false;
}

bool Unit::IsEvasionDef() {
  if (eng::Random::Value() < _evasion) {
    FloatNumber(FloatNumberType::Miss, 0);
    return false;
  }
  return true;
}

void Unit::SetTemporaryEvasion(float duration) {
  _evasion = 1.f;
  // Dropping the pending end makes a new call run its full time: 2 seconds, renewed after 1, end
  // at 3 rather than 2.
  CancelInvoke("EndTemporaryEvasion");
  Invoke("EndTemporaryEvasion", duration);
}

void Unit::EndTemporaryEvasion() {
  // Returns to the base value, not to the one held before the boost.
  _evasion = _baseEvasion;
}

bool Unit::IsFireable() {
  return CurrentHP > 0 && Fireable();
}

// Applies a hit without asking IsDamageable, so the caller decides first whether it lands. The
// reaction hooks get the damage left after the shield and the ward rule, not the amount passed in.
void Unit::GetDamage(eng::Vec2 attackerPos, int damage, FloatNumberType floatType, DamageSfxType sfxType,
                     bool flicker) {
  if (_deathDone) return;  // a dead unit takes nothing more
  PlayDamageSfx(sfxType);
  // The shield's answer replaces the damage. If that leaves 0, health and number are skipped, yet
  // the sound has played and the hurt reactions still follow.
  if (UnitShield* sh = _currentShield.get(); sh && sh->IsActive()) damage = sh->AbsorbDamage(damage);
  int dmg = wardsDmg1 ? 1 : damage;
  if (dmg != 0) {
    UpdateHP(-dmg);
    FloatNumber(floatType, dmg);
  }
  GetDamageAnim();
  if (CurrentHP <= 0) {
    // Must be set before Death, which may itself lead to more damage on this unit. The return
    // keeps a dead unit from flickering or being dashed back.
    _deathDone = true;
    Death(attackerPos);
    return;
  }
  if (flicker) StartRoutine(FlickerOneTime());
  GetDamageDash();
  GetDamageThenV2(attackerPos, dmg);
  GetDamagePlayer(dmg);
}

void Unit::PlayDamageSfx(DamageSfxType type) {
  if (type == DamageSfxType::None) return;
  // Loaded on the first audible hit and kept, so the tag is read only then.
  if (!_damageSfx)
    _damageSfx =
        eng::AudioClip::Load(object().CompareTag("Player") ? "Audio/damagePlayer" : "Audio/damageEnemy");
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(_damageSfx, Position2D());
}

void Unit::FloatNumber(FloatNumberType type, int value) {
  if (_hideFloatNumber) return;
  FloatImg* fi = FloatImg::Instance();
  if (!fi) return;
  // Only plain damage changes its look on the player's layer; the other types pass as given.
  if (type == FloatNumberType::NormalDamage && object().layer() == kPlayerCharacterLayer)
    type = FloatNumberType::DamagePlayer;
  fi->FloatNumber(transform().position(), static_cast<int>(type), value);
}

void Unit::ShieldInit(UnitShield* shield, bool isPlayer) {
  _currentShield = shield;
  if (!shield) return;
  if (isPlayer)
    shield->SetPlayerUISlider();
  else
    shield->SetBossUISlider();
}

// ---- move speed ----

void Unit::SetInitMoveSpeed(int i) {
  initMoveSpeed = static_cast<float>(i);
  moveSpeed = static_cast<float>(i);
}
void Unit::SetMoveSpeed(float mult) {
  // Scales the base, not the current speed, so repeats do not pile up: base 6 at 0.5 gives 3 each
  // time.
  moveSpeed = initMoveSpeed * mult;
}
void Unit::SetMoveSpeedMax() {
  moveSpeed = static_cast<float>(maxMoveSpeed);
}
void Unit::SetMoveSpeedValue(int i) {
  moveSpeed = static_cast<float>(i);
}
void Unit::ReMoveSpeed() {
  moveSpeed = initMoveSpeed;
}
void Unit::SetMoveSpeedPlus(int ms) {
  // Shifts both, so a slow in force stays: base 6 and current 3 with +2 become 8 and 5.
  initMoveSpeed += static_cast<float>(ms);
  moveSpeed += static_cast<float>(ms);
}

// ---- spell cooldowns ----

eng::Routine Unit::SpellCD() {
  spellEnable = false;
  co_await wfsSpellCD;
  spellEnable = true;
}

void Unit::SpellCDStop() {
  // This restarts the cooldown. Were the earlier routine left running, it would enable the spell
  // again in the middle of the new wait.
  if (spellCoroutine) StopRoutine(spellCoroutine);
  spellCoroutine = StartRoutine(SpellCD());
}

eng::Routine Unit::Spell1CD() {
  spell1Enable = false;
  co_await wfsSpell1CD;
  spell1Enable = true;
}

void Unit::Spell1CDStop() {
  if (spell1Coroutine) StopRoutine(spell1Coroutine);
  spell1Coroutine = StartRoutine(Spell1CD());
}

// ---- other ----

bool Unit::IsFacingV2(eng::Vec2 v2) const {
  float x = transform().position().x;
  // A point at exactly the same x counts as in front when facing right and as behind when facing
  // left.
  return isFacingRight ? v2.x >= x : v2.x < x;
}

void Unit::CameraShake(float duration, float strength) {
  if (CameraController* cc = CameraController::Instance()) cc->CameraShake(duration, strength);
}

void Unit::BoxColliderEnabledTrue() {
  if (eng::BoxCollider* c = boxCollider2D.get()) c->SetEnabled(true);
}
void Unit::BoxColliderEnabledFalse() {
  if (eng::BoxCollider* c = boxCollider2D.get()) c->SetEnabled(false);
}

// ---- knockback flight ----

eng::Routine Unit::IEKnockback(eng::Vec2 knockbackInitVelocity) {
  // Each frame applies gravity, probes for a wall, probes for ground and then moves. The first
  // landing bounces and the second ends the flight, calling OnKnockbackFinish while isKnockbacking
  // is still set.
  eng::Vec2 currentVelocity = knockbackInitVelocity;
  bool hitWall = false;
  bool hasBounced = false;
  bool isRisingPhase = true;
  // AirWall stops sideways flight but is not ground to land on.
  const uint32_t wallLayers = eng::Layers::GetMask({"Platforms", "AirWall"});
  const uint32_t groundLayers = eng::Layers::GetMask({"Platforms"});
  // Three heights, so that a wall reaching only the feet or only the upper body is met too.
  const float raycastYOffsets[3] = {0.3f, -0.4f, -0.9f};
  const float groundOffset = 1.f;
  PlayDamage1();
  for (;;) {
    float dt = eng::Time::deltaTime();
    currentVelocity.y -= dt * knockbackGravity;
    if (isRisingPhase && currentVelocity.y <= 0.f) {
      isRisingPhase = false;
      PlayDamage1_1();
    }
    if (!hitWall) {
      eng::Vec2 dir = currentVelocity.x > 0.f ? eng::Vec2(1, 0) : eng::Vec2(-1, 0);
      // This frame's travel plus a margin, so fast flight cannot skip past a wall: 10 per second
      // over 0.02 seconds probes 0.25.
      float len = std::fabs(dt * currentVelocity.x) + 0.05f;
      for (float off : raycastYOffsets) {
        eng::Vec3 p = transform().position();
        eng::RaycastHit hit = eng::Physics::Raycast(eng::Vec2(p.x, p.y + off), dir, len, wallLayers);
        if (hit) {
          // Stops 0.05 short of the wall on the side it came from. With the sideways speed at 0,
          // the rest of the flight, bounce included, is vertical.
          transform().SetPosition(eng::Vec3(hit.point.x - 0.05f * dir.x, p.y, p.z));
          hitWall = true;
          currentVelocity.x = 0.f;
          break;
        }
      }
    }
    bool landed = false;
    // Only while falling; on the way up, the ray from the feet would find the ground just left.
    if (currentVelocity.y < 0.f) {
      eng::Vec3 p = transform().position();
      float len = std::fabs(dt * currentVelocity.y) + 0.05f;
      eng::RaycastHit hit =
          eng::Physics::Raycast(eng::Vec2(p.x, p.y - groundOffset), eng::Vec2(0, -1), len, groundLayers);
      if (hit) {
        landed = true;
        transform().SetPosition(eng::Vec3(p.x, hit.point.y + groundOffset, p.z));
        if (hasBounced) {
          OnKnockbackFinish();
          isKnockbacking = false;
          co_return;
        }
        hasBounced = true;
        PlayDamage1_2();
        currentVelocity.x *= 0.75f;
        // Taken from the launch speed, not the impact: 12 gives 6, 30 is held to 10 and 4 is
        // lifted to 5. Being positive, it sends the unit up once more.
        currentVelocity.y = eng::Clamp(knockbackInitVelocity.y * 0.5f, 5.f, 10.f);
      }
    }
    // On a landing frame the snap to the ground is the whole move.
    if (!landed) transform().Translate(eng::Vec3(dt * currentVelocity.x, dt * currentVelocity.y, 0.f));
    co_await eng::NextFrame{};
  }
}

void Unit::SetStunBar(float dur) {
  if (eng::Object* bar = stunBar.get(); bar && bar->IsActiveInScene()) bar->SetActive(false);
  // Dropped first, so without a gunner no old bar stays referenced.
  stunBar = nullptr;
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) stunBar = g->StunBar(this, &transform(), dur);
}

// ---- flash and tints ----

eng::Routine Unit::FlickerOneTime() {
  if (!spriteRenderer) co_return;
  spriteRenderer->SetMaterial(whiteMaterial);
  co_await wfsMaterial;
  // Looks the renderer up again, since it may have gone during the wait.
  ReMaterial();
}

void Unit::ReMaterial() {
  if (eng::SpriteRenderer* sr = spriteRenderer.get()) sr->SetMaterial(defaultMaterial);
}

void Unit::SetSpriteColorDur(int i, float dur) {
  eng::SpriteRenderer* sr = spriteRenderer.get();
  if (!sr) return;
  switch (i) {
    case 1:
      sr->SetColor(color32ice.ToColor());
      break;
    case 2:
      sr->SetColor(color32fire.ToColor());
      break;
    case 3:
      sr->SetColor(color32haze.ToColor());
      break;
    case 4:
      sr->SetColor(color32a0.ToColor());
      break;
    case 5:
      sr->SetColor(eng::Color::White());
      break;
    case 6:
      sr->SetColor(color32a100.ToColor());
      break;
    default:
      break;
  }
  // Exactly -1 sets the colour and starts no timer; ReColor must then come from elsewhere.
  if (dur == -1.f) return;
  // An earlier timer would cut the new tint short.
  if (spriteColorCoroutine) StopRoutine(spriteColorCoroutine);
  spriteColorCoroutine = {};
  if (object().IsActiveInScene()) spriteColorCoroutine = StartRoutine(ReColorDur(dur));
}

eng::Routine Unit::ReColorDur(float dur) {
  co_await eng::Wait{dur};
  spriteColorCoroutine = {};
  ReColor();
}

void Unit::ReColor() {
  if (eng::SpriteRenderer* sr = spriteRenderer.get()) sr->SetColor(defaultColor);
}

void Unit::SetDefaultColor(int i) {
  // Changes only what ReColor returns to, not the colour on screen. The numbers match
  // SetSpriteColorDur; others leave the default alone.
  if (i == 5)
    defaultColor = eng::Color::White();
  else if (i == 4)
    defaultColor = color32a0.ToColor();
}

// ---- status effects ----

void Unit::AddBuff(BuffEffect* buff) {
  if (!buff) return;
  buffs.push_back(buff);
  // The list a death walks grows with this one, not on the death.
  if (_buffsEnding.capacity() < buffs.capacity()) _buffsEnding.reserve(buffs.capacity());
}

void Unit::RemoveBuff(BuffEffect* buff) {
  for (auto it = buffs.begin(); it != buffs.end(); ++it)
    if (it->get() == buff) {
      // Takes off one entry, and the return is needed because erasing invalidates the iterator.
      buffs.erase(it);
      return;
    }
}

void Unit::RemoveAllBuffs() {
  // Each effect takes itself off this list while it ends, so walk a copy (a fresh one only if an
  // ending effect sets off another such walk on this unit).
  if (_endingBuffs) {
    std::vector<eng::Ref<BuffEffect>> copy = buffs;
    for (auto& r : copy)
      if (BuffEffect* b = r.get(); b && !b->IsDestroyPending()) b->RemoveBuff();
    return;
  }
  // Guards _buffsEnding: a nested call that refilled it would break the loop walking it.
  _endingBuffs = true;
  _buffsEnding.assign(buffs.begin(), buffs.end());
  for (auto& r : _buffsEnding)
    if (BuffEffect* b = r.get(); b && !b->IsDestroyPending()) b->RemoveBuff();
  _buffsEnding.clear();
  _endingBuffs = false;
  // Also drops entries the walk skipped, such as effects already waiting to be destroyed.
  buffs.clear();
}

// ---- death ----

void Unit::Death(eng::Vec2) {
  ReMaterial();
  ReColor();
  RemoveAllBuffs();
  // Follows the buffs, because an effect that gives back its share while ending could otherwise
  // leave a remainder such as -5 running.
  ResetHpRegen();
  Deathrattle();
}

// ---- animator wrappers ----

void Unit::AnimPlay(const char* state) {
  // Without an animator this and the wrappers below do nothing, so callers need no check.
  if (eng::Animator* a = animator.get()) a->Play(state);
}
void Unit::AnimTrigger(const char* trigger) {
  if (eng::Animator* a = animator.get()) a->SetTrigger(trigger);
}
void Unit::SetBoolGrounded(bool b) {
  if (eng::Animator* a = animator.get()) a->SetBool("Grounded", b);
}
void Unit::SetIntegerCombo(int i) {
  if (eng::Animator* a = animator.get()) a->SetInteger("Combo", i);
}
void Unit::SetFloatCombo(int f) {
  // Same parameter name as SetIntegerCombo but set as a float; the controller's parameter type
  // decides which one fits.
  if (eng::Animator* a = animator.get()) a->SetFloat("Combo", static_cast<float>(f));
}
void Unit::SetFloatMove(float f) {
  if (eng::Animator* a = animator.get()) a->SetFloat("Move", f);
}
void Unit::SetFloatVertical(float f) {
  if (eng::Animator* a = animator.get()) a->SetFloat("Vertical", f);
}
void Unit::SetFloatSkin(float f) {
  if (eng::Animator* a = animator.get()) a->SetFloat("Skin", f);
}
void Unit::SetFloatState(float f) {
  if (eng::Animator* a = animator.get()) a->SetFloat("State", f);
}
void Unit::SetFloatFiring(int i) {
  if (eng::Animator* a = animator.get()) a->SetFloat("firing", static_cast<float>(i));
}

namespace {
// Any program that has fighters has the core's behaviours and effect templates.
const bool kCoreContentRegistered = (RegisterCoreContent(), true);
}  // namespace
