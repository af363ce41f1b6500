/*
 * Flies the boss along fixed straight lines that mostly begin and end outside the picture.
 * AutoDecision places it at an entry point and gives it a target; UpdateAction carries it there
 * and only on arrival asks the step method what comes next. That is another leg, a clip or the
 * idle pose. During a clip currentAction is none, and the clip's events shoot, show warnings or
 * send the boss on its way out. Spots chosen early in a move are kept in fields for the events
 * that come later.
 */
#include "bosses/story/ai_pet_shop.h"

#include "core/artistic_gunner.h"
#include "core/control_effects.h"
#include "core/damage_table.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/audio/sound_manager.h"

namespace {
constexpr BossAI::VoiceLine kIntro{0, 135};
constexpr int kSeDeath = 1, kSeSpell = 2, kSeAttack = 3, kSeDrop = 4;
constexpr float kArtSeconds = 1.f;
// The slow both kinds of ice carry: half speed for two seconds.
constexpr float kSlowSeconds = 2.f, kSlowMult = 0.5f;

// One row serves both ice spawners: they get the same damage and share one executor, which carries
// the slow.
void IceDamage(AIPetShop& b, int damage) {
  if (auto* g = b.gunnerBullet.get()) g->Init(damage, b.novaExecutor.get());
  if (auto* g = b.gunnerBulletAngle.get()) g->Init(damage, b.novaExecutor.get());
}

// Per point of the base attack.
constexpr DamageRow<AIPetShop> kDamages[] = {
    {DamageOf<&AIPetShop::gunnerAttack>, 2.5f},
    {IceDamage, 0.5f},
    {NumberIn<&AIPetShop::jumpJumpDmg>, 1.5f},
};

void ShowPicture(const eng::SpritePtr& sprite, eng::Vec2 at) {
  if (ArtisticGunner* g = ArtisticGunner::Instance()) g->Fire(sprite, kArtSeconds, at);
}

void MoveTo(eng::Component* c, eng::Vec2 at) {
  if (c) c->transform().SetPosition(at);
}
}  // namespace

AIPetShop::AIPetShop() {
  attackV2 = {eng::Vec2(30.f, 5.f), eng::Vec2(-3.f, 16.f), eng::Vec2(3.f, 10.f)};
  // Two runs of three points: entry, hover, exit. The first comes in from the left and leaves high
  // on the right, the second goes the other way.
  moveAttack = {eng::Vec2(-3.f, 8.f), eng::Vec2(5.f, 5.f),  eng::Vec2(24.f, 17.f),
                eng::Vec2(28.f, 8.f), eng::Vec2(20.f, 5.f), eng::Vec2(1.f, 17.f)};
  jumpAttackV2 = {eng::Vec2(-5.f, 10.f), eng::Vec2(32.f, 4.f), eng::Vec2(30.f, 14.f)};
  jumpJumpV2 = {eng::Vec2(-4.f, 7.f), eng::Vec2(35.f, 4.f)};
  spellV2 = {eng::Vec2(-2.f, 7.f), eng::Vec2(kArenaMiddleX, 4.f), eng::Vec2(31.f, 9.f)};
  BindMethod("AnimAttackSE", &AIPetShop::AnimAttackSE);
  BindMethod("AnimAttackFire", &AIPetShop::AnimAttackFire);
  BindMethod("AnimMoveAttack", &AIPetShop::AnimMoveAttack);
  BindMethod("AnimMoveAttackFire", &AIPetShop::AnimMoveAttackFire);
  BindMethod("AnimMoveAttackExit", &AIPetShop::AnimMoveAttackExit);
  BindMethod("AnimJumpAttack", &AIPetShop::AnimJumpAttack);
  BindMethod("AnimJumpAttackFire", &AIPetShop::AnimJumpAttackFire);
  BindMethod("AnimJumpJumpArt", &AIPetShop::AnimJumpJumpArt);
  BindMethod("AnimJumpJumpFire", &AIPetShop::AnimJumpJumpFire);
  BindMethod("AnimSpell", &AIPetShop::AnimSpell);
}

void AIPetShop::Upgrade() {
  SetUpBossBar(kBossNameId);
  PlayMove();
  ThirdUpgradeBasic(kHpMult);
  SetInitMoveSpeed(kMoveSpeed);
  ApplyDamages(*this, static_cast<float>(thirdArcAtk), kDamages);
  if (NovaExecutor* n = novaExecutor.get()) n->Init(true, kSlowSeconds, kSlowMult);
}

// No intro clip: it is already on the wing, and flies its loop while the intro runs.
void AIPetShop::BossIntroEnter() {
  Say(kIntro);
  // With no intro clip in play this is set by hand; AutoDecision returns at once while it is
  // false.
  DecAction = true;
  HeadFor(spellV2[1], 0, Action::intro);
}

