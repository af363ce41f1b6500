// The third story boss in his own stage: set-up by difficulty, the three-move cycle, the phase
// change on the strict side of half health with the spell from above, the move-attack's way off
// and back across the arena, the slowing shots and the death blast that ends the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_dark_blue_moon.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class MoonStage : public StageFight<AIDarkBlueMoon, 3> {
 protected:
  // The moves as they start, without repeats of the same state.
  std::vector<std::string> Watch(float seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last;
    AIDarkBlueMoon* b = Boss();
    for (int f = 0; f < static_cast<int>(seconds * 50) && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(b);
      if (s != last && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, attack, shot, spell;
};

class MoonSetUp : public MoonStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(MoonSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIDarkBlueMoon* b = Boss();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->MaximumHP, c.hp);
  EXPECT_EQ(b->attackDamager->damage, c.attack);
  EXPECT_EQ(b->gunnerMoveAttack->damage, c.shot);
  EXPECT_EQ(b->gunnerJumpAttack->damage, c.shot);
  EXPECT_EQ(b->spellDamager->damage, c.spell);
  EXPECT_EQ(b->gunnerJumpAttack->novaExecutor.get(), b->novaExecutor.get());
  EXPECT_TRUE(b->novaExecutor->on);
  EXPECT_FLOAT_EQ(b->moveSpeed, 8.f);
  EXPECT_FLOAT_EQ(b->moveMult, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MoonSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 15, 10, 20},
                                           SetUpCase{"Hard", 1, 1600, 30, 20, 40},
                                           // 7.5 rounds to the even 8
                                           SetUpCase{"Easy", 2, 400, 8, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoonStage, TheCycleIsLungeMoveAttackThenDive) {
  Play();
  WakeBoss();
  EXPECT_EQ(Watch(60, 4), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack"}));
  EXPECT_EQ(Boss()->currentState, 0);
}

TEST_F(MoonStage, HalfHealthExactlyKeepsTheFirstPhase) {
  Play();
  WakeBoss();
  AIDarkBlueMoon* b = Boss();
  b->CurrentHP = 400;
  const std::vector<std::string> seen = Watch(20, 2);
  EXPECT_EQ(b->currentState, 0);
  for (const std::string& s : seen) EXPECT_NE(s, "Spell");
}

TEST_F(MoonStage, BelowHalfItSpeedsUpWidensTheDiveAndCastsFromAboveTheMiddleFirst) {
  Play();
  WakeBoss();
  AIDarkBlueMoon* b = Boss();
  // Just before the next decision: the landing of the move under way.
  for (int f = 0; f < 10 * 50 && State(b) != "Ground"; ++f) rt->StepFrames(1);
  ASSERT_EQ(State(b), "Ground");
  b->CurrentHP = 399;
  std::vector<std::string> seen;
  eng::Vec2 cast{0, 0};
  std::string last;
  for (int f = 0; f < 30 * 50 && seen.size() < 2; ++f) {
    rt->StepFrames(1);
    const std::string s = State(b);
    if (s != last && (s == "Attack" || s == "Spell")) {
      seen.push_back(s);
      if (s == "Spell") cast = b->Position2D();
    }
    last = s;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Spell", "Attack"}));
  EXPECT_EQ(b->currentState, 1);
  EXPECT_FLOAT_EQ(b->moveMult, 1.5f);
  EXPECT_EQ(b->gunnerJumpAttack->raycastAccurate, 5);
  EXPECT_FALSE(b->spellEnable);
  EXPECT_FLOAT_EQ(cast.x, 12.5f);
  EXPECT_FLOAT_EQ(cast.y, 7.f);
}

// The move-attack leaves by the side it faces and flies back from that side's high point.
TEST_F(MoonStage, TheMoveAttackLeavesByItsFacingAndReturnsHighFromThere) {
  struct Row {
    bool facingRight;
    float exitX, returnX;
  };
  for (const Row& r : {Row{true, 30.f, -5.f}, Row{false, -5.f, 30.f}}) {
    SCOPED_TRACE(r.facingRight);
    Play();
    AIDarkBlueMoon* b = Boss();
    WakeBoss();
    b->DecAction = false;  // the test steps the action itself
    b->transform().SetPosition(eng::Vec3(12.5f, 4.f, 0.f));
    b->isFacingRight = r.facingRight;
    b->AnimMoveAttack();
    EXPECT_EQ(b->moveToLeft, !r.facingRight);
    EXPECT_EQ(b->actionPoint, eng::Vec2(r.exitX, 4.f));
    b->transform().SetPosition(eng::Vec3(r.exitX, 4.f, 0.f));  // at the edge
    b->UpdateAction();
    EXPECT_EQ(b->Position2D(), eng::Vec2(r.exitX, 9.f));
    EXPECT_EQ(b->actionStep, 1);
    EXPECT_EQ(b->actionPoint, eng::Vec2(r.returnX, 9.f));
    EXPECT_EQ(b->isFacingRight, !r.facingRight);
  }
}

TEST_F(MoonStage, ARunOffTheEdgeLeavesThePlayerInItsWayInsideTheArena) {
  Play();
  AIDarkBlueMoon* b = Boss();
  WakeBoss();
  PlayerControl* p = Player();
  b->DecAction = false;  // the test steps the action itself, from a standstill
  b->PlayIdle();
  rt->StepFrames(1);
  p->transform().SetPosition(eng::Vec3(-2.5f, 4.f, 0.f));
  b->transform().SetPosition(eng::Vec3(0.f, 4.f, 0.f));
  b->isFacingRight = false;
  b->ResetDirection();
  b->AnimMoveAttack();
  for (int f = 0; f < 3 * 50 && b->actionStep == 0; ++f) {
    rt->StepFrames(1);
    b->UpdateAction();
  }
  ASSERT_EQ(b->actionStep, 1);
  EXPECT_GT(p->Position2D().x, -4.f);  // the left wall's inner face
  for (int f = 0; f < 6 * 50 && b->actionStep == 1; ++f) {
    rt->StepFrames(1);
    b->UpdateAction();
  }
  EXPECT_EQ(b->actionStep, 2);
  EXPECT_FALSE(b->boxCollider2D->isTrigger());  // solid again for the drop
}

TEST_F(MoonStage, ADiveShotSlowsThePlayerFiveSecondsAndASecondHitRestartsThem) {
  Play();
  AIDarkBlueMoon* b = Boss();
  WakeBoss();
  PlayerControl* p = Player();
  b->DecAction = false;
  const float speed = p->moveSpeed;
  auto shoot = [&] {
    b->transform().SetPosition(eng::Vec3(p->Position2D().x + 3.f, 4.f, 0.f));
    b->AnimJumpAttack();
    for (int f = 0; f < 50 && !p->object().Get<NovaEffect>(); ++f) rt->StepFrames(1);
  };
  shoot();
  ASSERT_NE(p->object().Get<NovaEffect>(), nullptr);
  EXPECT_FLOAT_EQ(p->moveSpeed, speed * 0.5f);
  rt->StepSeconds(3.f);
  shoot();  // renews the five seconds
  rt->StepSeconds(4.5f);
  EXPECT_FLOAT_EQ(p->moveSpeed, speed * 0.5f);
  rt->StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(p->moveSpeed, speed);
  EXPECT_EQ(p->object().Get<NovaEffect>(), nullptr);
}

TEST_F(MoonStage, APlayerImmuneToEffectsTakesTheShotsDamageWithoutTheSlow) {
  Play();
  AIDarkBlueMoon* b = Boss();
  WakeBoss();
  PlayerControl* p = Player();
  b->DecAction = false;
  p->DebuffImmunity(true);
  const int hp = p->CurrentHP;
  const float speed = p->moveSpeed;
  b->transform().SetPosition(eng::Vec3(p->Position2D().x + 3.f, 4.f, 0.f));
  b->AnimJumpAttack();
  for (int f = 0; f < 50 && p->CurrentHP == hp; ++f) rt->StepFrames(1);
  EXPECT_LT(p->CurrentHP, hp);
  EXPECT_FLOAT_EQ(p->moveSpeed, speed);
  EXPECT_EQ(p->object().Get<NovaEffect>(), nullptr);
}

TEST_F(MoonStage, ItsDeathIsABlastThatTakesItAwayAndWinsTheStage) {
  Play();
  AIDarkBlueMoon* b = Boss();
  WakeBoss();
  b->GetDamage(Player()->Position2D(), b->CurrentHP, Unit::FloatNumberType::NormalDamage,
               Unit::DamageSfxType::Normal, false);
  rt->StepFrames(2);
  EXPECT_FALSE(b->object().IsActiveSelf());
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  Player()->KillInstant();  // the boss has no pose to strike, and the win stands
  rt->StepFrames(3);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
}

}  // namespace
}  // namespace test
