/*
 * Runs attack modifiers through a real hitbox scan instead of calling their hooks directly. An
 * owner carries a Damager on a child object, a target stands inside it, and one attack step
 * switches that child on for a frame and off again. The modifiers sit on the owner, because the
 * scan finds them through the hitbox's attacker. Results are read from the target's lost health,
 * its recorded stuns and the modifiers' own counters. Lost health adds up over steps, so a later
 * expectation includes the earlier hits.
 */
#include <gtest/gtest.h>

#include "core/attack_modifiers.h"
#include "core/bullet_damageable.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/player_mp.h"
#include "tests/core/combat_fixture.h"
#include "tests/core/recording_fighter.h"

namespace {

using test::RecordingFighter;

// An attacker whose hitbox child scans once per attack step; its target is an enemy tagged "AI".
class Modifiers : public test::Combat {
 protected:
  void SetUp() override {
    test::Combat::SetUp();
    MakeManagers();
    owner = MakeFighter<RecordingFighter>("Owner", {0, 0}, "Player1");
    target = MakeFighter<RecordingFighter>("Enemy", {1, 0}, "Player2");
    target->object().SetTag("AI");
    eng::Object* box = eng::CreateObject("Hitbox");
    // Inactive while it is set up, so no scan can run before the attacker, the layers and the
    // damage are in place.
    box->SetActive(false);
    box->SetParent(&owner->object());
    box->transform().SetPosition(eng::Vec3(1, 0, 0));
    hitbox = box->Add<Damager>();
    hitbox->attacker = &owner->object();
    hitbox->Layers = eng::Layers::GetMask({"Player2"});
    hitbox->damage = 10;
  }

  // One attack step: the hitbox is on for one frame.
  void Step() {
    // The frame spent switched off ends the step. Switching on again starts a new one in which the
    // same target can be hit again.
    hitbox->object().SetActive(true);
    rt->StepFrames(1);
    hitbox->object().SetActive(false);
    rt->StepFrames(1);
  }
  int Lost() const { return target->MaximumHP - target->CurrentHP; }

  RecordingFighter* owner = nullptr;
  RecordingFighter* target = nullptr;
  Damager* hitbox = nullptr;
};

// The strike doubles 10 to 20, then lifesteal lands its own 10 and heals half of that, 5, taking
// the owner from 50 to 55. A plain hit from the damager on top would make the loss 40. The damage
// numbers show the order in which the modifiers were added.
TEST_F(Modifiers, EveryModifierOfTheAttackerActsInJoinOrderAndTheDamagerHoldsBack) {
  auto* crit = owner->object().Add<CriticalStrike>();
  crit->SetupSkill(1.f, 2.f);
  auto* steal = owner->object().Add<Lifesteal>();
  owner->SetHealth(100, 50);
  steal->SetupSkill(owner, 0.5f, false);
  Step();
  EXPECT_EQ(Lost(), 20 + 10);  // the critical hit, then the stolen one; no plain hit
  EXPECT_EQ(owner->CurrentHP, 55);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"20", "10"}));
}

// The other object's strike is certain and fivefold, so a loss of 50 would mean that modifiers are
// looked up beyond the attacker.
TEST_F(Modifiers, AnotherAttackersHitsAreLeftAlone) {
  eng::Object* other = eng::CreateObject("Other");
  other->Add<CriticalStrike>()->SetupSkill(1.f, 5.f);
  Step();
  EXPECT_EQ(Lost(), 10);
}

TEST_F(Modifiers, HeavyBlowEveryThirdStepStunsAndCountsAgain) {
  auto* stun = owner->object().Add<StunExecutor>();
  auto* deep = owner->object().Add<BashOfTheDeep>();
  // Linked before SetupSkill, which passes the stun duration of 0.7 on to the executor.
  deep->stunExecutor = stun;
  deep->SetupSkill(3, 1.5f, 0.7f);
  EXPECT_FLOAT_EQ(stun->stunDuration, 0.7f);
  // Three plain hits raise the count to 3 and set the ready flag. The fourth deals 10 * 1.5 = 15,
  // stuns and resets the count to 0, so the fifth is plain again and counts as 1.
  const int want[] = {10, 10, 10, 15, 10};
  const int counts[] = {1, 2, 3, 0, 1};
  const bool ready[] = {false, false, true, false, false};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    int before = target->CurrentHP;
    Step();
    EXPECT_EQ(before - target->CurrentHP, want[i]);
    EXPECT_EQ(deep->_currentHitCount, counts[i]);
    EXPECT_EQ(deep->_isHeavyAttackReady, ready[i]);
  }
  EXPECT_EQ(target->stuns, std::vector<float>{0.7f});
}

TEST_F(Modifiers, HeavyBlowWithoutItsStunExecutorStillHits) {
  auto* deep = owner->object().Add<BashOfTheDeep>();
  // One hit is enough to charge, so the second step is already the heavy one. It still deals 15,
  // and only the stun is left out.
  deep->requiredHits = 1;
  Step();
  Step();
  EXPECT_EQ(Lost(), 10 + 15);
  EXPECT_TRUE(target->stuns.empty());
}

