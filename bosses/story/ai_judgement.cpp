/*
 * Runs a judge who fights by vanishing and reappearing, and the helpers he calls up. Each decision
 * sets actionSelect and plays the same move clip; its bound methods mark the destination, take him
 * out, bring him back at the chosen spot and start the matching attack. One attack summons a
 * larger helper, one is a close blow, and one raises mud walkers at six fixed points. The helpers
 * make their own decisions and movement, stepping through legs with currentAction and actionStep.
 * When the judge falls, the helpers are put away with him.
 */
#include "bosses/story/ai_judgement.h"

#include "core/artistic_gunner.h"
#include "core/common_effect_gunner.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/anim/animator.h"
#include "shell/audio/sound_manager.h"

namespace {
// Voices.
constexpr int kSeIntro = 0, kSeIntroKakyoin = 1, kSeDeath = 2, kSeSummon = 3;
constexpr int kKakyoinCharacter = 3;
constexpr float kKakyoinIntroHold = 6.2f;
constexpr int kIntroLine = 80, kIntroLineKakyoin = 81;
// How long each picture stays.
constexpr float kIntroShow = 2.5f, kMarkerShow = 1.5f, kSummonShow = 3.5f, kMudShow = 1.5f;
constexpr float kCloseSide = 2.f;  // the close blow lands 2 right of the player
constexpr int kSummonMoveSpeed = 8, kMudMoveSpeed = 4;
constexpr float kMimicCloseX = 4.f;

void ShowPicture(const eng::SpritePtr& sprite, float dur, eng::Vec2 at) {
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(sprite, dur, at);
}
void LandingDust(eng::Vec2 at) {
  if (CommonEffectGunner* g = CommonEffectGunner::Instance()) g->Ground(at);
}
// Halves go to the even neighbour: an attack of 5 at 0.5 gives 2.5 and so 2, while 7 gives 3.5 and
// so 4.
int Scaled(int attack, float factor) {
  return RoundDamage(static_cast<float>(attack) * factor, Rounding::HalfEven);
}
}  // namespace

// ---- the judge ----

AIJudgement::AIJudgement() {
  candleV2 = {eng::Vec2(2.f, 4.f),  eng::Vec2(4.f, 4.f),  eng::Vec2(6.f, 4.f),
              eng::Vec2(19.f, 4.f), eng::Vec2(21.f, 4.f), eng::Vec2(23.f, 4.f)};
  BindMethod("AnimIntro", &AIJudgement::AnimIntro);
  BindMethod("AnimMoveTips", &AIJudgement::AnimMoveTips);
  BindMethod("AnimMoveOut", &AIJudgement::AnimMoveOut);
  BindMethod("AnimMoveMove", &AIJudgement::AnimMoveMove);
  BindMethod("AnimMoveEnd", &AIJudgement::AnimMoveEnd);
  BindMethod("AnimAttack", &AIJudgement::AnimAttack);
  BindMethod("AnimAttackSummon", &AIJudgement::AnimAttackSummon);
  BindMethod("AnimClearIgnoreList", &AIJudgement::AnimClearIgnoreList);
  BindMethod("AnimJumpAttackTips", &AIJudgement::AnimJumpAttackTips);
  BindMethod("AnimJumpAttackSummon", &AIJudgement::AnimJumpAttackSummon);
}

void AIJudgement::Upgrade() {
  SetUpBossBar(kBossNameId);
  GetCharID();
  wfsSpellCD = eng::Wait{kSpellCD};
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  if (Damager* d = moveAttackDamager.get()) d->SetDmg(Scaled(thirdArcAtk, 0.5f));
}

void AIJudgement::BossIntroEnter() {
  if (charID == kKakyoinCharacter) {
    if (SoundManager* sm = SoundManager::Instance(); sm && bossSE.size() > kSeIntroKakyoin)
      sm->PlayBossSEwfs(bossSE[kSeIntroKakyoin], kKakyoinIntroHold);
    StartLine(kIntroLineKakyoin);
  } else {
    Say({kSeIntro, kIntroLine});
  }
  PlayIntro();
}

// Helpers made by SummonAI share one parent, so hiding it hides them all; the mud walkers come
// from gunnerSummon and are cleared separately. Without any summon yet the parent is null and is
// skipped.
void AIJudgement::Deathrattle() {
  EnemyDeathAnim2();
  PlayBossSE(kSeDeath);
  if (eng::Object* p = summonParent.get()) p->SetActive(false);
  if (GunnerSummon* g = gunnerSummon.get()) g->ListActiveFalse();
  RaiseVictory();
}

void AIJudgement::AutoDecision() {
  if (!DecAction) return;
  if (currentState == 0) {
    currentState = 1;
    if (eng::Animator* a = animator.get()) a->SetFloat("State", 1.f);
  }
  // The summon takes priority whenever spellEnable is set. Otherwise a summon is followed by one
  // close blow and then by mud walkers at every decision until the spell is ready again.
  if (spellEnable) {
    StartRoutine(SpellCD());
    actionSelect = 0;
  } else {
    actionSelect = actionSelect == 0 ? 1 : 2;
  }
  PlayMove();
}

