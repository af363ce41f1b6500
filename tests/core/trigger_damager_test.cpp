/*
 * Moves trigger-type damagers onto a recording fighter through real overlap steps and checks what
 * the fighter noted: lost health, pushes, holds and where a hit came from. Each new trigger starts
 * parked at x 20, so a test configures it first, brings it in with Touch, and calls Leave before a
 * second Touch so that the next contact is a new entry. What joins the tests is the list of
 * colliders already met: it blocks repeat hits until the trigger is re-enabled, its interval
 * empties the list, or a shared list is cleared. The order of stays is tested by calling
 * OnTriggerStay directly.
 */
#include <gtest/gtest.h>

#include "core/damager_trigger.h"
#include "tests/core/combat_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

using test::RecordingFighter;

// Fighters on the player's side, touched by trigger boxes moved onto them (real overlap pass).
class TriggerDamagers : public test::Combat {
 protected:
  void SetUp() override {
    test::Combat::SetUp();
    MakeManagers();
    // The hero stands at x 0 and the boss at x -3, so a recorded hit origin tells the attacker's
    // position from that of a trigger at x 0.5.
    hero = MakeFighter<RecordingFighter>("Hero", {0, 0}, "Player1");
    boss = MakeFighter<RecordingFighter>("Boss", {-3, 0}, "Player2");
  }

  // A trigger box away from everything, carrying T; moved onto the hero by Touch.
  template <class T>
  T* MakeTrigger() {
    eng::Object* o = eng::CreateObject("Trigger");
    // Inactive while it is built, so the collider and the damager become active together, with the
    // trigger flag and position already set.
    o->SetActive(false);
    o->transform().SetPosition(eng::Vec3(20, 0, 0));
    o->Add<eng::BoxCollider>(eng::Vec2(1, 1))->SetTrigger(true);
    T* t = o->Add<T>();
    o->SetActive(true);
    return t;
  }
  void Touch(eng::Component* t, int frames = 2) {
    t->transform().SetPosition(eng::Vec3(0.5f, 0, 0));
    rt->StepFrames(frames);
  }
  // The frames are needed for the exit to be noticed; without them the next Touch would continue
  // the same contact.
  void Leave(eng::Component* t) {
    t->transform().SetPosition(eng::Vec3(20, 0, 0));
    rt->StepFrames(2);
  }

  RecordingFighter* hero = nullptr;
  RecordingFighter* boss = nullptr;
};

struct KnockbackCase {
  const char* name;
  void (DamagerTriggerKnockback::*init)(Unit*, int);
  int type;  // -1: set the type by hand (no Init exists for it)
  bool withAttacker;
  // Expected health loss, not the input: every row asks for 5, and the types that do nothing
  // expect 0.
  int damage;
  // Expected pushes as "x:" or "facing:" plus the type number; empty when no push may come.
  std::vector<std::string> knockbacks;
};

// Types 4 and 9 cancel the damage as well as the push, while a missing attacker cancels only the
// push.
const KnockbackCase kKnockbacks[] = {
    {"CellSphereByPosition", &DamagerTriggerKnockback::InitKnockback0, 0, true, 5, {"x:0"}},
    {"NormalAttackByFacing", &DamagerTriggerKnockback::InitKnockback1, 1, true, 5, {"facing:1"}},
    {"UppercutByFacing", &DamagerTriggerKnockback::InitKnockback2, 2, true, 5, {"facing:2"}},
    {"VerticalUppercutByFacing", &DamagerTriggerKnockback::InitKnockback3, 3, true, 5, {"facing:3"}},
    {"TypeFourDoesNothing", nullptr, 4, true, 0, {}},
    {"BackThrowByFacing", &DamagerTriggerKnockback::InitKnockback5, 5, true, 5, {"facing:5"}},
    {"CellSphereLightByPosition", &DamagerTriggerKnockback::InitKnockback6, 6, true, 5, {"x:6"}},
    {"ForwardThrowByFacing", &DamagerTriggerKnockback::InitKnockback7, 7, true, 5, {"facing:7"}},
    {"UnknownTypeDoesNothing", nullptr, 9, true, 0, {}},
    {"ByFacingWithoutAttackerOnlyHurts", &DamagerTriggerKnockback::InitKnockback1, 1, false, 5, {}},
    {"ByPositionWithoutAttackerOnlyHurts", &DamagerTriggerKnockback::InitKnockback0, 0, false, 5, {}},
};

class Knockbacks : public TriggerDamagers, public ::testing::WithParamInterface<KnockbackCase> {};