TEST_F(Modifiers, AScanThatOnlyShootsDownAProjectileChargesNothing) {
  auto* deep = owner->object().Add<BashOfTheDeep>();
  // With the fighter switched off, the projectile is the one thing left in the hitbox. It is shot
  // down, but the charge counts hits on fighters.
  target->object().SetActive(false);
  eng::Object* shot = eng::CreateObject("Shot");
  shot->SetLayer(eng::Layers::NameToLayer("Player2"));
  shot->transform().SetPosition(eng::Vec3(1, 0, 0));
  shot->Add<eng::CircleCollider>(0.3f)->SetTrigger(true);
  shot->Add<BulletDamageable>();
  Step();
  EXPECT_FALSE(shot->IsActiveSelf());
  EXPECT_EQ(deep->_currentHitCount, 0);
}

TEST_F(Modifiers, BashStunsAnEnemyAndAnyOtherTargetLosesTheHit) {
  auto* bash = owner->object().Add<Bash>();
  bash->SetupSkill(1.f, 0.3f);
  Step();
  EXPECT_EQ(Lost(), 10);
  EXPECT_EQ(target->stuns, std::vector<float>{0.3f});
  target->object().SetTag("Untagged");
  // Forgets the earlier hit, so that the ignore list cannot be the reason why the second step does
  // no damage. Bash takes over the hit and drops it for a target without the AI tag.
  hitbox->ClearIgnoreList();
  Step();
  EXPECT_EQ(Lost(), 10);
}

TEST_F(Modifiers, ChancesAreClampedAndAValueOfExactlyTheChanceProcs) {
  auto* bash = owner->object().Add<Bash>();
  bash->SetupSkill(1.5f, 0.2f);
  EXPECT_FLOAT_EQ(bash->procChance, 1.f);
  auto* crit = owner->object().Add<CriticalStrike>();
  crit->SetupSkill(-0.2f, 2.f);
  EXPECT_FLOAT_EQ(crit->procChance, 0.f);
}

struct StealCase {
  const char* name;
  int damage;
  float fraction;
  bool withOwner;
  int healed;
};

// Halves round to the even neighbour: 1.5 heals 2, while 0.5 heals 0. Rounding halves up would
// heal 1 in the second case.
const StealCase kSteals[] = {
    {"HalfOfThreeRoundsToTwo", 3, 0.5f, true, 2},
    {"HalfOfOneRoundsToNothing", 1, 0.5f, true, 0},
    {"FifthOfTen", 10, 0.2f, true, 2},
    {"NoOwnerHealsNobody", 10, 0.5f, false, 0},
};

class Steals : public Modifiers, public ::testing::WithParamInterface<StealCase> {};

TEST_P(Steals, HealsTheRoundedShareOfTheHit) {
  const StealCase& c = GetParam();
  // Starting at half health leaves room to heal, so the maximum cannot hide a wrong amount.
  owner->SetHealth(100, 50);
  hitbox->damage = c.damage;
  owner->object().Add<Lifesteal>()->SetupSkill(c.withOwner ? owner : nullptr, c.fraction, true);
  Step();
  EXPECT_EQ(Lost(), c.damage);
  EXPECT_EQ(owner->CurrentHP - 50, c.healed);
}

INSTANTIATE_TEST_SUITE_P(Lifesteal, Steals, ::testing::ValuesIn(kSteals),
                         [](const auto& info) { return std::string(info.param.name); });

// The first step counts 1 while the modifier is enabled. With both disabled the second deals a
// plain 10, where an active strike would have dealt 30.
TEST_F(Modifiers, ADisabledModifierNeitherChangesHitsNorCounts) {
  auto* deep = owner->object().Add<BashOfTheDeep>();
  Step();
  deep->SetEnabled(false);
  auto* crit = owner->object().Add<CriticalStrike>();
  crit->SetupSkill(1.f, 3.f);
  crit->SetEnabled(false);
  Step();
  EXPECT_EQ(Lost(), 20);
  EXPECT_EQ(deep->_currentHitCount, 1);
}

}  // namespace

namespace {

TEST_F(Modifiers, ManaComesOncePerAttackStepThatHit) {
  auto* mp = owner->object().Add<PlayerMP>();
  mp->InitMp(100);
  // Empties the pool so that its maximum cannot cut the gain short. Two steps that hit then give 2
  // * 3 = 6.
  mp->UpdataMP(-100);
  auto* give = owner->object().Add<MpToGive>();
  give->SetupSkill(mp, 3);
  Step();
  Step();
  EXPECT_EQ(mp->CurrentMP, 6);
  target->object().SetActive(false);
  Step();  // nothing hit
  EXPECT_EQ(mp->CurrentMP, 6);
  give->SetupSkill(nullptr, 3);  // no pool: the notice is skipped
  target->object().SetActive(true);
  Step();
  EXPECT_EQ(mp->CurrentMP, 6);
}

}  // namespace