void AIPetShop::Deathrattle() {
  EnemyDeathAnim2();
  RaiseVictory();
  PlayBossSE(kSeDeath);
}

// The boss is set at the entry without flying there, so this suits the start of a move, when it is
// out of the picture or a jump does not matter.
void AIPetShop::EnterAndFly(eng::Vec2 entry, eng::Vec2 to, int step, Action action) {
  SetPosition2D(entry);
  HeadFor(to, step, action);
}

void AIPetShop::AutoDecision() {
  if (!DecAction) return;
  // True only on the decision that changes the phase, which is why the spell comes once. The 4
  // matches no case, so the default attack follows and the round restarts.
  if (NextPhase(0, 0.5f)) {
    // The one spell of the fight: in from the left to hover over the middle.
    actionSelect = 4;
    PlayMove();
    EnterAndFly(spellV2[0], spellV2[1], 0, Action::spell);
    return;
  }
  const bool second = currentState == 1;
  switch (actionSelect) {
    case 0: {
      actionSelect = 1;
      const bool playerRight = TargetPosition().x > kArenaMiddleX;
      // It comes in from the side away from the player: with him at x = 18 the points are (-3, 8),
      // (5, 5) and (24, 17). They are copied because AnimMoveAttackExit needs the third one later,
      // when he may have crossed the middle.
      for (size_t k = 0; k < points.size(); ++k) points[k] = moveAttack[playerRight ? k : k + 3];
      PlayMove();
      EnterAndFly(points[0], points[1], 0, Action::moveAttack);
      break;
    }
    case 1:
      actionSelect = 2;
      PlayJumpAttack();
      // The second phase makes two passes, (30, 14) to (-5, 10) and then on to (32, 4). The first
      // phase makes a single pass and so starts at step 1, which StepJumpAttack takes as the last
      // leg.
      if (second)
        EnterAndFly(jumpAttackV2[2], jumpAttackV2[0], 0, Action::jumpAttack);
      else
        EnterAndFly(jumpAttackV2[0], jumpAttackV2[1], 1, Action::jumpAttack);
      break;
    case 2:
      // Until the second phase this turn falls through to the plain attack, giving a round of
      // three moves instead of four.
      if (second) {
        actionSelect = 3;
        PlayJumpJump();
        EnterAndFly(jumpJumpV2[0], jumpJumpV2[1], 0, Action::jumpJump);
        break;
      }
      [[fallthrough]];
    default:
      actionSelect = 0;
      PlayMove();
      EnterAndFly(attackV2[0], attackV2[1], 0, Action::attack);
      break;
  }
}

void AIPetShop::UpdateAction() {
  // Without this check the boss would keep flying to an old actionPoint while a clip plays. The
  // flight itself is the same for all actions, so it sits here and the step methods see arrivals
  // only.
  if (currentAction == Action::none) return;
  if (!StraightTowardsV2(actionPoint, 1.f, 0.f)) return;
  switch (currentAction) {
    case Action::attack:
      StepAttack();
      break;
    case Action::moveAttack:
      StepMoveAttack();
      break;
    case Action::jumpAttack:
      StepJumpAttack();
      break;
    case Action::jumpJump:
      Arrive();
      break;
    case Action::spell:
      StepSpell();
      break;
    case Action::intro:
      StepIntro();
      break;
    default:
      break;
  }
}

void AIPetShop::Arrive() {
  currentAction = Action::none;
  PlayIdle();
}

void AIPetShop::StepAttack() {
  currentAction = Action::none;
  LookAtTarget(AlertTarget.get());
  if (currentState == 1)
    PlayAttack_1();
  else
    PlayAttack();
}

void AIPetShop::StepMoveAttack() {
  // Step 0 is the hover, where flying stops for the clip; step 1 is the exit that
  // AnimMoveAttackExit starts, and only that one ends the move.
  if (actionStep == 0) {
    currentAction = Action::none;
    PlayMoveAttack();  // its clip sends the boss on to the exit
  } else {
    Arrive();
  }
}

void AIPetShop::StepJumpAttack() {
  if (actionStep == 0)
    HeadFor(jumpAttackV2[1], 1, Action::jumpAttack);
  else
    Arrive();
}

void AIPetShop::StepSpell() {
  if (actionStep == 0) {
    PlayBossSE(kSeSpell);
    currentAction = Action::none;
    PlaySpell();  // its clip casts and sends the boss away
  } else {
    Arrive();
  }
}

void AIPetShop::StepIntro() {
  // Having reached the middle, it flies back out to the left, and the fight's first move starts
  // from there.
  if (actionStep == 0)
    HeadFor(spellV2[0], 1, Action::intro);
  else
    Arrive();
}

