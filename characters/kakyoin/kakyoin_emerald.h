#pragma once
// The emerald turret: a one-hit ward dropped into the fight that looks for a foe close by, fires
// one volley at it and is gone ten seconds after it appeared. Character 1 drops them; a boss can
// take the same turret from a pool of its own and hand it his bullets and damage.
#include <cstdint>

#include "characters/player_summon.h"
#include "core/template_parts.h"

class GunnerVelocityDmg;
class SimpleObjectPooler;

class KakyoinEmerald : public PlayerSummon {
 public:
  static constexpr float kSearchRadius = 2.f;
  // Template paths: the player's turret (shoots enemies) and the one bosses drop (shoots the player).
  static constexpr const char* kPlayerTemplate = "Player/KakyoinEmerald";
  static constexpr const char* kEnemyTemplate = "Enemy/KakyoinEmerald";
  // Bullets for either side, for whoever fills a turret's pool.
  static constexpr const char* kPlayerBullet = "Bullets/KakyoinEmerald";
  static constexpr const char* kEnemyBullet = "Bullets/KakyoinEmeraldFoe";

  std::uint32_t TargetLayerMask = 0;
  eng::Ref<GunnerVelocityDmg> gunnerVelocity;
  eng::Ref<eng::Collider> _raycast;

  KakyoinEmerald();

  void Upgrade() override;
  void UpdateAction() override;

  // Keeps a pool it already has: only an empty spawner takes this one.
  void SetPooler(SimpleObjectPooler* simpleObjectPooler);
  void SetDmg(int _dmg);

  void AnimFire();

  // The turret and its bullet for the given owner's side.
  static void Build(eng::Object& root, Side owner);
  static void BuildBullet(eng::Object& root, Side shooter);
  static void RegisterTemplates();

 private:
  void Search();
};
