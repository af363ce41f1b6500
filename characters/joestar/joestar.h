#pragma once
// Character 7, in two forms. One hurls a returning clacker when he swings on the move and has a
// plane crash into the foe for his skill; the other keeps shooting for as long as the button stays
// down, lobs grenades from his second jump and sends for a soldier to gun down whoever is in
// front. Either way the first hit of each 20 s misses and he sprints off.
#include <vector>

#include "characters/player_control.h"
#include "core/detector_ray.h"
#include "engine/core/template.h"

class Damager;
class ClackerVolley;
class GunnerVelocity;
class GunnerVelocityDmg;
class SimpleObjectPooler;
class Aircraft;
class Stroheim;
class Runaway;

// A grenade: bursts where it first meets the ground or a foe.
class JoestarBomb : public DetectorRay_PlatformsAndPlayer2 {
 public:
  static inline eng::Event<eng::Vec2> onBomb;
  void DetectedGroundThen() override;
};

class Joestar : public PlayerControl {
 public:
  static constexpr int kCharacterID = 7;
  static constexpr float kJumpVelocity = 20.f;
  static constexpr float kAirJumpVelocity = 10.f;
  static constexpr float kThrowReach = 10.f;
  static constexpr float kGrenadeSearch = 20.f;
  static constexpr eng::Vec2 kSpellBoxSize{12.f, 1.f};
  static constexpr int kFatalBelow = 181;
  static constexpr float kAssistStun = 3.f;

  int facetsSelect = 0;
  std::vector<eng::Ref<Damager>> damagers;  // 2
  eng::Template moveAttackBullet;
  eng::Ref<ClackerVolley> clackerVolley;
  bool haveClackerVolley = true;
  int clackerVolleyDmg = 0;
  eng::Ref<GunnerVelocityDmg> gunnerBullet;
  bool firing = false;
  eng::Ref<Aircraft> aircraft;
  std::vector<eng::Ref<GunnerVelocity>> gunnerGrenade;  // straight, aimed
  eng::AudioClip seBomb;
  eng::Ref<SimpleObjectPooler> effectBomb;
  eng::Ref<eng::Object> bombGo;
  int bombDmg = 0;
  eng::Ref<Stroheim> stroheim;
  // Centre of the assist's search box, in his own frame (mirrored with his facing).
  eng::Vec2 spellBox{6.f, 0.f};
  eng::Ref<eng::Object> alertTarget;
  bool firstTime = true;
  eng::Ref<Runaway> runaway;

  Joestar();

  void Upgrade() override;
  bool Damageable(eng::Vec2 attackerV2, int damage) override;
  void Attack() override;
  void JumpAttack() override;
  void JumpJump() override;
  void BButtonUp() override;
  void CharSkill() override;
  void SetAtkRelational(float _atk) override;

  void OnEnable() override;
  void OnDisable() override;

  void OnBomb(eng::Vec2 v2);
  void ClackerVolleyBack() { haveClackerVolley = true; }
  void AlertTargetBeStun();

  void AnimMoveAttack();
  void AnimFire();
  void AnimJumpJumpFire();
  void AnimComboExit();

  eng::Vec2 SpellBoxCenter() const;
  static void RegisterTemplate();

 private:
  eng::Event<eng::Vec2>::Token bombToken_ = 0;
};