// ---- clip events ----

eng::Object* AIPetShop::ShootPoint(int i) const {
  // The index comes from a clip event, so it is checked against the array; callers must also
  // expect null for an entry that holds nothing.
  if (i < 0 || i >= static_cast<int>(moveAttackShootPoint.size())) return nullptr;
  return moveAttackShootPoint[static_cast<size_t>(i)].get();
}

void AIPetShop::AnimAttackSE() {
  PlayBossSE(kSeAttack);
  ShowPicture(attackArtistic, attackV2[2]);
}

void AIPetShop::AnimAttackFire() {
  eng::Object* player = AlertTarget.get();
  if (auto* g = gunnerAttack.get()) g->Fire(isFacingRight, player ? &player->transform() : nullptr);
}

void AIPetShop::AnimMoveAttack(int i) {
  const eng::Object* point = ShootPoint(i);
  GunnerPosition* g = gunnerEffect.get();
  if (!point || !g) return;
  MoveTo(g, eng::Vec2(point->transform().position()));
  g->Fire(isFacingRight);
}

void AIPetShop::AnimMoveAttackFire(int i) {
  const eng::Object* point = ShootPoint(i);
  if (!point) return;
  const eng::Vec2 at(point->transform().position());
  eng::Object* player = AlertTarget.get();
  // A distant player is aimed at. When he is within kCloseX, or there is no player, the angled
  // spawner fires without a target.
  if (player && DistanceAbsX(TargetPosition()) > kCloseX) {
    if (auto* g = gunnerBullet.get()) {
      MoveTo(g, at);
      g->Fire(isFacingRight, &player->transform());
    }
  } else if (auto* g = gunnerBulletAngle.get()) {
    MoveTo(g, at);
    g->Fire(isFacingRight, nullptr);
  }
}

void AIPetShop::AnimMoveAttackExit() {
  HeadFor(points[2], 1, Action::moveAttack);
}

void AIPetShop::AnimJumpAttack() {
  // The boss flies on between the two cues, so the spot is stored: the ice then leaves from where
  // the effect was shown, not from where the boss has got to.
  jumpAttackGunnerV2 = Position2D();
  if (GunnerPosition* g = gunnerEffect.get()) {
    MoveTo(g, jumpAttackGunnerV2);
    g->Fire(isFacingRight);
  }
}

void AIPetShop::AnimJumpAttackFire() {
  eng::Object* player = AlertTarget.get();
  if (auto* g = gunnerBullet.get()) {
    MoveTo(g, jumpAttackGunnerV2);
    g->Fire(isFacingRight, player ? &player->transform() : nullptr);
  }
}

void AIPetShop::AnimJumpJumpArt() {
  // One spot in each third of the floor, drawn in order: left, middle, right.
  const int left = eng::Random::Range(1, 7);
  const int middle = eng::Random::Range(9, 15);
  const int right = eng::Random::Range(17, 24);
  jumpJumpGunnerV2 = {eng::Vec2(static_cast<float>(left), kDropY),
                      eng::Vec2(static_cast<float>(middle), kDropY),
                      eng::Vec2(static_cast<float>(right), kDropY)};
  // The pictures warn of the drops: AnimJumpJumpFire reads the same array, so this cue has to come
  // before that one.
  for (const eng::Vec2& p : jumpJumpGunnerV2) ShowPicture(jumpJumpArtistic, p);
}

void AIPetShop::AnimJumpJumpFire() {
  // The list of sounds may be shorter than this index, so its size is checked before reading.
  if (kSeDrop < static_cast<int>(bossSE.size()))
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(bossSE[kSeDrop], Position2D());
  SimpleObjectPooler* pool = jumpJumpPooler.get();
  if (!pool) return;
  for (const eng::Vec2& p : jumpJumpGunnerV2) {
    eng::Object* o = pool->GetPooledGameObject();
    jumpJumpGO = o;
    // When the pool runs dry the remaining spots get nothing; those already dropped stay.
    if (!o) return;
    o->transform().SetPosition(eng::Vec3(p, 0.f));
    if (DamagerSetDmg* s = o->Get<DamagerSetDmg>()) s->SetDmg(jumpJumpDmg);
    o->SetActive(true);
  }
}

void AIPetShop::AnimSpell() {
  if (spellTilemap) eng::Instantiate(spellTilemap, eng::Vec3(0.f, 0.f, 0.f));
  // Step 1 marks the way out, so StepSpell ends the move on arrival instead of casting again. It
  // is set even when there is no tilemap to place.
  HeadFor(spellV2[2], 1, Action::spell);
}
