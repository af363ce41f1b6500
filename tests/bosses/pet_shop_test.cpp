// The stage-17 ice bird in its own stage: set-up by difficulty, the flight during the intro, the
// three-move cycle and the four-move one after its single spell on the strict side of half health,
// the side a move attack enters from, the close-range fan, the low pass's three icicles (one in
// each third of the floor) and the death that ends the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/story/ai_pet_shop.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/physics/collider.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class PetShopStage : public StageFight<AIPetShop, 17> {
 protected:
  // The moves as they start, without repeats of the same state.
  std::vector<std::string> Watch(float seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last;
    AIPetShop* b = Boss();
    for (int f = 0; f < static_cast<int>(seconds * 50) && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(b);
      if (s != last && (s == "Attack" || s == "Attack_1" || s == "MoveAttack" || s == "JumpAttack" ||
                        s == "JumpJump" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  // Copies of the spell's frozen stage, counted by their ledges (two each).
  static int CountFrost() {
    int n = 0;
    for (const eng::BoxCollider* c : eng::FindAll<eng::BoxCollider>())
      if (c->object().name() == "IceLedge") ++n;
    return n / 2;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, attack, ice, icicle;
};

class PetShopSetUp : public PetShopStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(PetShopSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIPetShop* b = Boss();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->MaximumHP, c.hp);
  EXPECT_EQ(b->gunnerAttack->damage, c.attack);
  EXPECT_EQ(b->gunnerBullet->damage, c.ice);
  EXPECT_EQ(b->gunnerBulletAngle->damage, c.ice);
  EXPECT_EQ(b->jumpJumpDmg, c.icicle);
  EXPECT_EQ(b->gunnerBullet->novaExecutor.get(), b->novaExecutor.get());
  EXPECT_EQ(b->gunnerBulletAngle->novaExecutor.get(), b->novaExecutor.get());
  EXPECT_TRUE(b->novaExecutor->on);
  EXPECT_FLOAT_EQ(b->novaExecutor->dur, 2.f);
  EXPECT_FLOAT_EQ(b->novaExecutor->moveSpeedMult, 0.5f);
  EXPECT_FLOAT_EQ(b->moveSpeed, 8.f);
  EXPECT_EQ(State(b), "Move");  // on the wing from the start
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PetShopSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 1000, 25, 5, 15},
                                           SetUpCase{"Hard", 1, 2000, 50, 10, 30},
                                           // 12.5, 2.5 and 7.5 round to the even neighbour
                                           SetUpCase{"Easy", 2, 500, 12, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetShopStage, ItFliesItsIntroLoopWithControlAndTheRebirthUndoesDamageTakenMeanwhile) {
  Play();
  AIPetShop* b = Boss();
  ASSERT_NE(b, nullptr);
  const eng::Vec2 start = b->Position2D();
  Player()->MaximumHP = Player()->CurrentHP = 1000000;
  TTCutscene* trigger = eng::FindFirst<TTCutscene>();
  ASSERT_NE(trigger, nullptr);
  eng::Input::Press(eng::KeyCode::D);
  for (int i = 0; i < 400 && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::D);
  ASSERT_TRUE(trigger->alreadyTriggered);
  EXPECT_TRUE(b->sleep);
  EXPECT_TRUE(b->DecAction);
  EXPECT_EQ(b->currentAction, AI::Action::intro);
  EXPECT_EQ(b->actionPoint, eng::Vec2(12.5f, 4.f));
  b->CurrentHP -= 300;
  rt->StepSeconds(1.f);
  EXPECT_NE(b->Position2D(), start);
  rt->StepSeconds(2.1f);
  EXPECT_FALSE(b->sleep);
  EXPECT_EQ(b->CurrentHP, b->MaximumHP);
  // The second leg of its loop ends at the left edge.
  for (int f = 0; f < 3 * 50 && b->currentAction == AI::Action::intro; ++f) rt->StepFrames(1);
  EXPECT_EQ(b->Position2D(), eng::Vec2(-2.f, 7.f));
}

TEST_F(PetShopStage, TheFirstPhaseCyclesAttackMoveAttackAndDive) {
  Play();
  WakeBoss();
  EXPECT_EQ(Watch(60, 4), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack"}));
  EXPECT_EQ(Boss()->currentState, 0);
  EXPECT_EQ(CountFrost(), 0);
}

TEST_F(PetShopStage, HalfHealthExactlyKeepsTheFirstPhase) {
  Play();
  WakeBoss();
  AIPetShop* b = Boss();
  b->CurrentHP = b->MaximumHP / 2;
  for (const std::string& s : Watch(25, 3)) EXPECT_NE(s, "Spell");
  EXPECT_EQ(b->currentState, 0);
}

TEST_F(PetShopStage, BelowHalfItCastsOnceOverTheMiddleThenAddsTheLowPassToItsCycle) {
  Play();
  WakeBoss();
  AIPetShop* b = Boss();
  b->CurrentHP = b->MaximumHP / 2 - 1;
  std::vector<std::string> seen;
  eng::Vec2 cast{0, 0};
  std::string last;
  for (int f = 0; f < 90 * 50 && seen.size() < 7; ++f) {
    rt->StepFrames(1);
    const std::string s = State(b);
    if (s != last && (s == "Attack" || s == "Attack_1" || s == "MoveAttack" || s == "JumpAttack" ||
                      s == "JumpJump" || s == "Spell")) {
      seen.push_back(s);
      if (s == "Spell") cast = b->Position2D();
    }
    last = s;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Spell", "Attack_1", "MoveAttack", "JumpAttack", "JumpJump",
                                            "Attack_1", "MoveAttack"}));
  EXPECT_EQ(b->currentState, 1);
  EXPECT_EQ(cast, eng::Vec2(12.5f, 4.f));
  EXPECT_EQ(CountFrost(), 1);  // the frozen stage, made once
}

// A move attack enters on the side away from the player: from the left for a player right of the
// middle, else from the right, the middle itself included.
TEST_F(PetShopStage, AMoveAttackEntersOnTheSideAwayFromThePlayer) {
  struct Row {
    float playerX;
    eng::Vec2 entry, stop, exit;
  };
  const Row rows[] = {
      {12.6f, {-3.f, 8.f}, {5.f, 5.f}, {24.f, 17.f}},
      {12.5f, {28.f, 8.f}, {20.f, 5.f}, {1.f, 17.f}},
      {3.f, {28.f, 8.f}, {20.f, 5.f}, {1.f, 17.f}},
  };
  Play();
  WakeBoss();
  AIPetShop* b = Boss();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.playerX);
    Player()->transform().SetPosition(eng::Vec3(r.playerX, 4.f, 0.f));
    b->actionSelect = 0;
    b->AutoDecision();
    EXPECT_EQ(b->Position2D(), r.entry);
    EXPECT_EQ(b->actionPoint, r.stop);
    EXPECT_EQ(b->points[2], r.exit);
    EXPECT_EQ(b->currentAction, AI::Action::moveAttack);
  }
}