TEST_P(Knockbacks, DamageFirstThenThePush) {
  const KnockbackCase& c = GetParam();
  auto* k = MakeTrigger<DamagerTriggerKnockback>();
  Unit* attacker = c.withAttacker ? boss : nullptr;
  if (c.init)
    (k->*c.init)(attacker, 5);
  else {
    k->attacker = attacker;
    k->damage = 5;
    k->type = c.type;
  }
  // Checked before the contact, so that an Init storing the wrong type shows up apart from a wrong
  // push.
  EXPECT_EQ(k->type, c.type);
  Touch(k);
  EXPECT_EQ(hero->MaximumHP - hero->CurrentHP, c.damage);
  EXPECT_EQ(hero->knockbacks, c.knockbacks);
}

// The row names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Types, Knockbacks, ::testing::ValuesIn(kKnockbacks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerDamagers, OneActivationHitsEachColliderOnceAndReEnablingReArms) {
  auto* k = MakeTrigger<DamagerTriggerKnockback>();
  k->InitKnockback1(boss, 5);
  Touch(k);
  Leave(k);
  Touch(k);
  EXPECT_EQ(hero->CurrentHP, 95);
  // Leaving first keeps the re-enabled trigger away from the hero, so the last Touch is a clean
  // entry: 100, 95, still 95 after the second contact, then 90.
  Leave(k);
  k->object().SetActive(false);
  k->object().SetActive(true);
  Touch(k);
  EXPECT_EQ(hero->CurrentHP, 90);
}

TEST_F(TriggerDamagers, OnlyTheRightLayerIsHitAndEveryColliderIsListed) {
  auto* k = MakeTrigger<DamagerTriggerKnockback>();
  k->InitKnockback1(boss, 5);
  k->transform().SetPosition(eng::Vec3(-3, 0, 0));  // onto the boss, on the enemies' layer
  rt->StepFrames(2);
  EXPECT_EQ(boss->CurrentHP, 100);
  // Being listed does not mean being hit: the boss's collider is recorded although its health
  // stays at 100.
  EXPECT_EQ(k->_ignoredGameObjects.size(), 1u);
}

TEST_F(TriggerDamagers, NotWorkingOnEntryMeansNoHitUntilTheNextEntry) {
  auto* k = MakeTrigger<DamagerTriggerKnockback>();
  k->InitKnockback1(boss, 5);
  k->WorkingFalse();
  Touch(k);
  // Switched on while the hero is already inside. This damager acts on entry, so nothing happens,
  // and since the missed entry was not listed the next one can still hit.
  k->WorkingTrue();
  rt->StepFrames(3);
  EXPECT_EQ(hero->CurrentHP, 100);
  EXPECT_TRUE(k->_ignoredGameObjects.empty());
  Leave(k);
  Touch(k);
  EXPECT_EQ(hero->CurrentHP, 95);
}

TEST_F(TriggerDamagers, CatchHoldsWithAMarkerAndRemembersTheFighter) {
  eng::Templates::Register("Test/CatchMarker",
                           [](eng::Object& root, const nlohmann::json&) { root.SetName("Marker"); });
  auto* c = MakeTrigger<DamagerTriggerCatch>();
  // With damage 0 the hold of 1.5 must still come, so holding does not depend on health being
  // lost.
  c->InitCatch(boss, 0, 1.5f);
  c->buffEffect = eng::Templates::Find("Test/CatchMarker");
  Touch(c);
  EXPECT_EQ(hero->CurrentHP, 100);
  EXPECT_EQ(hero->catches, std::vector<float>{1.5f});
  EXPECT_EQ(c->GetLastUnit(), hero);
  EXPECT_NE(hero->object().FindChild("Marker"), nullptr);
  // Re-enabling also forgets the last fighter caught.
  c->object().SetActive(false);
  c->object().SetActive(true);
  EXPECT_EQ(c->GetLastUnit(), nullptr);
}

TEST_F(TriggerDamagers, ACatchHitComesFromItsAttackerNotFromTheTrigger) {
  auto* c = MakeTrigger<DamagerTriggerCatch>();
  c->InitCatch(boss, 10, 1.f);
  Touch(c);
  EXPECT_EQ(hero->CurrentHP, 90);
  EXPECT_EQ(hero->hitsFrom, std::vector<eng::Vec2>{eng::Vec2(-3, 0)});
}

TEST_F(TriggerDamagers, CatchWithoutItsAttackerStillHoldsButDealsNothing) {
  auto* c = MakeTrigger<DamagerTriggerCatch>();
  c->InitCatch(nullptr, 30, 1.f);
  // The null attacker cancels the 30 damage but not the hold. The second trigger then deals 120 to
  // 100 health, which stops at 0.
  Touch(c);
  EXPECT_EQ(hero->CurrentHP, 100);
  EXPECT_EQ(hero->catches.size(), 1u);
  auto* c2 = MakeTrigger<DamagerTriggerCatch>();
  c2->InitCatch(boss, 120, 1.f);  // kills, and the hold still comes
  Touch(c2);
  EXPECT_EQ(hero->CurrentHP, 0);
  EXPECT_EQ(hero->catches.size(), 2u);
}

