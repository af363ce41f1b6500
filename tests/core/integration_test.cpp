#include <gtest/gtest.h>

#include "tests/core/combat_fixture.h"

namespace {

// A fighter whose hitbox child is switched by its attack animation's events.
template <class Base>
class Swinger : public Base {
 public:
  eng::Ref<Damager> hitbox;
  int hurts = 0;
  int deaths = 0;
  Swinger() {
    this->BindMethod("HitboxOn", &Swinger::HitboxOn);
    this->BindMethod("HitboxOff", &Swinger::HitboxOff);
  }
  void HitboxOn() {
    if (hitbox) hitbox->object().SetActive(true);
  }
  void HitboxOff() {
    if (hitbox) hitbox->object().SetActive(false);
  }
  void BeHurt(float, HurtDur) override { ++hurts; }
  void Deathrattle() override { ++deaths; }
  void Arm(const char* targetSide, int damage) {
    eng::Object* box = eng::CreateObject("Hitbox");
    box->SetActive(false);
    box->SetParent(&this->object(), false);
    box->transform().SetLocalPosition(eng::Vec3(1, 0, 0));  // in front
    auto* d = box->Add<Damager>();
    d->size = {2, 2};
    d->Layers = eng::Layers::GetMask({targetSide});
    d->damage = damage;
    d->attacker = &this->object();
    d->damagerHitEffect = box->Add<DamagerHitEffectHit>();
    hitbox = d;
  }
};

class Hero : public Swinger<Unit> {
 public:
  void Upgrade() override { MaximumHP = 100; }
};

// Attacks whenever its idle state lets it decide.
class Brute : public Swinger<AI> {
 public:
  void Upgrade() override { ThirdUpgradeBasic(0.05f); }
  void AutoDecision() override {
    if (!DecAction) return;
    LookAtTarget(AlertTarget.get());
    SetTriggerAttack();
  }
};

using TwoFighters = test::Combat;

TEST_F(TwoFighters, HitEachOtherWithAreaDamagersUntilOneFalls) {
  MakeManagers();
  auto* hero = MakeFighter<Hero>("Hero", {0, 0}, "Player1");
  hero->object().SetTag("Player");
  auto* brute = MakeFighter<Brute>("Brute", {1.5f, 0}, "Player2");
  hero->Arm("Player2", 30);
  brute->Arm("Player1", brute->thirdArcAtk * 2);
  ASSERT_EQ(brute->MaximumHP, 50);
  brute->Rebirth();

  rt->StepSeconds(1.f);  // the brute decides on entering idle, so it has swung twice
  int taken = 100 - hero->CurrentHP;
  EXPECT_EQ(taken, 40);
  EXPECT_EQ(taken % 20, 0);  // one hit per swing
  EXPECT_EQ(hero->hurts, taken / 20);

  for (int swing = 0; swing < 2; ++swing) {
    hero->HitboxOn();
    rt->StepFrames(3);
    hero->HitboxOff();
    rt->StepFrames(1);
  }
  EXPECT_EQ(brute->CurrentHP, 0);
  EXPECT_EQ(brute->deaths, 1);
  EXPECT_EQ(brute->hurts, 1);  // the killing blow brings no hurt reaction
  rt->StepFrames(2);
  EXPECT_EQ(brute->animator->CurrentStateName(), "Death");

  int heroHP = hero->CurrentHP;
  rt->StepSeconds(3.f);  // a dead brute decides nothing more
  EXPECT_EQ(hero->CurrentHP, heroHP);
  EXPECT_GE(effects->poolerHit->PooledCount(), 1u);
}

}  // namespace

namespace {

// An enemy-style fighter that swings at its target on every decision; its hitbox is switched by
// the attack animation's events. Counts what ran on it.
class Duelist : public Swinger<AI> {
 public:
  int hp = 100;
  int hitsTaken = 0;
  int deathCalls = 0;
  void Upgrade() override { MaximumHP = hp; }
  void AutoDecision() override {
    if (!DecAction) return;
    LookAtTarget(AlertTarget.get());
    SetTriggerAttack();
  }
  void GetDamageAnim() override { ++hitsTaken; }
  void Death(eng::Vec2 attackerPos) override {
    ++deathCalls;
    AI::Death(attackerPos);
  }
  void Deathrattle() override {
    Swinger<AI>::Deathrattle();
    HitboxOff();
  }
};

TEST_F(TwoFighters, DuelOnRealBodiesUntilOneFalls) {
  MakeManagers();
  MakeGround(-20, 20, 0);
  auto spawn = [&](const char* name, float x, const char* side) {
    auto* d = MakeFighter<Duelist>(name, {x, 1.2f}, side);  // dropped onto the ground
    auto* body = d->object().Add<eng::Body>(eng::BodyType::Dynamic);
    body->SetFreezeRotation(true);
    return d;
  };
  // The second one starts a quarter second later, so their swings never land in the same frame.
  Duelist* red = spawn("Red", 0.f, "Player1");
  red->object().SetTag("Player");
  rt->StepSeconds(0.25f);
  Duelist* blue = spawn("Blue", 1.5f, "Player2");
  red->AlertTarget = &blue->object();
  red->Arm("Player2", 30);
  blue->Arm("Player1", 20);
  red->Rebirth();
  blue->Rebirth();

  int frames = 0;
  while (red->deathCalls + blue->deathCalls == 0 && frames < 50 * 10) {
    rt->StepFrames(1);
    ++frames;
  }
  ASSERT_EQ(blue->deathCalls, 1) << "after " << frames << " frames";
  EXPECT_EQ(blue->deaths, 1);
  EXPECT_EQ(blue->hitsTaken, 4);  // 30 a swing against 100
  EXPECT_EQ(blue->CurrentHP, 0);
  EXPECT_EQ(red->deathCalls, 0);
  EXPECT_GT(red->hitsTaken, 0);
  EXPECT_EQ(red->CurrentHP, 100 - 20 * red->hitsTaken);
  EXPECT_GT(red->CurrentHP, 0);
  EXPECT_NEAR(red->transform().position().y, 1.f, 0.05f);  // it fell and stands on the ground

  // The fight is over: nothing more lands on either, and the dead one stays dead.
  int redHP = red->CurrentHP;
  rt->StepSeconds(3.f);
  EXPECT_EQ(red->CurrentHP, redHP);
  EXPECT_EQ(blue->deathCalls, 1);
  EXPECT_EQ(blue->deaths, 1);
  EXPECT_EQ(blue->hitsTaken, 4);  // the survivor keeps swinging at a body it may not hurt
  EXPECT_FALSE(blue->DecAction);
  EXPECT_EQ(blue->animator->CurrentStateName(), "Death");
  EXPECT_TRUE(red->DecAction);
}

}  // namespace
