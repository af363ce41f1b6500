#pragma once
// Boss of the twelfth story stage: a judge who never walks. Every move starts by vanishing: a
// marker shows where he will come back, he leaves the picture, returns there and strikes. With the
// gate open he summons from high over the middle, one of three fighters in turn; after a summoning
// comes one blow beside the player, then calls of six mud walkers until the gate opens again.
#include <array>

#include "bosses/boss_ai.h"
#include "engine/render/sprite.h"

class Damager;
class GunnerSummon;

class AIJudgement : public BossAI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/Judgement";
  static constexpr int kBossNameId = 11;
  static constexpr float kHpMult = 0.8f;
  static constexpr int kMoveSpeed = 8;
  static constexpr float kSpellCD = 15.f;
  static constexpr int kSummonKinds = 3;

  eng::Ref<eng::Object> summonParent;
  eng::SpritePtr introArtistic, moveArtistic, attackArtistic, mudmanArtistic;
  std::array<eng::Template, kSummonKinds> summon{};  // 0 mimic, 1 sister, 2 the fire-user
  eng::Vec2 attackV2{12.5f, 11.f};
  eng::Vec2 attackSummonV2{20.f, 4.f};
  eng::Ref<Damager> moveAttackDamager;
  eng::Vec2 moveAttackV2{0.f, 0.f};
  eng::Ref<GunnerSummon> gunnerSummon;
  std::array<eng::Vec2, 6> candleV2{};
  eng::Vec2 jumpAttackV2{12.5f, 9.f};
  eng::Vec2 outP{12.5f, 25.f};
  int summonID = 0;
  eng::Ref<AI> mimic, sister, avdol;

  AIJudgement();

  void Upgrade() override;
  void AutoDecision() override;
  void BossIntroEnter() override;
  void Deathrattle() override;
  void Victory() override { PlayVictory(); }

  void SummonAI(int i);

  void AnimIntro();
  void AnimMoveTips();
  void AnimMoveOut();
  void AnimMoveMove();
  void AnimMoveEnd();
  void AnimAttack();
  void AnimAttackSummon();
  void AnimClearIgnoreList();
  void AnimJumpAttackTips();
  void AnimJumpAttackSummon();

  static void RegisterTemplates();

 private:
  eng::Vec2 ChosenSpot() const;
};

// The summoned mimic: hops towards the player, or over him and straight down when close.
class AIJudgementMimic : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/JudgementMimic";
  eng::Ref<Damager> damager;

  AIJudgementMimic();
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void Deathrattle() override { EnemyDeathAnim2(); }
  void AnimAttack();

 private:
  void Land();
};

// The summoned sister: two hard-hitting bounds forward, the blow cut for a moment when she is hit.
class AIJudgementSister : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/JudgementSister";
  eng::Ref<Damager> attackDamager;

  AIJudgementSister();
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void GetDamageDash() override;
  void Deathrattle() override { EnemyDeathAnim2(); }
  void AnimAttack();
};

// The summoned fire-user: a standing blow, then a hop towards the player, in turn.
class AIJudgementAvdol : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/JudgementAvdol";
  eng::Ref<Damager> attackDamager;
  bool jumpNext = false;

  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void Deathrattle() override { EnemyDeathAnim2(); }
};

// A pooled mud walker: rises facing the player and runs at him, again after every blow.
class AIJudgementMudman : public AI {
 public:
  static constexpr const char* kTemplatePath = "Bosses/JudgementMudman";
  eng::Ref<Damager> damager;

  void OnEnable() override;
  void Upgrade() override;
  void AutoDecision() override;
  void UpdateAction() override;
  void Deathrattle() override { EnemyDeathAnim(); }
};