// Within 5 in x the slowing ice goes out at its own angle; further away it is aimed.
TEST_F(PetShopStage, CloseToThePlayerTheMoveAttacksIceGoesAtItsAngle) {
  struct Row {
    float dx;
    bool aimed;
  };
  for (const Row& r : {Row{5.f, false}, Row{5.25f, true}, Row{-5.f, false}, Row{-6.f, true}}) {
    SCOPED_TRACE(r.dx);
    Play();
    WakeBoss();
    AIPetShop* b = Boss();
    b->DecAction = false;
    Player()->transform().SetPosition(eng::Vec3(10.f, 4.f, 0.f));
    b->transform().SetPosition(eng::Vec3(10.f + r.dx, 5.f, 0.f));
    b->AnimMoveAttackFire(0);
    EXPECT_EQ(b->gunnerBullet->objectPooler->PooledCount(), r.aimed ? 3u : 0u);
    EXPECT_EQ(b->gunnerBulletAngle->objectPooler->PooledCount(), r.aimed ? 0u : 3u);
  }
}

TEST_F(PetShopStage, TheLowPassDropsThreeIciclesOneInEachThirdOfTheFloor) {
  Play();
  WakeBoss();
  AIPetShop* b = Boss();
  b->DecAction = false;
  const float lo[] = {1.f, 9.f, 17.f}, hi[] = {6.f, 14.f, 23.f};
  bool seenLo[3] = {}, seenHi[3] = {};
  for (int pass = 0; pass < 60; ++pass) {
    b->AnimJumpJumpArt();
    for (int k = 0; k < 3; ++k) {
      const eng::Vec2 p = b->jumpJumpGunnerV2[static_cast<size_t>(k)];
      EXPECT_GE(p.x, lo[k]);
      EXPECT_LE(p.x, hi[k]);
      EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));
      EXPECT_FLOAT_EQ(p.y, 3.5f);
      seenLo[k] |= p.x == lo[k];
      seenHi[k] |= p.x == hi[k];
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(seenLo[k] && seenHi[k]) << "third " << k;
  b->AnimJumpJumpArt();
  b->AnimJumpJumpFire();
  std::vector<eng::Vec2> drops;
  for (DamagerSetDmg* s : eng::FindAll<DamagerSetDmg>()) {
    if (!s->object().name().starts_with("PetShopIcicle")) continue;  // the pool numbers its copies
    drops.emplace_back(s->transform().position());
    EXPECT_EQ(s->damager->damage, b->jumpJumpDmg);
  }
  ASSERT_EQ(drops.size(), 3u);
  for (const eng::Vec2& spot : b->jumpJumpGunnerV2)
    EXPECT_EQ(std::count(drops.begin(), drops.end(), spot), 1);
  ASSERT_NE(b->jumpJumpGO.get(), nullptr);  // the last one taken: the right-hand third's
  EXPECT_EQ(eng::Vec2(b->jumpJumpGO->transform().position()), b->jumpJumpGunnerV2[2]);
}

TEST_F(PetShopStage, ItsDeathTakesItAwayAndWinsTheStageAndThePlayersDeathAfterChangesNothing) {
  Play();
  AIPetShop* b = Boss();
  WakeBoss();
  b->GetDamage(Player()->Position2D(), b->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_FALSE(b->object().IsActiveSelf());
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

}  // namespace
}  // namespace test
