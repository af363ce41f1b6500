/*
 * Gives fighters one component whose reactions are mostly virtual slots with empty bodies, so a
 * subclass overrides what it supports and the rest can be called without effect. Work that lasts
 * over time is written as routines, with the handle of the running one kept in a field beside the
 * state it concerns. The wrappers for states and triggers all go through AnimPlay and AnimTrigger.
 * The fields are public and plain, so keeping related ones in step is up to the code that writes
 * them.
 */
#pragma once
// Base of every fighter: health and its bar, the one road by which damage is taken, defences,
// healing, death, move speed, spell cooldowns, reactions, the knockback flight, tints, animator
// wrappers and the list of status effects carried.
#include <string>
#include <vector>

#include "core/color32.h"
#include "core/hurt_dur.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

// Named here just for pointers and Refs, which need no full type; code that calls their members
// has to include their headers itself.
class UISlider;
class UnitShield;
class BuffEffect;

class Unit : public eng::Component {
 public:
  // The values are written out, so reordering the names changes nothing. Miss and Block lie below
  // zero, apart from the kinds numbered 0 to 8, so a value has to be tested before it serves as an
  // array index.
  enum class FloatNumberType {
    NormalDamage = 0,
    DamagePlayer = 1,
    Heal = 2,
    Crit = 3,
    Burn = 4,
    Poison = 5,
    Bleed = 6,
    BleedCrit = 7,
    BurnCrit = 8,
    Miss = -1,
    Block = -2,
  };
  enum class DamageSfxType { None = -1, Normal = 0 };

  Unit();

  // Fields, in the order the fighters' content knows them.
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Material whiteMaterial;
  eng::Material defaultMaterial;
  eng::Wait wfsMaterial{0.05f};
  // Channels here run from 0 to 1, while the Color32 tints below run from 0 to 255: 1 here
  // corresponds to 255 there.
  eng::Color defaultColor{1, 1, 1, 1};
  Color32 color32ice{160, 255, 240, 255};
  Color32 color32fire{255, 160, 0, 255};
  Color32 color32haze{160, 112, 255, 255};
  // This tint and the next are both white and differ in alpha alone. The 100 is on the 255 scale,
  // so color32a100 is about 39 percent opaque, not fully so.
  Color32 color32a0{255, 255, 255, 0};
  Color32 color32a100{255, 255, 255, 100};
  eng::RoutineHandle spriteColorCoroutine;
  eng::Ref<eng::BoxCollider> boxCollider2D;
  int MaximumHP = 0;
  // A plain int: writing it directly raises no onHPChanged and moves no bar by itself. It starts
  // at 0, so a unit reports itself as not alive until it is given health.
  int CurrentHP = 0;
  eng::Event<float, float> onHPChanged;
  int _hpRegen = 0;
  eng::RoutineHandle _regenCoroutine;
  eng::Wait _regenInterval{1.f};
  eng::Ref<UISlider> _hpSlider;
  bool _hideFloatNumber = false;
  bool _vanillaIceDefense = false;
  bool _swordKnightShield = false;
  float _evasion = 0.f;
  float _baseEvasion = 0.f;
  bool _fireable = true;
  bool _getDamageTrigger = false;
  eng::Ref<UnitShield> _currentShield;
  bool wardsDmg1 = false;
  eng::AudioClip _damageSfx;
  eng::Ref<eng::Object> stunBar;
  bool isKnockbacking = false;
  float knockbackGravity = 60.f;
  eng::RoutineHandle currentKnockbackCoroutine;
  // This flag, wait and handle form one set and the spell1 fields below another, so the two
  // cooldowns can run side by side.
  bool spellEnable = true;
  eng::Wait wfsSpellCD{0.f};
  eng::RoutineHandle spellCoroutine;
  bool spell1Enable = true;
  eng::Wait wfsSpell1CD{0.f};
  eng::RoutineHandle spell1Coroutine;
  float moveSpeed = 10.f;
  int maxMoveSpeed = 16;
  bool isFacingRight = true;
  float initMoveSpeed = 10.f;
  // Held through Ref, so check what get() returns before using an entry.
  std::vector<eng::Ref<BuffEffect>> buffs;
  bool debuffImmunity = false;

