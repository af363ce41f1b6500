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
