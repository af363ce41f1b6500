// Mana regeneration and refusal, the action locks' rescheduling and the body holds.
#include "tests/characters/player_fixture.h"

namespace {

using test::PlayerStage;

class PlayerLocks : public PlayerStage {};

TEST_F(PlayerLocks, ManaTicksOncePerSecondAndRefusesWhatIsNotThere) {
  eng::Object* o = eng::CreateObject("Mana");
  auto* mp = o->Add<PlayerMP>();
  mp->InitMp(100);
  mp->SetMpRegen(10);
  Frames(1);  // first tick in the first frame
  EXPECT_EQ(mp->CurrentMP, 10);
  // Fifty steps of 0.02 s leave a crumb of float above zero, so it takes a 51st step to cross
  // zero, and the tick comes in the frame after that one: frame 53.
  Frames(51);
  EXPECT_EQ(mp->CurrentMP, 10);
  Frames(1);
  EXPECT_EQ(mp->CurrentMP, 20);

  mp->CurrentMP = 30;
  EXPECT_FALSE(mp->CostToAttack(40));
  EXPECT_EQ(mp->CurrentMP, 30);
  EXPECT_TRUE(mp->CostToAttack(30));
  EXPECT_EQ(mp->CurrentMP, 0);
  mp->CostMP(5);
  EXPECT_EQ(mp->CurrentMP, 0);
  mp->CurrentMP = 99;
  mp->UpdataMP(2);
  EXPECT_EQ(mp->CurrentMP, 100);
}

TEST_F(PlayerLocks, ManaPauseFreezesTheTimerAndALaterPauseIsNotCutShort) {
  eng::Object* o = eng::CreateObject("Mana");
  auto* mp = o->Add<PlayerMP>();
  mp->InitMp(100);
  mp->SetMpRegen(1);
  Frames(51);  // ticked once; the timer has just run out
  ASSERT_EQ(mp->CurrentMP, 1);
  mp->MpSetRegeningT(1.f);
  Seconds(0.5f);
  mp->MpSetRegeningT(1.f);  // a second pause while the first runs
  Seconds(0.9f);
  EXPECT_FALSE(mp->regening);  // the first one's end did not reopen it
  EXPECT_EQ(mp->CurrentMP, 1);
  Seconds(0.2f);
  EXPECT_TRUE(mp->regening);
  Frames(1);
  EXPECT_EQ(mp->CurrentMP, 2);  // due at once: the timer had already reached 0
  mp->SetMpRegen(0);
  Seconds(2.f);
  EXPECT_EQ(mp->CurrentMP, 2);
}

TEST_F(PlayerLocks, RetakingATimedLockRestartsItsEnd) {
  Floor();
  Trainee* p = Spawn();
  PlayerActionController& a = Locks(p);
  a.Stun(2.f);
  Seconds(1.f);
  a.Stun(0.5f);  // the later end wins: 1.5 s from the first call rather than 2 s
  Seconds(0.4f);
  EXPECT_TRUE(a.IsStunned);
  Seconds(0.2f);
  EXPECT_FALSE(a.IsStunned);
  EXPECT_TRUE(a.CanAct());

  a.Damage(0.3f);
  a.Hurt(0.01f);
  Seconds(0.1f);
  EXPECT_TRUE(a.IsDamage);
  EXPECT_FALSE(a.IsHurt);
  Seconds(0.3f);
  EXPECT_FALSE(a.IsDamage);
}

TEST_F(PlayerLocks, VictoryAndCutsceneSealTheLocksButNotTheBodyHolds) {
  Floor();
  Trainee* p = Spawn();
  PlayerActionController& a = Locks(p);
  PlayerRigidbodyController& b = Holds(p);
  a.Victory();
  a.Stun(1.f);
  a.TheWorld(1.f);
  a.Hurt(1.f);
  a.Damage(1.f);
  a.Knockback();
  a.BeingMoved();
  a.CastingSkill();
  EXPECT_FALSE(a.IsStunned || a.IsTheWorld || a.IsHurt || a.IsDamage || a.IsKnockback || a.IsBeingMoved ||
               a.IsCastingSkill);
  a.InCutscene(3.f);
  EXPECT_TRUE(a.IsInCutscene);  // taken even after victory
  b.Stun(1.f);
  EXPECT_TRUE(b.IsStunned);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  b.DynamicV0();  // forces the type; the hold keeps its own end
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
  EXPECT_TRUE(b.IsStunned);
  b.BeingMoved();
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  b.EndBeingMoved();
  Seconds(1.1f);
  EXPECT_FALSE(b.IsStunned);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
}

TEST_F(PlayerLocks, StunEndGivesIdleOnlyWhenNothingElseHolds) {
  Floor();
  Trainee* p = Spawn();
  Frames(2);
  p->animator->SetSpeed(0.f);  // keeps a trigger once set
  PlayerActionController& a = Locks(p);
  a.Stun(0.2f);
  a.Knockback();
  Seconds(0.3f);
  EXPECT_FALSE(a.IsStunned);
  EXPECT_FALSE(p->animator->GetTrigger("Idle"));  // still knocked back
  a.EndKnockback();
  a.Stun(0.2f);
  Seconds(0.3f);
  EXPECT_TRUE(p->animator->GetTrigger("Idle"));
}

}  // namespace