  // Virtual slots.
  void OnCreate() override;
  virtual void InitComponent() {}
  virtual void Upgrade() {}
  // Takes the same arguments as the non-virtual IsDamageable; a subclass can replace just this
  // one, so its own rule about hits belongs here.
  virtual bool Damageable(eng::Vec2 attackerPos, int damage);
  // An override may ignore _fireable, so EnableFireable and DisableFireable are sure to count only
  // where this default is kept.
  virtual bool Fireable() { return _fireable; }
  virtual void GetDamage(eng::Vec2 attackerPos, int damage, FloatNumberType floatType, DamageSfxType sfxType,
                         bool flicker);
  virtual void GetDamageAnim() {}
  virtual void GetDamageDash() {}
  // The (void) casts merely quiet warnings about unused parameters; an override that uses them
  // needs no casts.
  virtual void GetDamageThenV2(eng::Vec2 attackerV2, int dmg) { (void)attackerV2, (void)dmg; }
  virtual void GetDamagePlayer(int dmg) { (void)dmg; }
  virtual void Death(eng::Vec2 attackerPos);
  virtual void Deathrattle() {}
  virtual void BeTheWorld(float dur) { (void)dur; }
  virtual void BeHurt(float attackerPositionX, HurtDur dur) { (void)attackerPositionX, (void)dur; }
  // The two overloads differ in the first argument alone, a float position or a bool facing. An
  // int or a double converts equally well to both, so such a call is ambiguous and does not
  // compile. A subclass that overrides one of them also hides the other unless it adds a using
  // declaration.
  virtual void BeKnockback(float attackerPositionX, int type) { (void)attackerPositionX, (void)type; }
  virtual void BeKnockback(bool isFacingRight, int type) { (void)isFacingRight, (void)type; }
  virtual void BeCatch(float dur) { (void)dur; }
  virtual void BeStun(float dur) { (void)dur; }
  virtual void OnKnockbackFinish() {}

  // Health.
  void UpdateHP(int hpDelta);
  void Heal(int amount, bool floatNumber);
  void HealFull();
  void HealPercent(float percent);
  void KillInstant();
  void IncreaseMaxHP(int hpBonus);
  void SetMaxHp(int _hp);
  void InitHP();
  bool HpLessThan(float percent) const;
  bool HpMoreThan(float percent) const;
  float GetHpPercent() const;
  // Reads CurrentHP alone and not _deathDone: 1 is alive, 0 is not, whether or not Death has run
  // yet.
  bool IsAlive() const { return CurrentHP > 0; }
  void IamWards(int maxhp);
  void SetHpSlider(UISlider* _slider);
  eng::SpriteRenderer* SetHpSliderBody(UISlider* _slider);
  void UpdateHpUI();

  // Regeneration.
  void AddHpRegen(int amount);
  void ResetHpRegen();
  void StopRegenCoroutine();
  void UpdateHpRegenUI();
  // Like the other methods returning eng::Routine, this is meant to be handed to StartRoutine; the
  // handle that comes back is what StopRoutine needs to end it early.
  eng::Routine HpRegenRoutine();

  // Traits on the boss bar.
  void VampiresUnit();
  void DebuffImmunityUI();
  // Changes the flag and nothing else: buffs already carried stay in the list, and the boss bar is
  // left to DebuffImmunityUI.
  void DebuffImmunity(bool on) { debuffImmunity = on; }
  bool IsDebuffImmunity() const { return debuffImmunity; }

  // Damage intake.
  bool IsDamageable(eng::Vec2 attackerPos, int damage);
  bool heckVanillaIceDefense();
  // The defence switches are plain flags and do not count: two enables followed by one disable
  // leave the defence off.
  void EnableVanillaIceDefense() { _vanillaIceDefense = true; }
  void DisableVanillaIceDefense() { _vanillaIceDefense = false; }
  bool CheckSwordKnightShield(eng::Vec2 attackerPos);
  void EnableSwordKnightShield() { _swordKnightShield = true; }
  void DisableSwordKnightShield() { _swordKnightShield = false; }
  bool IsEvasionDef();
  void SetTemporaryEvasion(float duration);
  void EndTemporaryEvasion();
  bool IsFireable();
  void EnableFireable() { _fireable = true; }
  void DisableFireable() { _fireable = false; }
  void PlayDamageSfx(DamageSfxType type);
  void FloatNumber(FloatNumberType type, int value);
  void HideFloatNumber() { _hideFloatNumber = true; }
  void ShieldInit(UnitShield* shield, bool isPlayer);

  // Move speed.
  void SetInitMoveSpeed(int i);
  void SetMoveSpeed(float mult);
  void SetMoveSpeedMax();
  void SetMoveSpeedValue(int i);
  void ReMoveSpeed();
  void SetMoveSpeedPlus(int ms);

  // Spell cooldowns.
  eng::Routine SpellCD();
  void SpellCDStop();
  eng::Routine Spell1CD();
  void Spell1CDStop();

  // Other.
  bool IsFacingV2(eng::Vec2 v2) const;
  void CameraShake(float duration, float strength);
  void BoxColliderEnabledTrue();
  void BoxColliderEnabledFalse();
  void SetBoxCollider2D(eng::BoxCollider* c) { boxCollider2D = c; }
  void SetSpriteRenderer(eng::SpriteRenderer* s) { spriteRenderer = s; }
  // Returns null when no renderer is set, so callers have to check.
  eng::SpriteRenderer* GetSpriteRenderer() const { return spriteRenderer.get(); }
  void InitMaterial();

