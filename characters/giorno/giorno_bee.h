#pragma once
// Character 9's two companions: the bee that hovers behind him and shoots at whatever is on
// screen, and the assist figure that strikes a held foe from its far side.
#include <array>
#include <cstdint>

#include "characters/player_summon.h"
#include "engine/audio/audio_clip.h"

class PlayerControl;
class SimpleObjectPooler;
class GunnerVelocityDmg;
class Damager;

class GiornoBee : public PlayerSummon {
 public:
  static constexpr float kMoveSpeed = 8.f;
  static constexpr float kShotEvery = 1.4f;
  static constexpr eng::Vec2 kSightHalf{12.5f, 7.f};  // around the camera centre
  static constexpr float kFollowBehind = 1.5f;
  static constexpr float kFollowAbove = 1.f;
  static constexpr float kFollowHalf = 0.5f;  // the follow box is 1 x 1
  static constexpr float kHomeSpeed = 3.f;

  eng::Ref<SimpleObjectPooler> poolerEffect;
  eng::Ref<PlayerControl> player;
  bool offIng = false;
  eng::Ref<GunnerVelocityDmg> gunnerBullet;
  std::uint32_t TargetLayerMask = 0;
  eng::Ref<eng::Collider> _raycast;

  GiornoBee();

  // No ten-second life: it stays out until called home.
  void OnEnable() override {}
  void Init(PlayerControl* owner);
  void On(int dmg);
  void Off() { offIng = true; }
  void SetDmg(int atk);
  void AutoDecision() override;
  void UpdateAction() override;

  void AnimFire();

 private:
  void GoHome();
  eng::Vec2 PlayerPosition() const;
};

// The assist figure: placed beyond the held foe, it plays its combo or its single strike.
class BucciaratiSptBct : public eng::Component {
 public:
  static constexpr float kBeyond = 2.125f;

  std::array<eng::AudioClip, 4> se;
  eng::Ref<Damager> damager;

  BucciaratiSptBct();

  void BctSummon(int dmg, eng::Object* target, bool isFacingRight, float playerY);
  void BctSpell(int dmg, eng::Object* target, bool isFacingRight, float playerY);

  void AnimBctAudio(int i);
  void AnimClearIgnoreList();

 private:
  void Place(int dmg, eng::Object* target, bool isFacingRight, float playerY);
};

// The assist holder on the character: makes the figure and keeps its damage.
class BucciaratiSpt : public eng::Component {
 public:
  eng::Template bctGO;
  eng::Ref<BucciaratiSptBct> sptBct;
  int dmg = 0;

  void SetDmg(float atk);
  void BctSummon(eng::Object* target, bool isFacingRight, float playerY);
  void BctSpell(eng::Object* target, bool isFacingRight, float playerY);
};
