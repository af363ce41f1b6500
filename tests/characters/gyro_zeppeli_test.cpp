// Character 10 on his real template: the two steel balls (straight throw, hover and dive, grind,
// return, call-back), their HUD slots and the golden spin.
#include "characters/gyro/gyro_zeppeli.h"

#include <string>
#include <vector>

#include "characters/gyro/gyro_zeppeli_steel_balls.h"
#include "core/ai.h"
#include "core/damager.h"
#include "engine/ui/image.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;
using S = IronBallState;

class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
    Iam3rdUnit();
  }
};

class GyroStage : public test::KitStage<GyroZeppeli, GyroZeppeli::kCharacterID> {
 protected:
  // Registration comes before the template lookup, and the HUD stands before Ready, which has to
  // find one slot for each ball.
  void SetUp() override {
    KitStage::SetUp();
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));  // the two ball slots
  }
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    f->Rebirth();
    return f;
  }
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
  // Any index other than 0 means the second ball. Both pointers are dereferenced unchecked, so
  // Ready must have made the balls first.
  static GyroZeppeliSteelBalls& Ball(GyroZeppeli* g, int i) {
    return i == 0 ? *g->SteelBall0 : *g->SteelBall1;
  }
  static float X(const GyroZeppeliSteelBalls& b) { return b.transform().position().x; }
  // Steps until the ball is in the state, at most the given time; whether it got there.
  bool Until(const GyroZeppeliSteelBalls& b, S s, float seconds) {
    // One step is 0.02 s, a single frame. The state is tested before stepping, so a ball already
    // there costs no time, and the last return covers the final frame.
    for (float t = 0.f; t < seconds; t += 0.02f) {
      if (b.CurrentState == s) return true;
      Frames(1);
    }
    return b.CurrentState == s;
  }
  static const eng::SpritePtr& SlotIcon(PlayerCD* slot) { return slot->icon->sprite(); }
};

TEST_F(GyroStage, SetUpMakesTwoIdleBallsAndTwoSlotsShowingThemInHand) {
  GyroZeppeli* g = Ready();
  ASSERT_NE(g->SteelBall0.get(), nullptr);
  ASSERT_NE(g->SteelBall1.get(), nullptr);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Ball(g, i).ballIndex, i);
    EXPECT_TRUE(Ball(g, i).CanThrow());
    EXPECT_FALSE(Ball(g, i).object().IsActiveSelf());
  }
  ASSERT_NE(g->playercdBalls0.get(), nullptr);
  // The two balls must not share a slot, or one ball's icon would overwrite the other's.
  ASSERT_NE(g->playercdBalls1.get(), g->playercdBalls0.get());
  EXPECT_EQ(SlotIcon(g->playercdBalls0.get()), g->playerCdIcon[GyroZeppeli::kIconInHand]);
  EXPECT_EQ(SlotIcon(g->playercdBalls1.get()), g->playerCdIcon[GyroZeppeli::kIconInHand]);
}

TEST_F(GyroStage, AttackValueTenGivesTheBallsFiveAndEight) {
  GyroZeppeli* g = Ready();
  g->SetAtkRelational(10.f);
  EXPECT_EQ(g->clackerVolleyDmg, 5);
  // The argument picks the throw: 0 is the straight one and 1 the hover. The damages are read
  // after throwing, and the second is 1.5 times the first: 5 x 1.5 = 7.5.
  g->HandleAttackInput(0);
  EXPECT_EQ(Ball(g, 0).damager[0]->damage, 5);
  EXPECT_EQ(Ball(g, 0).damager[1]->damage, 8) << "7.5 rounds half to even";
}

