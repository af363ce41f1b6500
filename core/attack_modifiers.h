#pragma once
// Attack modifiers: components on an attacker that listen on the hit bus and change what its
// hits do (a stunning bash, critical strikes, lifesteal, a charged heavy blow, mana per attack).
// Each acts only on announcements whose attacker is its own object.
#include "core/modifiers_events.h"
#include "engine/audio/audio_clip.h"

class Unit;
class StunExecutor;
class PlayerCD;

// A modifier's membership of the bus, from enable to disable.
class HitModifier : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnHitSingle(ModifiersData& hitData) { (void)hitData; }
  virtual void OnHitComplete(eng::Object* attacker) { (void)attacker; }
  virtual bool ListensSingle() const { return false; }
  virtual bool ListensComplete() const { return false; }
  bool Mine(const eng::Object* attacker) const { return attacker == &object(); }
  static eng::Vec2 AttackerPosition(const ModifiersData& hitData);

 private:
  ModifiersEvents::AttackHitHandler::Token single_ = 0;
  ModifiersEvents::AttackCompleteHandler::Token complete_ = 0;
};

class Bash : public HitModifier {
 public:
  static constexpr const char* targetTag = "AI";
  float procChance = 0.2f;
  float bashDuration = 0.2f;

  void SetupSkill(float chance, float dur);

 protected:
  bool ListensSingle() const override { return true; }
  void OnHitSingle(ModifiersData& hitData) override;
};

class BashOfTheDeep : public HitModifier {
 public:
  eng::Ref<StunExecutor> stunExecutor;
  int requiredHits = 3;
  float heavyDamageMultiplier = 1.5f;
  int _currentHitCount = 0;
  bool _isHeavyAttackReady = false;
  eng::Ref<PlayerCD> playerCD;

  void SetupSkill(int hits, float dmgMult, float stunDur);

 protected:
  bool ListensSingle() const override { return true; }
  bool ListensComplete() const override { return true; }
  void OnHitSingle(ModifiersData& hitData) override;
  void OnHitComplete(eng::Object* attacker) override;

 private:
  void RefreshCharge();
};

class CriticalStrike : public HitModifier {
 public:
  float procChance = 0.2f;
  float critDamage = 2.f;

  void SetupSkill(float chance, float mult);

 protected:
  bool ListensSingle() const override { return true; }
  void OnHitSingle(ModifiersData& hitData) override;
};

class Lifesteal : public HitModifier {
 public:
  eng::AudioClip se;
  eng::Ref<Unit> unit;
  float lifesteal = 0.2f;
  bool floatNumber = false;

  void SetupSkill(Unit* _unit, float _lifesteal, bool _floatNumber);

 protected:
  bool ListensSingle() const override { return true; }
  void OnHitSingle(ModifiersData& hitData) override;
};

class PlayerMP;

// Mana for every attack step that hit.
class MpToGive : public HitModifier {
 public:
  eng::Ref<PlayerMP> playerMP;
  int mpGain = 2;

  void SetupSkill(PlayerMP* _playerMP, int _mpGain);

 protected:
  bool ListensComplete() const override { return true; }
  void OnHitComplete(eng::Object* attacker) override;
};
