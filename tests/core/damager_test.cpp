#include <gtest/gtest.h>

#include "core/modifiers_events.h"
#include "tests/core/combat_fixture.h"

namespace {

class Fighter : public Unit {
 public:
  int hurts = 0;
  void Upgrade() override { MaximumHP = 100; }
  void BeHurt(float, HurtDur) override { ++hurts; }
};

using Damagers = test::Combat;

// An attacker's hitbox child: a damager scanning a box for the given side.
Damager* MakeHitbox(eng::Object& owner, eng::Vec2 size, const char* side, int damage) {
  eng::Object* box = eng::CreateObject("Hitbox");
  box->SetActive(false);
  box->SetParent(&owner, false);
  auto* d = box->Add<Damager>();
  d->size = size;
  d->Layers = eng::Layers::GetMask({side});
  d->attacker = &owner;
  d->damage = damage;
  return d;
}

TEST_F(Damagers, EachFighterOncePerActivationAndAgainAfterReEnabling) {
  auto* a = MakeFighter<Fighter>("A", {0, 0});
  auto* b = MakeFighter<Fighter>("B", {1, 0});
  eng::Object* attacker = eng::CreateObject("Attacker");
  attacker->transform().SetPosition(eng::Vec3(-3, 0, 0));
  Damager* d = MakeHitbox(*attacker, {2, 2}, "Player2", 10);
  d->object().transform().SetPosition(eng::Vec3(0.5f, 0, 0));

  int singles = 0, completes = 0;
  eng::Object* seenAttacker = nullptr;
  auto t1 = ModifiersEvents::OnHitSingle.Join([&](ModifiersData& m) {
    ++singles;
    seenAttacker = m.Attacker;
  });
  auto t2 = ModifiersEvents::OnHitComplete.Join([&](eng::Object*) { ++completes; });

  d->object().SetActive(true);
  rt->StepFrames(5);
  EXPECT_EQ(a->CurrentHP, 90);
  EXPECT_EQ(b->CurrentHP, 90);
  EXPECT_EQ(a->hurts, 1);
  EXPECT_EQ(singles, 2);
  EXPECT_EQ(completes, 1);  // one notice for the frame that hit both
  EXPECT_EQ(seenAttacker, attacker);

  d->SetEnabled(false);
  d->SetEnabled(true);  // a new activation forgets whom it hit
  rt->StepFrames(3);
  EXPECT_EQ(a->CurrentHP, 80);
  EXPECT_EQ(b->CurrentHP, 80);

  // A modifier that takes the hit over: no damage of the damager's own, the reaction stays.
  auto t3 = ModifiersEvents::OnHitSingle.Join([](ModifiersData& m) { m.IsHandled = true; });
  d->ClearIgnoreList();
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentHP, 80);
  EXPECT_EQ(a->hurts, 3);

  // A destroyed fighter on the hit list is dropped, never dereferenced.
  eng::Destroy(&b->object());
  rt->StepFrames(2);
  EXPECT_EQ(d->_ignoredGameObjects.size(), 1u);

  ModifiersEvents::OnHitSingle.Leave(t1);
  ModifiersEvents::OnHitSingle.Leave(t3);
  ModifiersEvents::OnHitComplete.Leave(t2);
}

TEST_F(Damagers, KilledTargetGetsNoReactionAndOthersAreOnlyListed) {
  MakeManagers();
  auto* a = MakeFighter<Fighter>("A", {0, 0});
  a->UpdateHP(-95);
  auto* b = MakeFighter<Fighter>("B", {0.5f, 0});
  MakeGround(-5, 5, -1);  // a platform on the scanned layers is listed, not hit
  eng::Object* attacker = eng::CreateObject("Attacker");
  Damager* d = MakeHitbox(*attacker, {3, 3}, "Player2", 10);
  d->Layers |= eng::Layers::GetMask({"Platforms"});
  auto* fx = d->object().Add<DamagerHitEffectHit>();
  d->damagerHitEffect = fx;
  d->object().SetActive(true);
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentHP, 0);
  EXPECT_EQ(a->hurts, 0);
  EXPECT_EQ(b->hurts, 1);
  EXPECT_EQ(d->_ignoredGameObjects.size(), 3u);
  EXPECT_EQ(effects->poolerHit->PooledCount(), 1u);  // one spark, for the survivor only
}

}  // namespace