TEST_F(GyroStage, AThrowThatTouchesNothingFliesToItsEndAndStraightBack) {
  GyroZeppeli* g = Ready();
  Tap(KeyCode::J);
  Frames(4);
  GyroZeppeliSteelBalls& b = Ball(g, 0);
  EXPECT_EQ(b.CurrentState, S::FlyingOut);
  EXPECT_EQ(SlotIcon(g->playercdBalls0.get()), g->playerCdIcon[GyroZeppeli::kIconThrown]);
  EXPECT_EQ(SlotIcon(g->playercdBalls1.get()), g->playerCdIcon[GyroZeppeli::kIconInHand]);
  ASSERT_TRUE(Until(b, S::Returning, 1.f));
  // Until stops at the first frame of the return, so the ball is still at the far end of its path.
  // He has not moved, so the reach can be measured from his position.
  EXPECT_NEAR(X(b), g->Position2D().x + GyroZeppeli::kThrowReach, 1e-3f);
  ASSERT_TRUE(Until(b, S::Idle, 1.f));
  EXPECT_FALSE(b.object().IsActiveSelf());
  EXPECT_EQ(SlotIcon(g->playercdBalls0.get()), g->playerCdIcon[GyroZeppeli::kIconInHand]);
}

TEST_F(GyroStage, ABallGrindsOnTheFoeItTouchesThenComesBack) {
  GyroZeppeli* g = Ready();
  g->SetAtkRelational(10.f);
  Foe* foe = MakeFoe("Foe", 4.f);
  Frames(2);
  Tap(KeyCode::J);
  GyroZeppeliSteelBalls& b = Ball(g, 0);
  ASSERT_TRUE(Until(b, S::Attacking, 0.5f));
  EXPECT_EQ(b.targetEnemy.get(), &foe->object());
  ASSERT_TRUE(Until(b, S::Returning, 2.f));
  // The sum is 5 + 24 = 29, a lower bound: the grind must land at least three times, and more hits
  // are allowed.
  EXPECT_GE(Lost(foe), 5 + 3 * 8) << "the throw, then the grind hit again at each clear";
}

TEST_F(GyroStage, ABallWhoseFoeVanishesFliesBackAtOnce) {
  GyroZeppeli* g = Ready();
  Foe* foe = MakeFoe("Foe", 4.f);
  Frames(2);
  Tap(KeyCode::J);
  GyroZeppeliSteelBalls& b = Ball(g, 0);
  ASSERT_TRUE(Until(b, S::Attacking, 0.5f));
  // The foe is switched off instead of killed, so the ball has to notice that its target is gone.
  // It has one frame to turn back and forget the pointer.
  foe->object().SetActive(false);
  Frames(1);
  EXPECT_EQ(b.CurrentState, S::Returning);
  EXPECT_EQ(b.targetEnemy.get(), nullptr);
}

TEST_F(GyroStage, WithBothBallsOutAThrowCallsTheOlderOneBack) {
  GyroZeppeli* g = Ready();
  g->HandleAttackInput(0);
  Frames(2);
  // The frames between the throws give the balls different throw times, which decide which one is
  // the older.
  g->HandleAttackInput(1);
  Frames(2);
  ASSERT_TRUE(Ball(g, 0).IsThrown());
  ASSERT_TRUE(Ball(g, 1).IsThrown());
  EXPECT_EQ(g->GetFirstThrownBall(), &Ball(g, 0));
  // With no ball in hand the input becomes a recall of the first one thrown, and the second keeps
  // flying.
  g->HandleAttackInput(0);
  EXPECT_EQ(Ball(g, 0).CurrentState, S::Returning);
  EXPECT_EQ(Ball(g, 1).CurrentState, S::JumpJumpFlyingOut) << "nothing new is thrown";
  const float t = Ball(g, 1).ThrowTime;
  g->HandleAttackInput(0);
  EXPECT_EQ(Ball(g, 0).CurrentState, S::Returning) << "a returning ball is left alone";
  // An unchanged throw time shows that the second ball wasn't thrown afresh by the extra input.
  EXPECT_EQ(Ball(g, 1).ThrowTime, t);
}

