// The twelfth story stage: the mid-stage boss woken by her own trigger (once), her cycle of moves
// each going where its warning marked, her death opening the gate without ending the stage; then
// the face with its fixed 12 health, its cycle and its phase after the first lost point, the
// pupils' thirds, and its teeth, each taking exactly 1 from it, the twelfth ending the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_high_priestess.h"
#include "bosses/story/ai_high_priestess1.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "engine/anim/animator.h"
#include "shell/stage/stage_triggers.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class HighPriestessStage : public StageFight<AIHighPriestess1, 12> {
 protected:
  static AIHighPriestess* Mid() { return eng::FindFirst<AIHighPriestess>(); }
  static std::vector<AIHighPriestess1Tooth*> Teeth() { return eng::FindAll<AIHighPriestess1Tooth>(); }
  static void Hit(Unit* u, int damage) {
    u->GetDamage({0.f, 0.f}, damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  }
  void PlaceAt(float x) {
    Player()->transform().SetPosition(eng::Vec3(x, 4.f, 0.f));
    rt->StepFrames(1);
  }
  // The states of a cycle as they are entered.
  std::vector<std::string> Watch(Unit* u, int seconds, size_t want, const std::vector<std::string>& moves) {
    std::vector<std::string> seen;
    std::string last = State(u);
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(u);
      if (s != last)
        for (const std::string& m : moves)
          if (s == m) seen.push_back(s);
      last = s;
    }
    return seen;
  }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int midHp, midShot, dive, groundShot, rush;
  int spray, drop, bite, glare, toothHp;
};

class HighPriestessSetUp : public HighPriestessStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(HighPriestessSetUp, HealthAndDamagesFollowTheDifficultyButTheFaceAlwaysHasTwelve) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIHighPriestess* h = Mid();
  AIHighPriestess1* f = Boss();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(h->MaximumHP, c.midHp);
  EXPECT_EQ(h->gunnerAttack->damage, c.midShot);
  EXPECT_EQ(h->moveAttackDamager->damage, c.dive);
  EXPECT_EQ(h->gunnerJumpAttack->damage, c.groundShot);
  EXPECT_EQ(h->jumpJumpDamager->damage, c.rush);
  EXPECT_FLOAT_EQ(h->moveSpeed, 8.f);
  EXPECT_NE(h->gate.get(), nullptr);
  EXPECT_EQ(f->MaximumHP, 12);
  EXPECT_EQ(f->CurrentHP, 12);
  EXPECT_EQ(f->attackGunner->damage, c.spray);
  EXPECT_EQ(f->moveAttackGunner->damage, c.drop);
  EXPECT_EQ(f->jumpAttackGunner->damage, c.bite);
  EXPECT_EQ(f->jumpJumpGunner->damage, c.glare);
  EXPECT_FALSE(f->IsDebuffImmunity());
  const std::vector<AIHighPriestess1Tooth*> teeth = Teeth();
  ASSERT_EQ(teeth.size(), 12u);
  for (AIHighPriestess1Tooth* t : teeth) {
    EXPECT_EQ(t->MaximumHP, c.toothHp);
    EXPECT_TRUE(t->IsDebuffImmunity());
    EXPECT_EQ(t->HighPriestess.get(), f);
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HighPriestessSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 300, 15, 15, 10, 25, 15, 5, 15, 15, 500},
                                           SetUpCase{"Hard", 1, 600, 30, 30, 20, 50, 30, 10, 30, 30, 1000},
                                           // 7.5 and 12.5 round to the even 8 and 12, 2.5 to 2
                                           SetUpCase{"Easy", 2, 150, 8, 8, 5, 12, 8, 2, 8, 8, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighPriestessStage, HerTriggerWakesHerAtOnceOnlyTheFirstTimeAndHerCycleTurns) {
  Play();
  AIHighPriestess* h = Mid();
  ASSERT_NE(h, nullptr);
  Player()->MaximumHP = Player()->CurrentHP = 1000000;
  AIHighPriestessTrigger* trigger = eng::FindFirst<AIHighPriestessTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(h->sleep);
  eng::Input::Press(eng::KeyCode::D);
  for (int i = 0; i < 400 && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
  eng::Input::Release(eng::KeyCode::D);
  ASSERT_TRUE(trigger->alreadyTriggered);
  EXPECT_FALSE(h->sleep);  // no intro wait
  EXPECT_TRUE(h->DecAction);
  EXPECT_EQ(Watch(h, 30, 5, {"Attack", "MoveAttack", "JumpAttack", "JumpJump"}),
            (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "JumpJump", "Attack"}));
  EXPECT_EQ(h->currentState, 1);
  EXPECT_FLOAT_EQ(h->animator->GetFloat("State"), 1.f);

  // Walking back through the trigger wakes nothing again: a hurt boss keeps her wound.
  Hit(h, 100);
  trigger->OnTriggerEnter(*Player()->object().Get<eng::Collider>());
  EXPECT_EQ(h->CurrentHP, 200);
}

