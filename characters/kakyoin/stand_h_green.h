#pragma once
// Character 1's spirit: it fights from range, each swing a bullet from one of its two hands, and
// on the skill it sprays a burst of them. With the big-bullet pick, a shot whose short cooldown
// is over is a heavy bullet instead.
#include <vector>

#include "characters/player_stand.h"

class Kakyoin;
class GunnerVelocityDmg;
class PlayerCD;

class StandHGreen : public PlayerStand {
 public:
  static constexpr int kBigBulletIcon = 9;
  static constexpr float kBigBulletCooldown = 2.f;
  static constexpr float kBurstDuration = 1.5f;

  eng::Ref<Kakyoin> kakyoin;
  eng::Ref<GunnerVelocityDmg> gunnerBullet;
  std::vector<eng::Ref<eng::Object>> AttackTransform;  // two muzzles
  eng::Ref<GunnerVelocityDmg> gunnerBulletM;
  bool bulletM = false;
  eng::Ref<PlayerCD> playerCD;
  eng::Wait wfs{0.05f};

  StandHGreen();

  void BulletMEnable();
  void SetDmg(float atk);
  void BulletMCooldownReduction(int cd);
  void HgFire(int type);
  eng::Routine FlickerSpriteRenderer(float dur);

  void AnimAttack(int i);
  void AnimSpell1();

 private:
  bool FacingRight() const;
  void MoveGunnerTo(int muzzle);
};
