#include "bosses/story/ai_avdol.h"

#include "core/bullet.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/core/log.h"
#include "shell/stage/fire_red_hot.h"
#include "shell/stage/level_manager.h"

namespace {
constexpr float kArenaMiddleX = 12.5f;
constexpr int kJosCharacter = 7;
// Voice indices.
constexpr int kSeIntro = 0, kSeDeath = 1, kSeIntroJos = 2, kSeVictory = 3;
// Shout indices.
constexpr int kActAttack = 0, kActMoveAttack = 1, kActJumpJump = 2, kActSpell = 3, kActVolley = 4,
              kActSlam = 5;
// Lines.
constexpr int kLineIntro = 16, kLineDeath = 17, kLineIntroJos = 19;

void EruptionDamage(AIAvdol& a, int damage) {
  if (FireRedHot* f = a.fireRedHot.get()) f->Init(damage, 0.5f);
}

// Per point of the base attack.
constexpr DamageRow<AIAvdol> kDamages[] = {
    {DamageOf<&AIAvdol::gunnerFireBall>, 0.8f},   {DamageOf<&AIAvdol::moveAttackDamager>, 1.6f},
    {DamageOf<&AIAvdol::jumpAttackDamager>, 2.f}, {NumberIn<&AIAvdol::jumpJumpDmg>, 1.5f},
    {DamageOf<&AIAvdol::gunnerFireAnkh>, 2.f},    {EruptionDamage, 2.5f},
};
}  // namespace

AIAvdol::AIAvdol() {
  spellV2 = {eng::Vec2(2.5f, 4.f),   eng::Vec2(22.5f, 4.f),  eng::Vec2(12.5f, 10.f), eng::Vec2(2.5f, 17.f),
             eng::Vec2(22.5f, 17.f), eng::Vec2(12.5f, 17.f), eng::Vec2(12.5f, 4.f)};
  BindMethod("AnimAttack", &AIAvdol::AnimAttack);
  BindMethod("AnimSpell", &AIAvdol::AnimSpell);
  BindMethod("AnimSpellAttack", &AIAvdol::AnimSpellAttack);
  BindMethod("AnimSpellEnd", &AIAvdol::AnimSpellEnd);
  BindMethod("AnimSpellFire", &AIAvdol::AnimSpellFire);
}

void AIAvdol::Upgrade() {
  SetUpBossBar(kBossNameId);
  GetCharID();
  if (charID == kJosCharacter)
    if (eng::Object* j = josGO.get()) j->SetActive(false);
  Iam3rdUnit();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  wfsSpellCD = eng::Wait{kSpellCD};
}

void AIAvdol::BossIntroEnter() {
  if (charID == kJosCharacter) {
    PlayBossSE(kSeIntroJos);
    StartLine(kLineIntroJos);
  } else {
    PlayBossSE(kSeIntro);
    StartLine(kLineIntro);
  }
  PlayIntro();
}

void AIAvdol::Victory() {
  StrikeVictoryPose(kSeVictory, -1, true);
}

void AIAvdol::Deathrattle() {
  RaiseVictory();
  PlayBossSE(kSeDeath);
  StartLine(kLineDeath);
  KnockbackLookAtMe(nullptr);
}

void AIAvdol::AutoDecision() {
  if (!DecAction) return;
  NextPhase(0, 0.5f);
  if (currentState == 1 && spellEnable) {
    StartRoutine(SpellCD());
    actionSelect = 4;
    PlayBossAction(kActSpell);
    PlaySpell();
    return;
  }
  switch (actionSelect) {
    case 0:
      actionSelect = 1;
      PlayBossAction(kActMoveAttack);
      LookAtTarget(AlertTarget.get());
      PlayMoveAttack();
      break;
    case 1:
      if (JRorJJ) {
        actionSelect = 2;
        PlayJump();
        ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 2.f, Target::self,
                                          4.f, 0, Action::jumpAttack);
      } else {
        actionSelect = 3;
        PlayJump();
        ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, -1.f, Target::self,
                                          3.f, 0, Action::jumpJump);
      }
      JRorJJ = !JRorJJ;
      break;
    default:
      actionSelect = 0;
      PlayBossAction(kActAttack);
      LookAtTarget(AlertTarget.get());
      PlayAttack();
      break;
  }
}

