#pragma once
// Character 9's spirit: four hit areas that leave afterimages on what they strike, the crawlers
// its double jump sends, and the ghost form's damage factor.
#include <array>
#include <vector>

#include "characters/player_stand.h"

class Damager;
class LifeShotExecutor;
class HazeExecutor;
class SimpleObjectPooler;

class StandGoldE : public PlayerStand {
 public:
  std::vector<eng::Ref<Damager>> damager;  // jab, moving strike, air jab, strong strike
  eng::Ref<LifeShotExecutor> lifeShotExecutor;
  eng::Ref<SimpleObjectPooler> gunnerSummon;   // snakes
  eng::Ref<SimpleObjectPooler> gunnerSummon1;  // scorpions
  eng::Ref<eng::Object> snake;
  int snakeDmg = 0;
  int scorpionDmg = 0;
  eng::Ref<HazeExecutor> hazeExecutor;
  std::array<int, 4> initDmg{};
  float attackDamageBonus = 1.f;

  StandGoldE();

  void SetDmg(float atk);
  void SetDamage(float f);
  void Spell(bool on);
  void MoveAttack(int i);
  void SetHazeExecutor(HazeExecutor* h) { hazeExecutor = h; }

  void AnimJumpJump();
  void AnimS1JumpJump();
  void AnimClearIgnoreList();

 private:
  void SendCrawler(SimpleObjectPooler* pool, int dmg);
};
