/*
 * Puts status effects on a fighter through their executors, steps simulated time and checks what
 * is left: health lost, stuns, speed, tint, visuals and the fighter's buffs list. The damage and
 * control families are tables of lambdas, run by one parameterized test each; rules that don't fit
 * a row have tests of their own. All of them work on a Scene, which the fixture fills with the
 * runtime, a RecordingFighter as target and a bare attacker object that carries the executors.
 * Time moves only when a test steps the runtime, so an effect applied twice without a step in
 * between gets both at the same moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/baby_face_effect.h"
#include "core/bleeding_effect.h"
#include "core/burning_effect.h"
#include "core/control_effects.h"
#include "core/fire_source.h"
#include "core/life_shot_effect.h"
#include "tests/core/combat_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

using test::RecordingFighter;

// What a table row works with.
struct Scene {
  // Borrowed pointers: SetUp copies the runtime's address from the fixture, which keeps ownership,
  // so a Scene must not outlive its test.
  eng::Runtime* rt = nullptr;
  RecordingFighter* target = nullptr;
  eng::Object* attacker = nullptr;

  void Run(float seconds) const { rt->StepSeconds(seconds); }
  // Needs nothing from the scene, hence static: the life shot rows call it as Scene::Pool. Each
  // call makes a further pooler object.
  static SimpleObjectPooler* Pool(const char* tpl) {
    eng::Object* o = eng::CreateObject(std::string("Pool") + tpl);
    auto* p = o->Add<SimpleObjectPooler>();
    p->GameObjectToPool = eng::Templates::Find(tpl);
    return p;
  }
  // A fire source's trigger laid over the target for two physics steps.
  void TouchFire() const {
    eng::Object* fire = eng::CreateObject("Fire");
    // Placed before the collider is added, so the trigger is over the target from its first step.
    fire->transform().SetPosition(target->transform().position());
    fire->Add<eng::BoxCollider>(eng::Vec2(1, 1))->SetTrigger(true);
    fire->Add<FireSource>();
    rt->StepFrames(2);
    eng::Destroy(fire);
    // Lets the destruction go through, so that a second call is a new contact and not the first
    // one going on.
    rt->StepFrames(1);
  }
  // Measured from the maximum, so it equals the damage dealt only if the fighter started full.
  // After SetHealth(100, 10) it would read 90 before any hit.
  int Lost() const { return target->MaximumHP - target->CurrentHP; }
  template <class E>
  bool Has() const {
    return target->object().Get<E>() != nullptr;
  }
  // The first number is dealt once, by the burst at the fifth stack; the second is dealt by each
  // tick. A row that wants only one of them sets the other to 0 or stays under five stacks.
  BleedingExecutor* Bleeding(int burst, int dot) const {
    auto* e = attacker->Add<BleedingExecutor>();
    e->bleedingBuff = eng::Templates::Find("Effects/BleedingStack");
    e->objectPooler = Pool("Effects/BleedBurst");
    e->SetDmg(burst, dot);
    return e;
  }
  // The damage is per stack and comes due at ignition: Oil(5) with three stacks costs 15.
  OilExecutor* Oil(int perStack) const {
    auto* e = attacker->Add<OilExecutor>();
    e->oilBuff = eng::Templates::Find("Effects/OilStack");
    e->objectPooler = Pool("Effects/OilIgnite");
    e->SetDmg(perStack);
    return e;
  }
};

class StatusEffects : public test::Combat {
 protected:
  // Overriding replaces the base version, so it is called by hand, and first, before rt is read.
  // Each test and each table row gets a fresh target, so no damage carries over.
  void SetUp() override {
    test::Combat::SetUp();
    MakeManagers();
    s.rt = rt.get();
    s.target = MakeFighter<RecordingFighter>("Target", {0, 0}, "Player2");
    s.attacker = eng::CreateObject("Attacker");
  }
  Scene s;
};

// ---- damage over time: one row per family rule ----

struct DotCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<void(const Scene&)> run;
  int lost;
  // Answers true when the end state is wrong, since the test expects false. Rows that want the
  // effect gone return Has; rows that want it still running return !Has.
  std::function<bool(const Scene&)> stillOn;
};

// The table is built before main, when there is no runtime yet. Templates are therefore looked up
// inside the lambdas, which run after SetUp.
const DotCase kDotCases[] = {
    {"BurningTicksFiveTimesAndEnds",
     [](const Scene& s) {
       auto* e = s.attacker->Add<BurningExecutor>();
       e->fx = eng::Templates::Find("Effects/Burning");
       e->SetDmg(3);
       e->AddBuff(s.target);
       // Ticks at 1, 2, 3, 4 and 5 s take 3 each, 15 in all, and by 5.75 s the effect must be off.
       s.Run(5.75f);
     },
     15, [](const Scene& s) { return s.Has<BurningEffect>(); }},
    {"BurningRenewedLastsFromTheRenewalWithTheFirstRhythm",
     [](const Scene& s) {
       auto* e = s.attacker->Add<BurningExecutor>();
       e->SetDmg(1);
       e->AddBuff(s.target);
       s.Run(3.f);
       // Without the renewal the burn would stop after its fifth tick and cost 5 instead of 8.
       e->AddBuff(s.target);
       s.Run(5.25f);  // 8.25 s after the first: ticks at 1 .. 8, still burning
     },
     8, [](const Scene& s) { return !s.Has<BurningEffect>(); }},
    {"HazeTicksPoisonFiveTimes",
     [](const Scene& s) {
       auto* e = s.attacker->Add<HazeExecutor>();
       e->fx = eng::Templates::Find("Effects/Haze");
       e->SetDmg(2);
       e->AddBuff(s.target);
       // Five ticks of 2 make 10; the time is long enough to show that no sixth one follows.
       s.Run(7.f);
     },
     10, [](const Scene& s) { return s.Has<HazeEffect>(); }},
    {"BurningSkipsTicksWhileNotFireable",
     [](const Scene& s) {
       auto* e = s.attacker->Add<BurningExecutor>();
       e->SetDmg(1);
       e->AddBuff(s.target);
       s.Run(1.5f);
       s.target->DisableFireable();
       s.Run(2.f);  // ticks at 2 and 3 skipped
       s.target->EnableFireable();
       // Ends at 6.5 s. The ticks at 1, 4 and 5 s count, which makes 3: skipped ticks are neither
       // made up for later nor do they lengthen the burn.
       s.Run(3.f);
     },
     3, [](const Scene& s) { return s.Has<BurningEffect>(); }},
    {"BleedingTicksThenBurstsAtTheFifthStack",
     [](const Scene& s) {
       BleedingExecutor* e = s.Bleeding(20, 1);
       for (int i = 0; i < 5; ++i) {
         // Stacks arrive at 0, 0.3, 0.6, 0.9 and 1.2 s. If each one restarted the tick's rhythm,
         // no tick would come before the burst and the loss would be 20, not 21.
         e->AddBuff(s.target);
         s.Run(0.3f);
       }  // one tick at 1 s, the burst at 1.2 s
       s.Run(0.3f);
     },
     21, [](const Scene& s) { return s.Has<BleedingEffect>(); }},
    {"BleedingAfterItsBurstStartsAgainAtOneStack",
     [](const Scene& s) {
       BleedingExecutor* e = s.Bleeding(20, 0);
       // The fifth call bursts for 20 and the sixth has to find a clean start, all before time
       // moves. Ticks are set to 0 so that the burst alone shows in the health.
       for (int i = 0; i < 6; ++i) e->AddBuff(s.target);
       s.rt->StepFrames(1);
     },
     20,
     [](const Scene& s) {
       auto* b = s.target->object().Get<BleedingEffect>();
       // Negated as a whole, so a missing effect fails the row just as a wrong stack count does.
       return !(b && b->currentStack == 1);
     }},
    // A renewal restarts the 5.5 s from itself, the tick keeps its first rhythm: gone at 8.5 s.
    {"BleedingRenewedStillRunsJustBeforeTheRenewalsEnd",
     [](const Scene& s) {
       BleedingExecutor* e = s.Bleeding(20, 1);
       e->AddBuff(s.target);
       s.Run(3.f);
       e->AddBuff(s.target);
       // Stops at 8.45 s, 0.05 s before the end. Eight ticks of 1 make 8: the second stack does
       // not make a tick stronger, and two stacks are too few for the burst of 20.
       s.Run(5.45f);
     },
     8, [](const Scene& s) { return !s.Has<BleedingEffect>(); }},
    {"BleedingRenewedEndsJustAfterTheRenewalsEnd",
     [](const Scene& s) {
       BleedingExecutor* e = s.Bleeding(20, 1);
       e->AddBuff(s.target);
       s.Run(3.f);
       e->AddBuff(s.target);
       // Stops at 8.55 s, 0.05 s past the end, with the same eight ticks; this row and the one
       // before it pin the end from both sides.
       s.Run(5.55f);
     },
     8, [](const Scene& s) { return s.Has<BleedingEffect>(); }},
    {"OilIgnitesOnceForItsStacks",
     [](const Scene& s) {
       OilExecutor* e = s.Oil(5);
       // Three stacks at 5 each make the 15 that the first touch takes.
       for (int i = 0; i < 3; ++i) e->AddBuff(s.target);
       s.TouchFire();
       s.TouchFire();  // the oil is gone: nothing more
     },
     15, [](const Scene& s) { return s.Has<OilEffect>(); }},
    {"OilStacksStopAtFive",
     [](const Scene& s) {
       OilExecutor* e = s.Oil(2);
       // Only five of the eight count: 5 * 2 = 10, where an uncapped stack would cost 16.
       for (int i = 0; i < 8; ++i) e->AddBuff(s.target);
       s.TouchFire();
     },
     10, [](const Scene& s) { return s.Has<OilEffect>(); }},
    {"OilOnAFighterNotFireableIsRemovedWithoutDamage",
     [](const Scene& s) {
       OilExecutor* e = s.Oil(5);
       e->AddBuff(s.target);
       // Switched off after the oil is on, so the row tests the ignition and not whether oil can
       // be applied.
       s.target->DisableFireable();
       s.TouchFire();
     },
     0, [](const Scene& s) { return s.Has<OilEffect>(); }},
    {"OilDealsNothingByItselfAndEndsOnTime",
     [](const Scene& s) {
       s.Oil(5)->AddBuff(s.target);
       // No fire comes near, so the oil has to run out by its own time within these 6 s.
       s.Run(6.f);
     },
     0, [](const Scene& s) { return s.Has<OilEffect>(); }},
};

class DamageOverTime : public StatusEffects, public ::testing::WithParamInterface<DotCase> {};

TEST_P(DamageOverTime, DealsWhatTheRuleSays) {
  const DotCase& c = GetParam();
  // The row does its own stepping; the checks below read the state at the moment it stops.
  c.run(s);
  EXPECT_EQ(s.Lost(), c.lost);
  EXPECT_FALSE(c.stillOn(s));
}

// The last argument names each case after its row, so a failure shows the rule and not an index.
INSTANTIATE_TEST_SUITE_P(Families, DamageOverTime, ::testing::ValuesIn(kDotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusEffects, StackSpritesFollowTheFighterAndShowTheCount) {
  BleedingExecutor* e = s.Bleeding(20, 0);
  e->AddBuff(s.target);
  e->AddBuff(s.target);
  e->AddBuff(s.target);
  auto* effect = s.target->object().Get<BleedingEffect>();
  ASSERT_NE(effect, nullptr);
  BleedingBuff* buff = effect->bleedingBuff.get();
  ASSERT_NE(buff, nullptr);
  // Sprites are indexed by the stack count itself: three stacks show element 3, not element 2.
  EXPECT_EQ(buff->spriteRenderer->sprite(), buff->buffSprites[3]);
  s.target->transform().SetPosition(eng::Vec3(4, 2, 0));
  // The stack sprite catches up with the fighter during a step, not at the moment the fighter is
  // moved.
  rt->StepFrames(1);
  EXPECT_EQ(buff->transform().position(), eng::Vec3(4, 2, 0));
}

TEST_F(StatusEffects, BurningTintsAndIsUndoneWithItsVisual) {
  auto* e = s.attacker->Add<BurningExecutor>();
  e->fx = eng::Templates::Find("Effects/Burning");
  e->AddBuff(s.target);
  auto* effect = s.target->object().Get<BurningEffect>();
  ASSERT_NE(effect, nullptr);
  // Taken while the effect is alive. The Ref turns false once the visual is destroyed, so it can
  // be checked after the end, when the effect pointer may no longer be used.
  eng::Ref<eng::Object> fx = effect->fxgo;
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->transform().parent(), &s.target->transform());
  EXPECT_EQ(s.target->GetSpriteRenderer()->color(), s.target->color32fire.ToColor());
  rt->StepSeconds(6.f);
  EXPECT_FALSE(fx);
  EXPECT_EQ(s.target->GetSpriteRenderer()->color(), s.target->defaultColor);
  EXPECT_TRUE(s.target->buffs.empty());
}

// A burst or an ignition that kills: the death ends the effect, the burst's own end does nothing more.
TEST_F(StatusEffects, AKillingBurstEndsItsEffectOnce) {
  // Both passes use the same fighter, so each starts by giving it 10 health again; the second
  // would otherwise begin with a dead one.
  for (bool oil : {false, true}) {
    SCOPED_TRACE(oil ? "oil" : "bleeding");
    s.target->SetHealth(100, 10);
    if (oil) {
      s.Oil(50)->AddBuff(s.target);
      s.TouchFire();
    } else {
      BleedingExecutor* e = s.Bleeding(50, 0);
      for (int i = 0; i < 5; ++i) e->AddBuff(s.target);
      rt->StepFrames(1);
    }
    // 50 damage on 10 health stops at 0 and does not go to -40.
    EXPECT_EQ(s.target->CurrentHP, 0);
    EXPECT_TRUE(s.target->buffs.empty());
    // Looks through the whole scene, so a stack sprite left behind without its effect is found as
    // well.
    EXPECT_EQ(eng::FindAll<BleedingBuff>().size() + eng::FindAll<OilBuff>().size(), 0u);
    EXPECT_EQ(s.target->object().Get<BleedingEffect>(), nullptr);
    EXPECT_EQ(s.target->object().Get<OilEffect>(), nullptr);
  }
}

TEST_F(StatusEffects, ADebuffImmuneFighterRefusesEveryFamily) {
  s.target->DebuffImmunity(true);
  auto* burn = s.attacker->Add<BurningExecutor>();
  auto* haze = s.attacker->Add<HazeExecutor>();
  auto* freeze = s.attacker->Add<FreezeExecutor>();
  auto* bubble = s.attacker->Add<BubbleBarrierExecutor>();
  auto* stun = s.attacker->Add<StunExecutor>();
  auto* nova = s.attacker->Add<NovaExecutor>();
  // Nova and Upheaval get real slows, so that a buff slipping through would show in moveSpeed.
  nova->Init(true, 2, 0.5f);
  auto* upheaval = s.attacker->Add<UpheavalExecutor>();
  upheaval->Init(2, 0.5f);
  auto* baby = s.attacker->Add<BabyFaceExecutor>();
  auto* life = s.attacker->Add<LifeShotExecutor>();
  // The list is typed by the common base, which lets one loop apply executors of different
  // classes.
  for (BuffExecutor* e : std::initializer_list<BuffExecutor*>{burn, haze, s.Bleeding(1, 1), s.Oil(1), freeze,
                                                              bubble, stun, nova, upheaval, baby, life})
    e->AddBuff(s.target);
  // Long enough for burning's ticks at 1 and 2 s to show in the health, had it been let through.
  rt->StepSeconds(2.f);
  EXPECT_TRUE(s.target->buffs.empty());
  EXPECT_TRUE(s.target->stuns.empty());
  EXPECT_EQ(s.Lost(), 0);
  EXPECT_FLOAT_EQ(s.target->moveSpeed, 10.f);
}

// ---- control effects: start and end on a real fighter ----

struct ControlCase {
  const char* name;
  std::function<void(const Scene&)> apply;
  std::function<void(const Scene&)> atStart;
  // Simulated seconds from the application to the end. The test looks 0.1 s before and 0.1 s
  // after, so the value has to be right to about that much.
  float endsAfter;
  std::function<void(const Scene&)> atEnd;
};

eng::Color Tint(const Scene& s) {
  return s.target->GetSpriteRenderer()->color();
}

const ControlCase kControlCases[] = {
    {"FreezeTintsIceAndStuns",
     [](const Scene& s) {
       auto* e = s.attacker->Add<FreezeExecutor>();
       e->freezeBuff = eng::Templates::Find("Effects/Freeze");
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_EQ(Tint(s), s.target->color32ice.ToColor());
       // Comparing the whole list also proves that the fighter was stunned once and not again on a
       // later step.
       EXPECT_EQ(s.target->stuns, std::vector<float>{4.f});
       EXPECT_EQ(eng::FindByName("Freeze") != nullptr, true);
     },
     4.f,
     [](const Scene& s) {
       EXPECT_EQ(Tint(s), s.target->defaultColor);
       EXPECT_EQ(eng::FindByName("Freeze"), nullptr);  // the ice ends by itself
     }},
    {"BubbleBarrierTintsFaintAndStuns",
     [](const Scene& s) {
       auto* e = s.attacker->Add<BubbleBarrierExecutor>();
       e->bubbleBarrierBuff = eng::Templates::Find("Effects/BubbleBarrier");
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_EQ(Tint(s), s.target->color32a100.ToColor());
       EXPECT_EQ(s.target->stuns, std::vector<float>{2.f});
     },
     2.f, [](const Scene& s) { EXPECT_EQ(Tint(s), s.target->defaultColor); }},
    {"StunStunsWithAMarker",
     [](const Scene& s) {
       auto* e = s.attacker->Add<StunExecutor>();
       e->fx = eng::Templates::Find("Effects/StunMarker");
       e->SetDur(1.5f);
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_EQ(s.target->stuns, std::vector<float>{1.5f});
       EXPECT_NE(s.target->object().FindChild("StunMarker"), nullptr);
     },
     1.5f, [](const Scene& s) { EXPECT_EQ(s.target->object().FindChild("StunMarker"), nullptr); }},
    {"NovaSlowsAndTintsIce",
     [](const Scene& s) {
       auto* e = s.attacker->Add<NovaExecutor>();
       // The last number is the share of speed that stays: 10 * 0.5 = 5.
       e->Init(true, 3.f, 0.5f);
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_FLOAT_EQ(s.target->moveSpeed, 5.f);
       EXPECT_EQ(Tint(s), s.target->color32ice.ToColor());
     },
     3.f,
     [](const Scene& s) {
       EXPECT_FLOAT_EQ(s.target->moveSpeed, 10.f);
       EXPECT_EQ(Tint(s), s.target->defaultColor);
     }},
    {"UpheavalSlowsWithoutATint",
     [](const Scene& s) {
       auto* e = s.attacker->Add<UpheavalExecutor>();
       // 0.3 leaves 30 percent of the speed, 10 * 0.3 = 3; it does not take 30 percent away, which
       // would leave 7.
       e->Init(2.f, 0.3f);
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_FLOAT_EQ(s.target->moveSpeed, 3.f);
       EXPECT_EQ(Tint(s), s.target->defaultColor);
     },
     2.f, [](const Scene& s) { EXPECT_FLOAT_EQ(s.target->moveSpeed, 10.f); }},
    {"LifeShotSingleStunsTwoSecondsWithOneAfterimage",
     [](const Scene& s) {
       auto* e = s.attacker->Add<LifeShotExecutor>();
       e->giornoLifeShotPooler = Scene::Pool("Effects/LifeShot");
       // The type picks the variant: 0 gives one afterimage and a 2 s stun, 1 gives eight and 4 s.
       e->SetType(0);
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_EQ(s.target->stuns, std::vector<float>{2.f});
       // Counts those in use. A finished afterimage is switched off for its pool and not
       // destroyed, and FindAll then passes over it, which is why the end check can expect none.
       EXPECT_EQ(eng::FindAll<GiornoLifeShot>().size(), 1u);
     },
     2.f, [](const Scene&) { EXPECT_TRUE(eng::FindAll<GiornoLifeShot>().empty()); }},
    {"LifeShotBurstStunsFourSecondsWithEightAfterimages",
     [](const Scene& s) {
       auto* e = s.attacker->Add<LifeShotExecutor>();
       e->giornoLifeShotPooler = Scene::Pool("Effects/LifeShot");
       e->SetType(1);
       e->AddBuff(s.target);
     },
     [](const Scene& s) {
       EXPECT_EQ(s.target->stuns, std::vector<float>{4.f});
       EXPECT_EQ(eng::FindAll<GiornoLifeShot>().size(), 8u);
     },
     4.f, [](const Scene&) { EXPECT_TRUE(eng::FindAll<GiornoLifeShot>().empty()); }},
};

class ControlEffects : public StatusEffects, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlEffects, StartAndEnd) {
  const ControlCase& c = GetParam();
  c.apply(s);
  // One frame lets the effect and its visuals start before atStart looks at them.
  rt->StepFrames(1);
  c.atStart(s);
  EXPECT_EQ(s.target->buffs.size(), 1u);
  // For a 4 s freeze the two looks fall at about 3.9 and 4.1 s, so both an early and a late end
  // fail.
  rt->StepSeconds(c.endsAfter - 0.1f);
  EXPECT_EQ(s.target->buffs.size(), 1u) << "ended early";
  rt->StepSeconds(0.2f);
  EXPECT_TRUE(s.target->buffs.empty());
  c.atEnd(s);
}

INSTANTIATE_TEST_SUITE_P(Families, ControlEffects, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusEffects, AStunRenewedKeepsItsMarkerButDoesNotStunAgain) {
  auto* e = s.attacker->Add<StunExecutor>();
  e->fx = eng::Templates::Find("Effects/StunMarker");
  e->SetDur(1.f);
  e->AddBuff(s.target);
  rt->StepSeconds(0.8f);
  e->AddBuff(s.target);
  // Now 1.6 s in. The first stun alone would have ended at 1 s, so a marker still there proves the
  // renewal; counted from 0.8 s it ends at 1.8 s, before the last look at 2 s.
  rt->StepSeconds(0.8f);
  EXPECT_EQ(s.target->stuns.size(), 1u);
  EXPECT_NE(s.target->object().FindChild("StunMarker"), nullptr);
  rt->StepSeconds(0.4f);
  EXPECT_EQ(s.target->object().FindChild("StunMarker"), nullptr);
}

TEST_F(StatusEffects, TwoFreezesRunSideBySideAndTheFirstEndRestoresTheColour) {
  auto* e = s.attacker->Add<FreezeExecutor>();
  e->dur = 1.f;
  e->AddBuff(s.target);
  rt->StepSeconds(0.5f);
  e->AddBuff(s.target);
  // A second freeze is a buff of its own and does not renew the first.
  EXPECT_EQ(s.target->buffs.size(), 2u);
  rt->StepSeconds(0.6f);
  EXPECT_EQ(s.target->buffs.size(), 1u);
  // At 1.1 s the first freeze is over and the second runs until 1.5 s, yet the colour is already
  // back: whichever ends first resets the tint for both.
  EXPECT_EQ(s.target->GetSpriteRenderer()->color(), s.target->defaultColor);
}

TEST_F(StatusEffects, SlowsRestoreTheInitialSpeedWhicheverEndsFirst) {
  auto* upheaval = s.attacker->Add<UpheavalExecutor>();
  upheaval->Init(1.f, 0.8f);
  auto* nova = s.attacker->Add<NovaExecutor>();
  nova->Init(true, 3.f, 0.5f);
  upheaval->AddBuff(s.target);
  nova->AddBuff(s.target);
  // Slows don't multiply. The later one sets the speed from the initial 10, giving 5; stacked on
  // Upheaval's 8 it would be 4.
  EXPECT_FLOAT_EQ(s.target->moveSpeed, 5.f);
  rt->StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(s.target->moveSpeed, 10.f);  // the Nova still runs, its tint stays
  EXPECT_EQ(s.target->GetSpriteRenderer()->color(), s.target->color32ice.ToColor());
  auto* off = s.attacker->Add<NovaExecutor>();
  off->Init(false, 3.f, 0.1f);
  // The running Nova is taken off first, so that the null below shows that the executor set to
  // false added nothing.
  s.target->object().Get<NovaEffect>()->RemoveBuff();
  off->AddBuff(s.target);
  EXPECT_EQ(s.target->object().Get<NovaEffect>(), nullptr);
}

TEST_F(StatusEffects, LifeShotAfterimageSlidesAwayWaitsAndComesBack) {
  s.attacker->transform().SetPosition(eng::Vec3(3, 0, 0));  // right of the target: slides left
  auto* e = s.attacker->Add<LifeShotExecutor>();
  e->giornoLifeShotPooler = Scene::Pool("Effects/LifeShot");
  e->AddBuff(s.target);
  GiornoLifeShot* shot = eng::FindFirst<GiornoLifeShot>();
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->waitTime, 1.55f);
  // Looks at 0.2, 1.7 and 2.1 s: three units out, still waiting there, then back on the target and
  // switched off.
  rt->StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, -3.f);
  rt->StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, -3.f);
  rt->StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(shot->transform().position().x, 0.f);
  EXPECT_FALSE(shot->object().IsActiveSelf());
}

// ---- the darkness overlay ----

TEST_F(StatusEffects, BabyFaceOverlayFollowsHealthAndEndsAtFull) {
  s.target->SetHealth(100, 40);
  auto* e = s.attacker->Add<BabyFaceExecutor>();
  e->babyFaceBuff = eng::Templates::Find("Effects/BabyFace");
  e->AddBuff(s.target);
  e->AddBuff(s.target);  // only one overlay
  EXPECT_EQ(s.target->buffs.size(), 1u);
  BabyFaceBuff* buff = eng::FindFirst<BabyFaceBuff>();
  ASSERT_NE(buff, nullptr);
  rt->StepSeconds(8.f);
  EXPECT_FLOAT_EQ(buff->targetScale, 30.f);
  // The circle grows towards targetScale over time and need not reach it exactly, hence the
  // tolerance.
  EXPECT_NEAR(buff->gradientCircle->transform().localScale().x, 30.f, 0.5f);
  // Full health is what ends the overlay; no time limit was reached in the 8 s before.
  s.target->HealFull();
  rt->StepFrames(2);
  EXPECT_TRUE(s.target->buffs.empty());
  EXPECT_EQ(eng::FindFirst<BabyFaceBuff>(), nullptr);
}

TEST_F(StatusEffects, BabyFaceOnAFighterWithoutMaximumHealthEndsWithoutNaN) {
  s.target->SetHealth(0, 0);
  auto* e = s.attacker->Add<BabyFaceExecutor>();
  e->babyFaceBuff = eng::Templates::Find("Effects/BabyFace");
  e->AddBuff(s.target);
  BabyFaceBuff* buff = eng::FindFirst<BabyFaceBuff>();
  ASSERT_NE(buff, nullptr);
  eng::Ref<eng::Object> circle = buff->gradientCircle;
  // Read before the step, because the circle is destroyed along with the overlay.
  const float scale = circle->transform().localScale().x;
  // Nothing to restore: it ends in its first step, as at full health, before 0 / 0 can reach the scale.
  rt->StepFrames(1);
  EXPECT_TRUE(s.target->buffs.empty());
  EXPECT_FALSE(circle);
  EXPECT_FALSE(std::isnan(scale));
}

TEST_F(StatusEffects, GradientCircleIsClearInsideAndBlackOutside) {
  GradientCircle* gc = eng::CreateObject("Circle")->Add<GradientCircle>();
  eng::SpritePtr sp = gc->CreateGradientCircleWithSquareSprite(512, 512);
  ASSERT_NE(sp, nullptr);
  const eng::Texture2D& tex = *sp->texture();
  EXPECT_EQ(tex.filterMode(), eng::FilterMode::Bilinear);
  EXPECT_EQ(tex.wrapMode(), eng::TextureWrapMode::Clamp);
  EXPECT_FLOAT_EQ(sp->pixelsPerUnit(), 100.f);
  // The clear circle has its centre at (256, 256) and a radius of 512 / 12, about 42.7 pixels. At
  // 21 pixels out the alpha is (21 / 42.7)^2, about 0.24 of full; at 60 pixels the rim is passed
  // and it is solid black.
  EXPECT_EQ(tex.GetPixel32(256, 256), eng::Color32(0, 0, 0, 0));
  // Half way to the rim: (0.5)^2 of full black.
  EXPECT_EQ(tex.GetPixel32(256 + 21, 256).a,
            eng::Color32::FromColor(eng::Color(0, 0, 0, std::pow(21.f / (512.f / 12.f), 2.f))).a);
  EXPECT_EQ(tex.GetPixel32(256 + 60, 256), eng::Color32(0, 0, 0, 255));
  EXPECT_EQ(tex.GetPixel32(0, 0), eng::Color32(0, 0, 0, 255));
}

}  // namespace
