/*
 * Runs damager hitboxes against fighters with 100 HP in a headless world and checks who loses
 * health, who reacts and how often. MakeHitbox builds an inactive child of the attacker, so a test
 * can place it or add parts before SetActive(true) starts the scanning. A damager lists what it
 * has dealt with in _ignoredGameObjects, which holds a fighter to one hit per activation. Later
 * tests cover a hitbox paused by hits on its owner, a trigger that waits for entering contacts,
 * and a target switched off by another's death.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/damager_trigger.h"
#include "core/modifiers_events.h"
#include "tests/core/combat_fixture.h"

namespace {

// Overrides BeHurt to count calls, which lets a test tell the reaction (hurts) apart from the
// damage (CurrentHP).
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
  // Midway between A at x = 0 and B at x = 1, so one scan finds both although the attacker itself
  // stands at -3.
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
  // Empties the list without a new activation, so the next frame hits both again. A's hurts
  // reaches 3 (first activation, re-enabling, this one) while the handled hit leaves CurrentHP at
  // 80.
  d->ClearIgnoreList();
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentHP, 80);
  EXPECT_EQ(a->hurts, 3);

  // A destroyed fighter on the hit list is dropped, never dereferenced.
  eng::Destroy(&b->object());
  rt->StepFrames(2);
  // A and B were both listed; after B is gone, A's entry is the one left.
  EXPECT_EQ(d->_ignoredGameObjects.size(), 1u);

  // The events are static and the first two listeners capture this test's locals by reference, so
  // they have to leave before those locals go out of scope.
  ModifiersEvents::OnHitSingle.Leave(t1);
  ModifiersEvents::OnHitSingle.Leave(t3);
  ModifiersEvents::OnHitComplete.Leave(t2);
}

// A hitbox in a crowd as big as a scan takes without its heap query: every fighter is hit, and
// neither the scan's list nor the hit list grows mid-fight.
TEST_F(Damagers, ACrowdFillingTheScanIsHitWithoutGrowingItsLists) {
  constexpr int kCrowd = Damager::kScanRoom - 1;
  std::vector<Fighter*> crowd;
  for (int i = 0; i < kCrowd; ++i)
    crowd.push_back(MakeFighter<Fighter>("F", {0.05f * static_cast<float>(i), 0}));
  eng::Object* attacker = eng::CreateObject("Attacker");
  attacker->transform().SetPosition(eng::Vec3(-3, 0, 0));
  Damager* d = MakeHitbox(*attacker, {8, 2}, "Player2", 10);
  d->object().transform().SetPosition(eng::Vec3(1.5f, 0, 0));
  // Capacities are read before activation as the baseline. A list that had to grow during the hits
  // would end with a larger capacity, even if its size came out right.
  const size_t scanRoom = d->colliders.capacity();
  const size_t listRoom = d->_ignoredGameObjects.capacity();

  d->object().SetActive(true);
  rt->StepFrames(2);
  EXPECT_EQ(d->colliders.size(), static_cast<size_t>(kCrowd));
  EXPECT_EQ(d->_ignoredGameObjects.size(), static_cast<size_t>(kCrowd));
  for (Fighter* f : crowd) EXPECT_EQ(f->CurrentHP, 90);
  EXPECT_EQ(d->colliders.capacity(), scanRoom);
  EXPECT_EQ(d->_ignoredGameObjects.capacity(), listRoom);
}

TEST_F(Damagers, FighterEnteringLaterIsHitInTheFrameItEnters) {
  auto* a = MakeFighter<Fighter>("A", {0, 0});
  auto* b = MakeFighter<Fighter>("B", {10, 0});
  eng::Object* attacker = eng::CreateObject("Attacker");
  Damager* d = MakeHitbox(*attacker, {2, 2}, "Player2", 10);
  d->object().SetActive(true);
  rt->StepFrames(3);
  EXPECT_EQ(a->CurrentHP, 90);
  EXPECT_EQ(b->CurrentHP, 100);
  // The damager scans on later frames too, not just on activation: B loses 10 HP within one step,
  // while A, already listed, stays at 90.
  b->transform().SetPosition(eng::Vec3(0.5f, 0, 0));  // walks in while A is still inside
  rt->StepFrames(1);
  EXPECT_EQ(b->CurrentHP, 90);
  EXPECT_EQ(a->CurrentHP, 90);
  rt->StepFrames(5);
  EXPECT_EQ(a->hurts, 1);
  EXPECT_EQ(b->hurts, 1);
}

TEST_F(Damagers, KilledTargetGetsNoReactionAndOthersAreOnlyListed) {
  MakeManagers();
  auto* a = MakeFighter<Fighter>("A", {0, 0});
  // Leaves 5 of 100 HP, so the 10 damage kills A; the check below also shows that health stops at
  // 0 instead of going to -5.
  a->UpdateHP(-95);
  auto* b = MakeFighter<Fighter>("B", {0.5f, 0});
  MakeGround(-5, 5, -1);  // a platform on the scanned layers is listed, not hit
  eng::Object* attacker = eng::CreateObject("Attacker");
  Damager* d = MakeHitbox(*attacker, {3, 3}, "Player2", 10);
  // Added to the Player2 mask from MakeHitbox; without this bit the scan would pass over the
  // ground box.
  d->Layers |= eng::Layers::GetMask({"Platforms"});
  auto* fx = d->object().Add<DamagerHitEffectHit>();
  d->damagerHitEffect = fx;
  d->object().SetActive(true);
  rt->StepFrames(1);
  EXPECT_EQ(a->CurrentHP, 0);
  EXPECT_EQ(a->hurts, 0);
  EXPECT_EQ(b->hurts, 1);
  // A, B and the platform: the killed fighter is listed as well, although it got no reaction.
  EXPECT_EQ(d->_ignoredGameObjects.size(), 3u);
  EXPECT_EQ(effects->poolerHit->PooledCount(), 1u);  // one spark, for the survivor only
}

}  // namespace

namespace {

// Passes the dash hook on to DashDamage, so that a GetDamage call on the boss switches its own
// dash hitbox off for a while.
class Dasher : public AI {
 public:
  eng::Ref<Damager> dashBox;
  void Upgrade() override { MaximumHP = 100; }
  void GetDamageDash() override { DashDamage(dashBox.get()); }
};

class CountingTrigger : public DamagerTrigger {
 public:
  int effects = 0;
  void Effect(Unit*) override { ++effects; }
};

TEST_F(Damagers, DashHitboxPausesHalfASecondAfterTheLastHit) {
  auto* boss = MakeFighter<Dasher>("Boss", {0, 0});
  // This box scans Player1 while the boss is on Player2, so it hits nobody here and its enabled
  // flag is all that matters.
  boss->dashBox = MakeHitbox(boss->object(), {1, 1}, "Player1", 5);
  boss->dashBox->object().SetActive(true);
  auto hit = [&] {
    boss->GetDamage({1, 0}, 1, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  };
  hit();
  EXPECT_FALSE(boss->dashBox->IsEnabled());
  rt->StepSeconds(0.3f);
  hit();
  rt->StepSeconds(0.4f);
  // 0.7 s after the first hit but 0.4 s after the second, so a pause counted from the first would
  // already be over. Another 0.15 s makes 0.55 s since the last hit, past the half second.
  EXPECT_FALSE(boss->dashBox->IsEnabled());
  rt->StepSeconds(0.15f);
  EXPECT_TRUE(boss->dashBox->IsEnabled());
}

TEST_F(Damagers, TriggerActsOnEnteringFightersOfItsLayerOnly) {
  auto* hero = MakeFighter<Fighter>("Hero", {20, 0}, "Player1");
  // Kinematic, so forces do not move the hero and he stays where SetPosition puts him.
  hero->object().Add<eng::Body>(eng::BodyType::Kinematic);
  eng::Object* zone = eng::CreateObject("Zone");
  zone->Add<eng::BoxCollider>(eng::Vec2(2, 2))->SetTrigger(true);
  auto* trig = zone->Add<CountingTrigger>();
  // Switched off before the hero moves in, so his entering contact is used up while the trigger is
  // not working.
  trig->WorkingFalse();
  hero->transform().SetPosition(eng::Vec3(0, 0, 0));
  rt->StepFrames(3);
  trig->WorkingTrue();  // only an entering contact counts
  rt->StepFrames(3);
  EXPECT_EQ(trig->effects, 0);
  // Going out and coming back makes a fresh entering contact; the frames in between let physics
  // notice each move.
  hero->transform().SetPosition(eng::Vec3(20, 0, 0));
  rt->StepFrames(2);
  hero->transform().SetPosition(eng::Vec3(0, 0, 0));
  rt->StepFrames(2);
  EXPECT_EQ(trig->effects, 1);
  hero->transform().SetPosition(eng::Vec3(20, 0, 0));
  rt->StepFrames(2);
  hero->transform().SetPosition(eng::Vec3(0, 0, 0));
  rt->StepFrames(2);
  EXPECT_EQ(trig->effects, 1);  // listed for this activation
}

// A fighter that puts another away when it falls, as a summoner takes his summons with him.
class Summoner : public Fighter {
 public:
  eng::Ref<eng::Object> summon;
  void Deathrattle() override {
    if (eng::Object* o = summon.get()) o->SetActive(false);
  }
};
class Summoned : public Fighter {
 public:
  int hitsWhileAway = 0;
  // Counts just the calls that arrive while the object is inactive; a hit taken before being put
  // away does not count.
  bool Damageable(eng::Vec2, int) override {
    if (!object().IsActiveInScene()) ++hitsWhileAway;
    return true;
  }
};

TEST_F(Damagers, AFighterPutAwayEarlierInTheSameScanIsNotHit) {
  auto* boss = MakeFighter<Summoner>("Boss", {0, 0});
  auto* minion = MakeFighter<Summoned>("Minion", {0.5f, 0});
  boss->summon = &minion->object();
  // Leaves 10 HP, exactly the damage of one hit, so the first hit fells the boss and sets off
  // Deathrattle.
  boss->UpdateHP(-90);
  eng::Object* attacker = eng::CreateObject("Attacker");
  Damager* d = MakeHitbox(*attacker, {3, 3}, "Player2", 10);
  d->object().transform().SetPosition(eng::Vec3(0.25f, 0, 0));
  d->object().SetActive(true);
  rt->StepFrames(2);
  EXPECT_EQ(boss->CurrentHP, 0);
  EXPECT_FALSE(minion->object().IsActiveInScene());
  // Holds in either scan order: if the minion comes first, he is hit while still active, and the
  // counter ignores that.
  EXPECT_EQ(minion->hitsWhileAway, 0);
}

}  // namespace