TEST_F(HighPriestessStage, EachMoveGoesWhereItsWarningMarkedEvenAfterThePlayerMoved) {
  Play();
  AIHighPriestess* h = Mid();
  h->Rebirth();
  h->DecAction = false;  // the test plays her clips' cues itself
  struct Row {
    const char* move;
    void (AIHighPriestess::*warn)();
    void (AIHighPriestess::*move_)();
    eng::Vec2 at;  // from the player's x 10 and her home line 4
  };
  const Row rows[] = {
      {"shot", &AIHighPriestess::AnimAttackWarning, &AIHighPriestess::AnimAttackMove, {20.f, 4.f}},
      {"dive", &AIHighPriestess::AnimMoveAttackWarning, &AIHighPriestess::AnimMoveAttackMove, {15.f, 10.f}},
      {"ground shot",
       &AIHighPriestess::AnimJumpAttackWarning,
       &AIHighPriestess::AnimJumpAttackMove,
       {5.f, 9.f}},
      // 8 left of the player is beyond her stretch of floor: she stops at its end, 19 left of home.
      {"rush", &AIHighPriestess::AnimJumpJumpWarning, &AIHighPriestess::AnimJumpJumpMove, {5.f, 4.f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.move);
    PlaceAt(10.f);
    (h->*r.warn)();
    PlaceAt(16.f);
    (h->*r.move_)();
    EXPECT_FLOAT_EQ(h->Position2D().x, r.at.x);
    EXPECT_NEAR(h->Position2D().y, r.at.y, 0.02f);  // the player settles on the floor
  }
  // The ground shot starts 10 behind where the player stands when she comes up.
  EXPECT_FLOAT_EQ(h->gunnerJumpAttack->transform().position().x, 6.f);
  h->AnimMoveOutP();
  EXPECT_FLOAT_EQ(h->Position2D().x, -3.f);
  EXPECT_FLOAT_EQ(h->Position2D().y, 0.f);
}

TEST_F(HighPriestessStage, HerDeathOpensTheGateAndTheStageGoesOn) {
  Play();
  AIHighPriestess* h = Mid();
  h->Rebirth();
  Gate* gate = h->gate.get();
  ASSERT_NE(gate, nullptr);
  eng::Object* door = eng::FindByName("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->IsActiveInScene());
  Hit(h, h->CurrentHP - 1);
  rt->StepFrames(2);
  EXPECT_TRUE(door->IsActiveInScene());
  Hit(h, 1);
  rt->StepFrames(3);
  EXPECT_FALSE(door->IsActiveInScene());
  EXPECT_EQ(gate->animator->CurrentStateName(), "Open");
  EXPECT_FALSE(LevelManager::Instance()->stageCleared);
  EXPECT_TRUE(Boss()->sleep);  // the face waits for its own trigger
}

TEST_F(HighPriestessStage, TheFaceCyclesMouthShotVolleyAimedShotWhirlpool) {
  Play();
  PlaceAt(38.f);  // past the gate, before the face's trigger
  WakeBoss();
  AIHighPriestess1* f = Boss();
  EXPECT_FALSE(f->sleep);
  EXPECT_TRUE(eng::FindByName("MapColliderV") != nullptr);  // the arena's wall is up
  EXPECT_EQ(Watch(f, 30, 5, {"Attack", "MoveAttack", "JumpAttack", "JumpJump"}),
            (std::vector<std::string>{"JumpAttack", "MoveAttack", "JumpJump", "Attack", "JumpAttack"}));
  EXPECT_EQ(f->currentState, 1);
  EXPECT_TRUE(Mid()->sleep);
}

TEST_F(HighPriestessStage, EachToothTakesExactlyOneAndTheTwelfthEndsTheStage) {
  Play();
  AIHighPriestess1* f = Boss();
  std::vector<AIHighPriestess1Tooth*> teeth = Teeth();
  ASSERT_EQ(teeth.size(), 12u);
  // Before the face wakes its teeth do not break: its waking would refill it.
  EXPECT_FALSE(teeth[0]->Damageable({0.f, 0.f}, 10));
  f->Rebirth();
  EXPECT_TRUE(teeth[0]->Damageable({0.f, 0.f}, 10));
  f->AutoDecision();
  Hit(teeth[0], teeth[0]->CurrentHP - 1);
  EXPECT_EQ(f->CurrentHP, 12);
  EXPECT_FLOAT_EQ(teeth[0]->animator->GetFloat("State"), 1.f / 500.f);
  Hit(teeth[0], 1);
  EXPECT_EQ(f->CurrentHP, 11);
  // 11 of 12 is below 99 %: the second phase, with its line.
  EXPECT_EQ(f->currentState, 1);
  f->AutoDecision();
  EXPECT_EQ(f->currentState, 2);
  for (size_t i = 1; i < teeth.size(); ++i) {
    Hit(teeth[i], 100000);
    EXPECT_EQ(f->CurrentHP, 11 - static_cast<int>(i));
  }
  rt->StepFrames(3);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(State(f), "Death");
  EXPECT_EQ(f->mouth->CurrentStateName(), "Dead");
}

TEST_F(HighPriestessStage, ThePupilsTakeTheLeftTargetsOnTheLeftEdgeAndTheMiddleOnTheRightEdge) {
  Play();
  AIHighPriestess1* f = Boss();
  ASSERT_NE(f, nullptr);
  f->Rebirth();
  f->DecAction = false;  // the test moves the pupils itself
  EXPECT_FLOAT_EQ(f->edgeX[0], 48.f);
  EXPECT_FLOAT_EQ(f->edgeX[1], 57.f);
  struct Row {
    float x;
    size_t left, right;
  };
  for (const Row& r : {Row{48.f, 0, 3}, Row{48.01f, 1, 4}, Row{57.f, 1, 4}, Row{57.01f, 2, 5}}) {
    SCOPED_TRACE(r.x);
    Player()->transform().SetPosition(eng::Vec3(r.x, 4.f, 0.f));
    for (int i = 0; i < 100; ++i) f->Eye();  // a frame's step each, far more than the way
    const eng::Vec3 l = f->eyeTransforms[0]->transform().position();
    const eng::Vec3 rp = f->eyeTransforms[1]->transform().position();
    EXPECT_FLOAT_EQ(l.x, f->eyesV2[r.left].x);
    EXPECT_FLOAT_EQ(l.y, f->eyesV2[r.left].y);
    EXPECT_FLOAT_EQ(rp.x, f->eyesV2[r.right].x);
    EXPECT_FLOAT_EQ(rp.y, f->eyesV2[r.right].y);
  }
  // Unhurried: one frame moves a pupil by a frame's share of 1 unit a second.
  Player()->transform().SetPosition(eng::Vec3(40.f, 4.f, 0.f));
  const float before = f->eyeTransforms[0]->transform().position().x;
  f->Eye();
  EXPECT_NEAR(before - f->eyeTransforms[0]->transform().position().x, 0.02f, 1e-4f);
}

}  // namespace
}  // namespace test