TEST_F(TriggerDamagers, TwoVolleyTriggersSharingAListHitOnceUntilItIsCleared) {
  auto* list = eng::CreateObject("Volley")->Add<IgnoredUnitsList>();
  auto* a = MakeTrigger<DamagerTriggerList>();
  auto* b = MakeTrigger<DamagerTriggerList>();
  a->Init(list, 5);
  b->Init(list, 5);
  Touch(a);
  Touch(b);
  // The first trigger put the hero on the shared list, so the second one finds it there and does
  // nothing.
  EXPECT_EQ(hero->CurrentHP, 95);
  EXPECT_EQ(hero->hurts, 1);
  list->ClearList();
  Leave(b);
  b->object().SetActive(false);  // a new activation of the same shot
  b->object().SetActive(true);
  Touch(b);
  EXPECT_EQ(hero->CurrentHP, 90);
}

TEST_F(TriggerDamagers, DamageAreaHitsAgainAfterEachEmptying) {
  auto* d = MakeTrigger<DamagerTriggerDot>();
  d->damage = 1;
  d->clearCD = 0.5f;
  d->object().SetActive(false);
  d->object().SetActive(true);  // the interval is read when enabled
  d->WorkingFalse();
  Touch(d);
  EXPECT_EQ(hero->CurrentHP, 100);
  d->WorkingTrue();  // checked every step while the fighter stays
  rt->StepFrames(1);
  EXPECT_EQ(hero->CurrentHP, 99);
  // 1.05 s holds two intervals of 0.5 s but not three, so the list empties twice and the health
  // goes 99, 98, 97.
  rt->StepSeconds(1.05f);
  EXPECT_EQ(hero->CurrentHP, 97);
}

TEST_F(TriggerDamagers, DamageAreaWithoutAnIntervalHitsOncePerEnable) {
  auto* d = MakeTrigger<DamagerTriggerDot>();
  d->damage = 1;
  // The long stay shows that, with the interval left at its default, the list is not emptied by
  // time.
  Touch(d, 50);
  EXPECT_EQ(hero->CurrentHP, 99);
}

// Stays come in any order; whichever order, each fighter is hit once per activation, and a
// destroyed one's entry goes when the next newcomer is listed.
TEST_F(TriggerDamagers, DamageAreaHitsEachStayingFighterOnceWhateverTheOrderOfStays) {
  auto* d = MakeTrigger<DamagerTriggerDot>();
  d->damage = 1;
  // These three stand far from the trigger at x 20, so the stays they get are the ones passed in
  // by hand.
  RecordingFighter* a = MakeFighter<RecordingFighter>("A", {40, 0}, "Player1");
  RecordingFighter* b = MakeFighter<RecordingFighter>("B", {44, 0}, "Player1");
  RecordingFighter* c = MakeFighter<RecordingFighter>("C", {48, 0}, "Player1");
  auto box = [](Unit* u) -> eng::Collider& { return *u->object().Get<eng::BoxCollider>(); };
  // Four stays each, with repeats both back to back and interleaved; each fighter must still lose
  // just 1.
  for (Unit* u : {a, b, c, c, b, a, b, c, a, a, c, b}) d->OnTriggerStay(box(u));
  for (Unit* u : {a, b, c}) EXPECT_EQ(u->MaximumHP - u->CurrentHP, 1) << u->object().name();
  EXPECT_EQ(d->_ignoredGameObjects.size(), 3u);

  eng::Destroy(&b->object());
  rt->StepFrames(1);
  RecordingFighter* e = MakeFighter<RecordingFighter>("E", {52, 0}, "Player1");
  for (Unit* u : {c, a, e, a, e, c}) d->OnTriggerStay(box(u));
  for (Unit* u : {a, c, e}) EXPECT_EQ(u->MaximumHP - u->CurrentHP, 1) << u->object().name();
  // Without dropping the destroyed fighter's entry the newcomer would make it 4. The other two
  // stay listed, so their new stays cost them nothing.
  EXPECT_EQ(d->_ignoredGameObjects.size(), 3u);
}

TEST_F(TriggerDamagers, AColliderWithoutAFighterIsListedAndIgnored) {
  // Placed on the parking spot, so the trigger overlaps it as soon as it is made and no Touch is
  // needed.
  eng::Object* crate = MakeBox({20, 0}, {0.5f, 0.5f}, "Player1");
  auto* k = MakeTrigger<DamagerTriggerKnockback>();
  k->InitKnockback1(boss, 5);
  (void)crate;
  rt->StepFrames(2);
  EXPECT_EQ(k->_ignoredGameObjects.size(), 1u);
  EXPECT_FALSE(k->unit);
}

}  // namespace