// An index out of range or an empty template makes no helper. The shared parent is created with
// the first helper and used again for later ones.
void AIJudgement::SummonAI(int i) {
  if (i < 0 || i >= kSummonKinds || !summon[static_cast<size_t>(i)]) return;
  if (!summonParent) summonParent = eng::CreateObject("JudgementSummons");
  eng::Object* o = eng::Instantiate(summon[static_cast<size_t>(i)], eng::Vec3(attackSummonV2, 0.f));
  if (!o) return;
  o->SetParent(summonParent.get(), true);
  // The field for this kind is overwritten by each new helper. Earlier ones remain under
  // summonParent, so Deathrattle still reaches them.
  AI* ai = o->Get<AI>();
  (i == 0 ? mimic : i == 1 ? sister : avdol) = ai;
  if (ai) ai->Rebirth();
}

// Used for both the marker and the arrival, so the two agree as long as actionSelect and the spots
// don't change in between.
eng::Vec2 AIJudgement::ChosenSpot() const {
  switch (actionSelect) {
    case 0:
      return attackV2;
    case 1:
      return moveAttackV2;
    default:
      return jumpAttackV2;
  }
}

void AIJudgement::AnimIntro() {
  ShowPicture(introArtistic, kIntroShow, Position2D());
}

void AIJudgement::AnimMoveTips() {
  // The player's place is taken once, when the marker shows, and not updated later: a player at x
  // 10 fixes the blow at x 12, even if he walks off before the judge arrives.
  if (actionSelect == 1) moveAttackV2 = TargetPosition() + eng::Vec2(kCloseSide, 0.f);
  ShowPicture(moveArtistic, kMarkerShow, ChosenSpot());
}

void AIJudgement::AnimMoveOut() {
  SetPosition2D(outP);
}

void AIJudgement::AnimMoveMove() {
  SetPosition2D(ChosenSpot());
  if (actionSelect == 1) LookAtTarget(AlertTarget.get());
}

void AIJudgement::AnimMoveEnd() {
  switch (actionSelect) {
    case 0:
      PlayAttack();
      break;
    case 1:
      PlayMoveAttack();
      break;
    default:
      PlayJumpAttack();
      break;
  }
}

void AIJudgement::AnimAttack() {
  PlayBossSE(kSeSummon);
  ShowPicture(attackArtistic, kSummonShow, attackSummonV2);
}

void AIJudgement::AnimAttackSummon() {
  // Wrapping before use keeps the index below kSummonKinds. The count goes up even if SummonAI
  // made nothing, so a missing template loses one turn and doesn't stall the cycle.
  if (summonID == kSummonKinds) summonID = 0;
  SummonAI(summonID);
  ++summonID;
}

void AIJudgement::AnimClearIgnoreList() {
  if (Damager* d = moveAttackDamager.get()) d->ClearIgnoreList();
}

void AIJudgement::AnimJumpAttackTips() {
  for (const eng::Vec2& p : candleV2) ShowPicture(mudmanArtistic, kMudShow, p);
}

// A single gunner is moved to each point and fired there, so the position must be set before Fire.
// It walks the same table as the warning pictures, which keeps each walker under its marker.
void AIJudgement::AnimJumpAttackSummon() {
  GunnerSummon* g = gunnerSummon.get();
  if (!g) return;
  for (const eng::Vec2& p : candleV2) {
    g->transform().SetPosition(eng::Vec3(p, 0.f));
    g->Fire();
  }
}

// ---- the mimic ----

AIJudgementMimic::AIJudgementMimic() {
  BindMethod("AnimAttack", &AIJudgementMimic::AnimAttack);
}

void AIJudgementMimic::Upgrade() {
  ThirdUpgradeBasic(0.3f);
  SetInitMoveSpeed(kSummonMoveSpeed);
  if (Damager* d = damager.get()) d->SetDmg(Scaled(thirdArcAtk, 1.5f));
}

// Closer than 4 he leaps to 6 above the player for a slam; from 4 on he only hops nearer, 2 across
// and 3 up, with the second half of the hop added in UpdateAction.
void AIJudgementMimic::AutoDecision() {
  if (!DecAction) return;
  PlayJump();
  if (DistanceAbsX(TargetPosition()) < kMimicCloseX)
    ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::alertTarget, 0.f,
                                      Target::self, 6.f, 0, Action::attack);
  else
    ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 2.f, Target::self, 3.f,
                                      0, Action::move);
}

