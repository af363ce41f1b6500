// The per-frame step on a real floor: walking, grace time, the jump cut, the fall cap, the
// motorcycle throttle and the snowboard.
#include <string>

#include "tests/characters/player_fixture.h"

namespace {

using eng::KeyCode;
using test::PlayerStage;

class PlayerMove : public PlayerStage {
 protected:
  Trainee* Ready(float x = 0.f, int id = 0) {
    Floor();
    Trainee* p = Spawn(x, id);
    Frames(5);
    EXPECT_TRUE(p->grounded);
    return p;
  }
};

TEST_F(PlayerMove, WalksAtItsSpeedLeftWinsAndLocksStopIt) {
  Trainee* p = Ready(0.f, 8);  // row 8 walks at 12
  Press(KeyCode::D);
  Frames(2);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, 12.f);
  EXPECT_TRUE(p->isFacingRight);
  EXPECT_FLOAT_EQ(p->animator->GetFloat("Move"), 1.f);
  Press(KeyCode::A);
  Frames(2);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, -12.f);  // both held: left
  EXPECT_FALSE(p->isFacingRight);
  EXPECT_EQ(p->transform().eulerAngles(), eng::Vec3(0, 180, 0));
  p->BeHurt(100.f, HurtDur::normal);
  Frames(1);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, 0.f);
  EXPECT_FALSE(p->moving);
}

TEST_F(PlayerMove, GraceTimeAllowsAGroundJumpJustAfterTheLedge) {
  struct Case {
    const char* name;
    float afterLedge;
    bool groundJump;
  };
  for (const Case c : {Case{"early", 0.04f, true}, Case{"late", 0.16f, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MakeGround(-10.f, 0.f, kFloorTop);
    Trainee* p = Spawn(-0.2f);
    Frames(3);
    ASSERT_TRUE(p->grounded);
    p->transform().SetPosition(eng::Vec3(0.6f, kStandY, 0.f));  // just past the edge, no ground below
    Frames(1);
    ASSERT_FALSE(p->grounded);
    Seconds(c.afterLedge);
    p->_attackCD = false;
    Press(KeyCode::K);
    Frames(1);
    Release(KeyCode::K);
    EXPECT_EQ(p->curAirJumpTime, c.groundJump ? 1 : 0);
    EXPECT_FLOAT_EQ(BodyOf(p).velocity().y,
                    c.groundJump ? Trainee::kJumpVelocity : Trainee::kAirJumpVelocity);
    if (c.groundJump) {
      EXPECT_FLOAT_EQ(p->graceTimer, -1.f);
    }
  }
}

struct CutCase {
  const char* name;
  float atRelease;  // the rising speed in the frame Jump is let go
  float after;
};

class JumpCut : public PlayerMove, public ::testing::WithParamInterface<CutCase> {};

TEST_P(JumpCut, LettingGoCutsTheRiseByTheTable) {
  const CutCase& c = GetParam();
  Trainee* p = Ready();
  p->jumpVelocity = 30.f;
  Press(KeyCode::K);
  Frames(1);
  ASSERT_FLOAT_EQ(BodyOf(p).velocity().y, 30.f);
  BodyOf(p).SetGravityScale(0.f);  // so the step reads exactly the speed set here
  BodyOf(p).SetVelocity({0.f, c.atRelease});
  Release(KeyCode::K);
  Frames(1);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().y, c.after);
}

// Each row's speed itself belongs to the row below: only a faster rise is cut that hard.
INSTANTIATE_TEST_SUITE_P(Rows, JumpCut,
                         ::testing::Values(CutCase{"Above16_7To5", 22.f, 5.f},
                                           CutCase{"At16_7To3", 16.7f, 3.f},
                                           CutCase{"Above12_6To3", 15.f, 3.f},
                                           CutCase{"At12_6To1", 12.6f, 1.f}, CutCase{"Above6_3To1", 9.f, 1.f},
                                           CutCase{"At6_3To0", 6.3f, 0.f}, CutCase{"Above0To0", 4.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMove, FallingIsCappedAndReleasingWhileFallingChangesNothing) {
  Trainee* p = Ready();
  p->transform().SetPosition(eng::Vec3(0.f, 60.f, 0.f));
  Press(KeyCode::K);
  Frames(1);
  Release(KeyCode::K);  // an air jump, then the release while the speed is still up
  Seconds(3.f);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().y, -20.f);
  EXPECT_FALSE(p->grounded);
}

TEST_F(PlayerMove, MotorcycleThrottleRisesInHalfASecondAndCoastsForTwo) {
  Trainee* p = Ready();
  p->isRidingMotorcycle = true;
  Press(KeyCode::D);
  Frames(1);  // a key counts as held from its second frame
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(p->speedCur, 1.f);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, 16.f);
  Press(KeyCode::A);
  Release(KeyCode::D);
  Frames(2);
  EXPECT_FALSE(p->isFacingRight);  // turns at once
  Seconds(0.98f);
  EXPECT_FLOAT_EQ(p->speedCur, -1.f);
  Release(KeyCode::A);
  Seconds(1.9f);
  EXPECT_LT(p->speedCur, 0.f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(p->speedCur, 0.f);  // never past 0
  p->_attackCD = false;
  Press(KeyCode::K);
  Frames(1);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().y, 23.f);
}

TEST_F(PlayerMove, SnowboardRunsOnIgnoresAttacksAndJumpsHigher) {
  Trainee* p = Ready();
  p->SwitchSnowGo();
  Frames(1);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, 8.f);
  Press(KeyCode::D);
  Frames(2);
  EXPECT_FLOAT_EQ(p->vx, 9.f);  // one per frame
  Frames(5);
  EXPECT_FLOAT_EQ(p->vx, 12.f);
  EXPECT_FLOAT_EQ(p->animator->speed(), 1.f);
  Release(KeyCode::D);
  Press(KeyCode::A);
  Frames(2);
  EXPECT_FLOAT_EQ(p->vx, 7.f);  // back to 8 in the frame between the keys, then braked by 1
  EXPECT_FLOAT_EQ(p->animator->speed(), 0.4f);
  EXPECT_TRUE(p->isFacingRight);  // the board keeps its facing
  Release(KeyCode::A);
  Press(KeyCode::J);
  Frames(1);
  EXPECT_FALSE(p->_attackCD);  // attack not read
  Release(KeyCode::J);
  Press(KeyCode::K);
  Frames(1);
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().y, 25.f);
  p->SwitchSnowGo();
  EXPECT_FLOAT_EQ(p->jumpVelocity, Trainee::kJumpVelocity);
  EXPECT_FLOAT_EQ(p->animator->speed(), 1.f);
}

TEST_F(PlayerMove, LandingRefillsTheAirJumpsAndASpringLaunches) {
  Trainee* p = Ready();
  p->curAirJumpTime = 0;
  Frames(1);
  EXPECT_EQ(p->curAirJumpTime, 1);  // every grounded frame, not only landings
  p->Jumper(30.f);
  Frames(1);
  EXPECT_GT(BodyOf(p).velocity().y, 25.f);
  EXPECT_GT(p->transform().position().y, kStandY);
}

}  // namespace