TEST_F(GyroStage, AHoveringBallDivesOnlyAtAFighterThatComesNear) {
  GyroZeppeli* g = Ready();
  g->HandleAttackInput(1);
  GyroZeppeliSteelBalls& b = Ball(g, 0);
  ASSERT_TRUE(Until(b, S::JumpJumpStay, 0.5f));
  EXPECT_NEAR(X(b), g->Position2D().x + GyroZeppeli::kHoverReach, 1e-3f);
  // A bare collider of the enemies' side is not worth a dive.
  MakeBox({X(b) + 2.f, kStandY}, {0.5f, 0.5f}, "Player2");
  // The box is 2 units from the ball, nearer than the fighter placed at 2.5 below. The ball
  // ignores it for what it is, not for its distance.
  Frames(5);
  EXPECT_EQ(b.CurrentState, S::JumpJumpStay);
  Foe* foe = MakeFoe("Foe", X(b) + 2.5f);
  Frames(2);
  EXPECT_EQ(b.CurrentState, S::JumpJumpToAttack);
  ASSERT_TRUE(Until(b, S::Attacking, 0.5f));
  EXPECT_EQ(b.targetEnemy.get(), &foe->object());
}

TEST_F(GyroStage, AHoveringBallThatSeesNobodyComesBackWhenItsClipEnds) {
  GyroZeppeli* g = Ready();
  g->HandleAttackInput(1);
  GyroZeppeliSteelBalls& b = Ball(g, 0);
  ASSERT_TRUE(Until(b, S::JumpJumpStay, 0.5f));
  Seconds(1.5f);
  EXPECT_EQ(b.CurrentState, S::JumpJumpStay);
  // The hover outlasts 1.5 s and is over by 1.65 s, so the clip's end must fall between the two
  // checks.
  Seconds(0.15f);
  EXPECT_NE(b.CurrentState, S::JumpJumpStay);
}

TEST_F(GyroStage, TheGoldenSpinLastsTenSecondsAndShowsOnTheSlotsOfBallsInHand) {
  GyroZeppeli* g = Ready();
  const int mp = g->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(g), "Spell");
  Seconds(0.35f);
  ASSERT_TRUE(g->goldenSpin);
  EXPECT_EQ(g->playerMP->CurrentMP, mp - g->MpCost);
  EXPECT_FALSE(g->playerMP->godsStrengthRegening);
  EXPECT_EQ(SlotIcon(g->playercdBalls0.get()), g->playerCdIcon[GyroZeppeli::kIconGolden]);
  // The thrown icon wins over the golden one while the ball is away, although the spin is still
  // running.
  g->HandleAttackInput(0);
  EXPECT_EQ(SlotIcon(g->playercdBalls0.get()), g->playerCdIcon[GyroZeppeli::kIconThrown]);
  EXPECT_FLOAT_EQ(Ball(g, 0).anim->GetFloat("State"), 1.f);
  const float on = eng::Time::time();
  while (g->goldenSpin && eng::Time::time() < on + 20.f) Frames(1);
  // The spin may have begun up to about 0.35 s before the clock was read, which is the slack
  // allowed here. The 20 s limit ends the loop if the spin never does.
  EXPECT_NEAR(eng::Time::time() - on, g->dur, 0.35f);
  EXPECT_TRUE(g->playerMP->godsStrengthRegening);
  // The second slot is checked because its ball never left his hand, so no throw or return can
  // account for the icon.
  EXPECT_EQ(SlotIcon(g->playercdBalls1.get()), g->playerCdIcon[GyroZeppeli::kIconInHand]);
}

TEST_F(GyroStage, TheSkillDoesNothingInTheAirOrShortOfMana) {
  GyroZeppeli* g = Ready();
  g->playerMP->CurrentMP = g->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_NE(State(g), "Spell");
  // A full bar removes the first reason for a refusal, so the second press can fail only because
  // he is in the air.
  g->playerMP->SetCurMpMax();
  Tap(KeyCode::K);
  Frames(2);
  ASSERT_FALSE(g->grounded);
  Tap(KeyCode::I);
  EXPECT_NE(State(g), "Spell");
  Seconds(0.5f);
  // Half a second is longer than the 0.35 s in which an accepted press brings the spin on, so a
  // late start would be caught.
  EXPECT_FALSE(g->goldenSpin);
}

}  // namespace