// The slam pauses between its steps: at the top currentAction is cleared, and nothing moves him
// until AnimAttack sets step 1. The hop goes straight from step 0 to step 1, its 3 down undoing
// the 3 up.
void AIJudgementMimic::UpdateAction() {
  if (currentAction == Action::attack) {
    if (actionStep == 0) {
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      currentAction = Action::none;
      PlayAttack();
    } else if (actionStep == 1 && StraightTowardsV2(actionPoint, 2.f, 0.f)) {
      Land();
    }
  } else if (currentAction == Action::move) {
    if (actionStep == 0) {
      if (!JumpTowardsV2(actionPoint, 1.f)) return;
      ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 2.f, Target::self, -3.f, 1,
                                        Action::move);
    } else if (actionStep == 1 && JumpTowardsV2(actionPoint, 1.f)) {
      Land();
    }
  }
}

// The 6 down matches the 6 up of the leap, so he lands at the height he jumped from.
void AIJudgementMimic::AnimAttack() {
  ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 0.f, Target::self, -6.f, 1,
                                    Action::attack);
}

void AIJudgementMimic::Land() {
  LandingDust(Position2D());
  currentAction = Action::none;
  PlayGround();
}

// ---- the sister ----

AIJudgementSister::AIJudgementSister() {
  BindMethod("AnimAttack", &AIJudgementSister::AnimAttack);
}

void AIJudgementSister::Upgrade() {
  ThirdUpgradeBasic(0.3f);
  SetInitMoveSpeed(kSummonMoveSpeed);
  if (Damager* d = attackDamager.get()) d->SetDmgHard(Scaled(thirdArcAtk, 1.5f));
}

void AIJudgementSister::AutoDecision() {
  if (!DecAction) return;
  LookAtTarget(AlertTarget.get());
  PlayAttack();
}

void AIJudgementSister::AnimAttack() {
  ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 5.f, Target::self, 1.f, 0,
                                    Action::attack);
}

// The lunge AnimAttack starts has two halves of 5 across, 1 up and then 1 down, so it covers 10
// and ends level. The second clip starts at the top, between them.
void AIJudgementSister::UpdateAction() {
  if (currentAction != Action::attack) return;
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 2.f)) return;
    PlayAttack_1();
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 5.f, Target::self, -1.f, 1,
                                      Action::attack);
  } else if (actionStep == 1 && JumpTowardsV2(actionPoint, 2.f)) {
    currentAction = Action::none;
    PlayGround();
  }
}

void AIJudgementSister::GetDamageDash() {
  DashDamage(attackDamager.get());
}

// ---- the fire-user ----

void AIJudgementAvdol::Upgrade() {
  ThirdUpgradeBasic(0.4f);
  SetInitMoveSpeed(kSummonMoveSpeed);
  if (Damager* d = attackDamager.get()) d->SetDmgHard(Scaled(thirdArcAtk, 1.5f));
}

// jumpNext flips after every decision taken, so jumps and attacks strictly alternate; a decision
// held back by DecAction leaves the turn as it was.
void AIJudgementAvdol::AutoDecision() {
  if (!DecAction) return;
  if (jumpNext) {
    PlayJump();
    ActionMoveTowardsTargetOffsetBoss(Target::alertTarget, Action::none, Target::self, 3.f, Target::self, 1.f,
                                      0, Action::jump);
  } else {
    LookAtTarget(AlertTarget.get());
    PlayAttack();
  }
  jumpNext = !jumpNext;
}

// Two halves of 3 across, 1 up and 1 down, make a jump of 6 that ends at its starting height. Only
// then is currentAction cleared.
void AIJudgementAvdol::UpdateAction() {
  if (currentAction != Action::jump) return;
  if (actionStep == 0) {
    if (!JumpTowardsV2(actionPoint, 1.f)) return;
    ActionMoveTowardsTargetOffsetBoss(Target::none, Action::none, Target::self, 3.f, Target::self, -1.f, 1,
                                      Action::jump);
  } else if (actionStep == 1 && JumpTowardsV2(actionPoint, 1.f)) {
    currentAction = Action::none;
    PlayIdle();
  }
}

// ---- the mud walker ----

void AIJudgementMudman::OnEnable() {
  // A walker taken from the pool again may still carry the death cue set after it was put away.
  if (eng::Animator* a = animator.get()) a->ResetTrigger("Death");
  LookAtTarget(AlertTarget.get());
  PlayIntro();
}

void AIJudgementMudman::Upgrade() {
  ThirdUpgradeBasic(0.02f);
  SetInitMoveSpeed(kMudMoveSpeed);
  if (Damager* d = damager.get()) d->SetDmg(Scaled(thirdArcAtk, 0.5f));
}

void AIJudgementMudman::AutoDecision() {
  // Runs at every decision, held or not: the walker only ever heads for the player.
  PlayMove();
  ActionMoveTowardsTargetOffsetNL(Target::alertTarget, Action::none, Target::alertTarget, 0.f, Target::self,
                                  0.f, 0, Action::attack);
}

// Waits until DashTowardsPlayer reports true, then clears the action before striking, so one
// approach gives one attack. The next decision sets him walking again.
void AIJudgementMudman::UpdateAction() {
  if (currentAction != Action::attack || !DashTowardsPlayer(0, 1.f)) return;
  currentAction = Action::none;
  PlayAttack();
}
