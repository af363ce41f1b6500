#pragma once
// Character 2's spirit: five blade areas switched by its clips, a shot it fires while his shooting
// buff lasts, and a fire mode that multiplies its three main blades.
#include <array>
#include <vector>

#include "characters/player_stand.h"

class Damager;
class GunnerVelocityDmg;

class StandSilverC : public PlayerStand {
 public:
  static constexpr int kAreas = 5;
  static constexpr float kMiniScale = 0.5f;

  std::vector<eng::Ref<Damager>> damager;  // five hit areas
  eng::Ref<GunnerVelocityDmg> gunnerSpell;
  bool spellShoot = false;
  std::array<int, 3> initDmg{};
  float attackDamageBonus = 1.f;

  StandSilverC();

  void SetDmg(float atk);
  void SetDamage(float f);
  void SpellAvdol(bool on);
  void SpellSpirit(bool on) { spellShoot = on; }
  void MiniSilver();
  void AnimGuard();

  // Animation events.
  void AnimAttack();
  void AnimSpellFire();

 private:
  void SetState(float f);
};
