#include <gtest/gtest.h>

#include "core/buff_effect.h"
#include "tests/core/combat_fixture.h"

namespace {

class Target : public Unit {
 public:
  void Upgrade() override {
    MaximumHP = 100;
    SetInitMoveSpeed(10);
  }
};

// A stacking slow written the way the families are: stacks on renewal, undoes itself once.
class SlowEffect : public BuffEffect {
 public:
  int stacks = 0;
  int ends = 0;
  float dur = 0;
  void Launch(Unit* target, float d) {
    TargetAddBuff(target);
    dur = d;
    stacks = 1;
    target->SetMoveSpeed(0.5f);
    SetCoroutine(dur);
  }
  void OverLaunch() {
    ++stacks;
    ReCoroutine(dur);
  }
  void RemoveBuff() override {
    if (!TargetRemoveBuff()) return;
    ++ends;
    ++totalEnds;
    if (Unit* u = buffTarget.get()) u->ReMoveSpeed();
    eng::Destroy(this);
  }
  static inline int totalEnds = 0;
};

class SlowExecutor : public BuffExecutor {
 public:
  float dur = 2.f;
  void AddBuff(Unit* target) override {
    if (!target || target->debuffImmunity) return;
    if (auto* e = target->object().Get<SlowEffect>())
      e->OverLaunch();
    else
      target->object().Add<SlowEffect>()->Launch(target, dur);
  }
};

using Buffs = test::Combat;

TEST_F(Buffs, AppliedStackedAndEndedOnce) {
  SlowEffect::totalEnds = 0;
  auto* t = MakeFighter<Target>("Target", {0, 0});
  auto* exec = eng::CreateObject("Attacker")->Add<SlowExecutor>();

  exec->AddBuff(t);
  auto* e = t->object().Get<SlowEffect>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(t->buffs.size(), 1u);
  EXPECT_FLOAT_EQ(t->moveSpeed, 5.f);

  rt->StepSeconds(1.5f);
  exec->AddBuff(t);  // renewed: a second stack and a fresh 2 s
  EXPECT_EQ(e->stacks, 2);
  EXPECT_EQ(t->buffs.size(), 1u);
  rt->StepSeconds(1.f);  // the first timer would have ended it by now
  EXPECT_FLOAT_EQ(t->moveSpeed, 5.f);

  // Asked to end twice in one frame (a family rule and the timer): undone once.
  e->RemoveBuff();
  e->RemoveBuff();
  EXPECT_EQ(e->ends, 1);
  EXPECT_TRUE(t->buffs.empty());
  EXPECT_FLOAT_EQ(t->moveSpeed, 10.f);
  rt->StepSeconds(2.f);
  EXPECT_EQ(SlowEffect::totalEnds, 1);
  EXPECT_EQ(t->object().Get<SlowEffect>(), nullptr);
}

TEST_F(Buffs, DeathEndsEveryEffectOnceAndImmunityRefuses) {
  SlowEffect::totalEnds = 0;
  auto* t = MakeFighter<Target>("Target", {0, 0});
  // Three effects side by side, the way the non-stacking families add them.
  for (int i = 0; i < 3; ++i) t->object().Add<SlowEffect>()->Launch(t, 5.f);
  ASSERT_EQ(t->buffs.size(), 3u);
  t->KillInstant();
  EXPECT_TRUE(t->buffs.empty());
  EXPECT_EQ(SlowEffect::totalEnds, 3);
  rt->StepSeconds(6.f);  // their timers died with them
  EXPECT_EQ(SlowEffect::totalEnds, 3);

  auto* w = MakeFighter<Target>("Ward", {3, 0});
  w->IamWards(5);
  auto* exec = eng::CreateObject("Attacker")->Add<SlowExecutor>();
  exec->AddBuff(w);
  EXPECT_TRUE(w->buffs.empty());
}

}  // namespace