void AIAvdol::UpdateAction() {
  switch (currentAction) {
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    case Action::jumpJump:
      StepJumpJump();
      break;
    case Action::spell:
      StepSpell();
      break;
    default:
      break;
  }
}

void AIAvdol::StepJumpAttack() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayJumpAttack();
    eng::Vec2 player = TargetPosition();
    if (IsFacingV2(player) && DistanceAbsX(player) >= 3.f)
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::alertTarget, 0.f, Target::self,
                                        -4.f, 1, Action::jumpAttack);
    else
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 5.f, Target::self, -4.f, 1,
                                        Action::jumpAttack);
  } else if (actionStep == 1) {
    if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
    currentAction = Action::none;
    PlayGround();
  }
}

void AIAvdol::StepJumpJump() {
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    PlayBossAction(kActJumpJump);
    PlayJumpJump();
    if (SimpleObjectPooler* pool = fireCandlePooler.get())
      if (eng::Object* candle = pool->GetPooledGameObject()) {
        candle->transform().SetPosition(eng::Vec3(Position2D(), 0.f));
        if (auto* b = candle->Get<BulletLinearTowards>()) b->Init(2, AlertTarget.get(), jumpJumpDmg);
        candle->SetActive(true);
      }
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, -1.f, Target::self, -3.f, 1,
                                      Action::jumpJump);
  } else if (actionStep == 1) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    currentAction = Action::none;
    PlayGround();
  }
}

void AIAvdol::GoTo(eng::Vec2 point, int step) {
  ActionMoveTowardsV2(point, Action::none, point, step, Action::spell);
}

void AIAvdol::StepSpell() {
  switch (actionStep) {
    case 0:
      if (!JumpTowardsV2(actionPoint, 2.f)) return;
      GoTo(moveToLeft ? spellV2[0] : spellV2[1], 1);
      break;
    case 1:
      if (JumpTowardsV2(actionPoint, 2.f)) actionStep = 2;
      break;
    case 2:
      currentAction = Action::none;
      LookAtVector2(spellV2[2]);
      PlaySpell_1();
      break;
    case 3:
      if (!JumpTowardsV2(actionPoint, 2.f)) return;
      SetPosition2D(spellV2[5]);
      PlayFall();
      GoTo(spellV2[6], 4);
      break;
    case 4:
      if (!JumpTowardsV2(actionPoint, 3.f)) return;
      currentAction = Action::none;
      PlayActionSE(kActSlam);
      PlaySlam();
      break;
    default:
      break;
  }
}

void AIAvdol::AnimAttack() {
  if (auto* g = gunnerFireBall.get()) g->Fire(isFacingRight, nullptr);
}

void AIAvdol::AnimSpell() {
  spellTimes = 0;
  moveToLeft = Position2D().x - kArenaMiddleX > 0.f;
  PlayJump();
  GoTo(spellV2[2], 0);
}

void AIAvdol::AnimSpellAttack() {
  PlayBossAction(kActVolley);
  if (auto* g = gunnerFireAnkh.get()) g->Fire(isFacingRight, nullptr);
}

void AIAvdol::AnimSpellEnd() {
  ++spellTimes;
  PlayJump();
  if (spellTimes < 3) {
    moveToLeft = Position2D().x - kArenaMiddleX > 0.f;
    GoTo(spellV2[2], 0);
  } else {
    GoTo(moveToLeft ? spellV2[3] : spellV2[4], 3);
  }
}

void AIAvdol::AnimSpellFire() {
  if (auto* f = fireRedHot.get()) {
    eng::Vec2 p = Position2D();
    f->Fire({p.x, p.y - 1.f}, 0, 7);
  }
}