  // Knockback flight, stun bar, flash and tints.
  eng::Routine IEKnockback(eng::Vec2 knockbackInitVelocity);
  void SetStunBar(float dur);
  eng::Routine FlickerOneTime();
  void ReMaterial();
  void SetSpriteColorDur(int i, float dur);
  eng::Routine ReColorDur(float dur);
  void ReColor();
  void SetDefaultColor(int i);

  // Status effects.
  void AddBuff(BuffEffect* buff);
  void RemoveBuff(BuffEffect* buff);
  void RemoveAllBuffs();

  // Animator wrappers: the state, trigger and parameter names are the contract with the assets.
#define UNIT_PLAY(state) \
  void Play##state() {   \
    AnimPlay(#state);    \
  }
  // The argument is pasted into the method name and also turned into text: UNIT_PLAY(Jump) defines
  // PlayJump(), which calls AnimPlay("Jump"). A misspelt state still compiles, because to the
  // compiler it is just a string.
  UNIT_PLAY(Damage)
  UNIT_PLAY(Damage_1)
  UNIT_PLAY(Damage_2)
  UNIT_PLAY(Damage1)
  UNIT_PLAY(Damage1_1)
  UNIT_PLAY(Damage1_2)
  UNIT_PLAY(Damage1_3)
  UNIT_PLAY(Rise)
  UNIT_PLAY(Death)
  UNIT_PLAY(Victory)
  UNIT_PLAY(Idle)
  UNIT_PLAY(TurnAround)
  UNIT_PLAY(Intro)
  UNIT_PLAY(Intro_1)
  UNIT_PLAY(Intro_2)
  UNIT_PLAY(Intro1)
  UNIT_PLAY(Intro2)
  UNIT_PLAY(Move)
  UNIT_PLAY(Move_1)
  UNIT_PLAY(Move_2)
  UNIT_PLAY(Dash)
  UNIT_PLAY(Jump)
  UNIT_PLAY(Fall)
  UNIT_PLAY(Blink)
  UNIT_PLAY(Roll)
  UNIT_PLAY(Ground)
  UNIT_PLAY(Attack)
  UNIT_PLAY(Attack_1)
  UNIT_PLAY(Attack_2)
  UNIT_PLAY(MoveAttack)
  UNIT_PLAY(MoveAttack_1)
  UNIT_PLAY(MoveAttack_2)
  UNIT_PLAY(JumpAttack)
  UNIT_PLAY(JumpAttack_1)
  UNIT_PLAY(JumpJump)
  UNIT_PLAY(JumpJump_1)
  UNIT_PLAY(JumpJump_2)
  UNIT_PLAY(Slam)
  UNIT_PLAY(Spell)
  UNIT_PLAY(Spell_1)
  UNIT_PLAY(Spell_2)
  UNIT_PLAY(Spell1)
  UNIT_PLAY(SpellAir)
  UNIT_PLAY(Combo)
  UNIT_PLAY(ComboAir)
#undef UNIT_PLAY
#define UNIT_TRIGGER(trigger)  \
  void SetTrigger##trigger() { \
    AnimTrigger(#trigger);     \
  }
  UNIT_TRIGGER(Death)
  UNIT_TRIGGER(Idle)
  UNIT_TRIGGER(Intro1)
  UNIT_TRIGGER(Move)
  UNIT_TRIGGER(Jump)
  UNIT_TRIGGER(Attack)
  UNIT_TRIGGER(JumpAttack)
  UNIT_TRIGGER(JumpJump)
  UNIT_TRIGGER(Spell)
  UNIT_TRIGGER(Fire)
  UNIT_TRIGGER(JumpFire)
  UNIT_TRIGGER(Guard)
  UNIT_TRIGGER(Guard1)
#undef UNIT_TRIGGER
  void SetBoolGrounded(bool b);
  void SetIntegerCombo(int i);
  // Takes an int, as SetFloatFiring does, so fractions are lost on the way in: 1.5 arrives as 1.
  void SetFloatCombo(int f);
  void SetFloatMove(float f);
  void SetFloatVertical(float f);
  void SetFloatSkin(float f);
  void SetFloatState(float f);
  void SetFloatFiring(int i);

  // Position in the plane.
  eng::Vec2 Position2D() const;

 protected:
  // The generated wrappers end here or in AnimTrigger, so a change to how states or triggers are
  // started reaches all of them.
  void AnimPlay(const char* state);
  void AnimTrigger(const char* trigger);
  // Death has run and the unit has not been refilled since: further hits and kills do nothing.
  bool _deathDone = false;

 private:
  // The list RemoveAllBuffs walks, kept so that a unit dying again reuses it.
  std::vector<eng::Ref<BuffEffect>> _buffsEnding;
  bool _endingBuffs = false;
};
