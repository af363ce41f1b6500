#pragma once
// The "PlayerArena" scene: the training character (or a chosen kit) on a small floor with a ledge and a
// platform, the HUD, and a slime of the combat core that walks up and swings. The keyboard drives the
// character (A D walk, K jump, J attack, I skill); a fallen side comes back after a pause.
#include "core/ai.h"
#include "engine/core/engine.h"

class Damager;
class PlayerControl;

class PlayerArenaScene {
 public:
  static constexpr const char* kName = "PlayerArena";
  static constexpr int kBuildIndex = -1;  // started by name only
  static constexpr float kFloorTop = -4.f;
  static constexpr float kWallX = 11.f;

  static void Register();
  static void Build();
  // A slime of the arena at pos, active and awake.
  static class ArenaSlime* SpawnSlime(eng::Vec2 pos);
};

// The arena's enemy: closes in on the player and swings when in reach.
class ArenaSlime : public AI {
 public:
  static constexpr float kReach = 2.2f;
  eng::Ref<Damager> hitbox;
  float attackEvery = 1.2f;
  float nextAttack = 0.f;

  ArenaSlime();
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void BeHurt(float attackerPositionX, HurtDur dur) override;
  void Deathrattle() override;
  void HitboxOn();
  void HitboxOff();

 private:
  int swings_ = 0;
};

// Brings back whichever side fell: the slime after a pause, the player by reloading the arena.
class PlayerArenaDirector : public eng::Component {
 public:
  static constexpr float kRestartDelay = 3.f;
  eng::Ref<PlayerControl> player;
  eng::Ref<ArenaSlime> slime;
  eng::Vec2 slimeStart{6.f, 0.f};
  int playerFalls = 0;
  int slimeFalls = 0;

  PlayerArenaDirector();
  void OnStart() override;
  void Update() override;
  void ReviveSlime();
  void ReloadArena();

 private:
  bool slimeDown_ = false;
  bool playerDown_ = false;
};
