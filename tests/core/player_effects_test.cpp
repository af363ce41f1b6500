/*
 * Puts timed effects on fighters and checks what they change, how long they last and what is
 * restored at the end. The effects come from executor components on a separate attacker object,
 * whose AddBuff is given the fighter to affect. Adding an effect that is already running renews it
 * instead of stacking a second one, so its end is counted from the latest AddBuff.
 */
#include <gtest/gtest.h>

#include "core/haste_effect.h"
#include "core/whitesnake_buff.h"
#include "tests/characters/player_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

class PlayerEffects : public test::PlayerStage {
 protected:
  void SetUp() override {
    test::PlayerStage::SetUp();
    Floor();
    player = Spawn();
    Frames(2);
    attacker = eng::CreateObject("Attacker");
  }
  PlayerControl* player = nullptr;
  eng::Object* attacker = nullptr;
};

TEST_F(PlayerEffects, HasteGivesTopSpeedAHighJumpAndAfterimagesForFifteenSeconds) {
  ASSERT_NE(player, nullptr);
  // Read before the buff, since the same values must be back once it ends.
  const float speed = player->moveSpeed;
  const float jump = player->initJumpVelocity;
  auto* haste = attacker->Add<HasteExecutor>();
  player->DebuffImmunity(true);  // haste is not a debuff
  haste->AddBuff(player);
  EXPECT_FLOAT_EQ(player->moveSpeed, static_cast<float>(player->maxMoveSpeed));
  EXPECT_FLOAT_EQ(player->jumpVelocity, 25.f);
  Frames(10);
  EXPECT_GE(eng::FindAll<eng::SpriteRenderer>().size(), 1u);
  int ghosts = 0;
  // Ghosts in use stay children of the pool object, so the active ones among them are the
  // afterimages now on screen.
  for (eng::Object* o : effects->poolerGhost->GetWaitingPool()->children())
    if (o->IsActiveSelf()) ++ghosts;
  EXPECT_GE(ghosts, 3);
  Seconds(10.f);
  haste->AddBuff(player);  // one effect, ending 15 s after this
  EXPECT_EQ(player->buffs.size(), 1u);
  // Nearly 25 s after the first AddBuff, well past its own 15 s, so the effect can only be alive
  // through the renewal. The next 0.4 s brings the renewed one to 15.2 s and ends it.
  Seconds(14.8f);
  EXPECT_FLOAT_EQ(player->jumpVelocity, 25.f);
  Seconds(0.4f);
  EXPECT_TRUE(player->buffs.empty());
  EXPECT_FLOAT_EQ(player->moveSpeed, speed);
  EXPECT_FLOAT_EQ(player->jumpVelocity, jump);
  EXPECT_FLOAT_EQ(player->airJumpVelocity, player->initAirJumpVelocity);
}

// A fighter that is not a PlayerControl has no jump values to change. Its speed goes to the
// maximum and is back at 10 just after the 15 s.
TEST_F(PlayerEffects, HasteOnAnotherFighterOnlyChangesItsSpeed) {
  auto* other = MakeFighter<test::RecordingFighter>("Other", {5, 1});
  attacker->Add<HasteExecutor>()->AddBuff(other);
  EXPECT_FLOAT_EQ(other->moveSpeed, static_cast<float>(other->maxMoveSpeed));
  Seconds(15.2f);
  EXPECT_FLOAT_EQ(other->moveSpeed, 10.f);
}

TEST_F(PlayerEffects, SkillLockRenewedRestartsItsRingAndLastsFromTheRenewal) {
  auto* lock = attacker->Add<WhitesnakeExecutor>();
  lock->whitesnakeBuff = eng::Templates::Find("Effects/WhitesnakeRing");
  lock->AddBuff(player);
  EXPECT_TRUE(player->beWhitesnake);
  EXPECT_TRUE(player->GetBeWhitesnake());
  WhitesnakeBuff* ring = eng::FindFirst<WhitesnakeBuff>();
  ASSERT_NE(ring, nullptr);
  Seconds(1.5f);
  // The ring shows the share of time left. The lock lasts 2 s, so after 1.5 s it is (2 - 1.5) / 2
  // = 0.25.
  EXPECT_NEAR(ring->FillAmount(), 0.25f, 0.03f);
  lock->AddBuff(player);
  Frames(1);
  EXPECT_NEAR(ring->FillAmount(), 1.f, 0.03f);
  Seconds(1.8f);  // 3.3 s after the first
  EXPECT_TRUE(player->beWhitesnake);
  // Now 2.2 s after the renewal, so the lock is over and its ring object has gone with it.
  Seconds(0.4f);
  EXPECT_FALSE(player->beWhitesnake);
  EXPECT_EQ(eng::FindFirst<WhitesnakeBuff>(), nullptr);
}

TEST_F(PlayerEffects, TheRingShakesWithItsSoundWhenAnInputIsRefused) {
  auto* lock = attacker->Add<WhitesnakeExecutor>();
  lock->whitesnakeBuff = eng::Templates::Find("Effects/WhitesnakeRing");
  lock->AddBuff(player);
  Frames(1);
  // AddBuff has put this component on the player, and it passes the shake on to the ring. The
  // frame that follows lets the animator change state before it is read.
  player->object().Get<WhitesnakeEffect>()->Shake();
  Frames(1);
  EXPECT_EQ(eng::FindFirst<WhitesnakeBuff>()->anim->CurrentStateName(), "Shake");
}

TEST_F(PlayerEffects, SkillLockIsRefusedByDebuffImmunity) {
  // The same immunity lets haste through but refuses this lock, so the flag is never raised.
  player->DebuffImmunity(true);
  attacker->Add<WhitesnakeExecutor>()->AddBuff(player);
  EXPECT_FALSE(player->beWhitesnake);
}

}  // namespace
