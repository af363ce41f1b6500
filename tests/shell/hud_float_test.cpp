/*
 * Checks the floating numbers: how a kind picks text, colours, size and launch, how the setting
 * switches them off, and how they fly and return to the pool. A test places the FloatImg spawner,
 * calls its FloatNumber with a position, kind and value, and reads the result through the
 * spawner's go, which refers to the last number fired. Tests about look or rough height run at 0.1
 * s frames, while those that compare single steps restart at the fixed physics step, so that one
 * frame is one step.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/time.h"
#include "engine/physics/body.h"
#include "engine/render/text_mesh.h"
#include "shell/data/options_sl.h"
#include "shell/hud/float_img.h"
#include "shell/hud/hud_content.h"
#include "tests/support/headless.h"

namespace {

class HudFloat : public test::Headless {
 protected:
  void SetUp() override {
    Start(0.1f);
    RegisterHudContent();
  }
  // Places the spawner and lets it start (it reads the setting then).
  FloatImg& Spawner() {
    eng::Instantiate(eng::Templates::Find("UI/FloatImg"));
    rt->StepFrames(1);
    return *FloatImg::Instance();
  }
  // Valid only after a number was shown. The next shot changes what go refers to, so callers keep
  // the reference they need.
  static FloatNumber& Fired(FloatImg& f) { return *f.go->Get<FloatNumber>(); }
};

eng::Color Rgb(int r, int g, int b) {
  return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

TEST_F(HudFloat, StyleByKind) {
  using BT = eng::BodyType;
  // Kinds -2 and -1 replace the number with a word. Kinds up to 2 rise as kinematic bodies at 5,
  // kinds 4 to 6 jump at 10 as dynamic ones, and 3, 7 and 8 are the large ones that jump at 15.
  struct Case {
    int type;
    const char* text;
    float size;
    eng::Color top, bottom, outline;
    BT body;
    float vy;
  } cases[] = {
      {-2, "GUARD", 0.6f, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), BT::Kinematic, 5},
      {-1, "MISS", 0.6f, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), BT::Kinematic, 5},
      {0, "42", 0.6f, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), BT::Kinematic, 5},
      {1, "42", 0.6f, Rgb(255, 200, 184), Rgb(224, 80, 0), Rgb(0, 0, 0), BT::Kinematic, 5},
      {2, "42", 0.6f, Rgb(160, 255, 200), Rgb(72, 160, 104), Rgb(0, 0, 0), BT::Kinematic, 5},
      {3, "42", 1.f, Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), BT::Dynamic, 15},
      {4, "42", 0.6f, Rgb(232, 208, 32), Rgb(232, 208, 32), Rgb(224, 80, 0), BT::Dynamic, 10},
      {5, "42", 0.6f, Rgb(192, 176, 255), Rgb(192, 176, 255), Rgb(96, 16, 160), BT::Dynamic, 10},
      {6, "42", 0.6f, Rgb(224, 80, 0), Rgb(224, 80, 0), Rgb(176, 16, 48), BT::Dynamic, 10},
      {7, "42", 1.f, Rgb(224, 80, 0), Rgb(224, 80, 0), Rgb(176, 16, 48), BT::Dynamic, 15},
      {8, "42", 1.f, Rgb(232, 208, 32), Rgb(232, 208, 32), Rgb(224, 80, 0), BT::Dynamic, 15},
  };
  FloatImg& f = Spawner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    f.FloatNumber({3, 4, 0}, c.type, 42);
    FloatNumber& n = Fired(f);
    EXPECT_EQ(n.transform().position(), eng::Vec3(3, 4, 0));
    EXPECT_TRUE(n.object().IsActiveSelf());
    const eng::TextMesh& tm = *n.textMesh;
    EXPECT_EQ(tm.text(), c.text);
    EXPECT_EQ(tm.fontSize(), c.size);
    EXPECT_TRUE(tm.enableVertexGradient());
    EXPECT_EQ(tm.colorGradient(), eng::ColorGradient::Vertical(c.top, c.bottom));
    EXPECT_EQ(tm.outlineColor(), c.outline);
    EXPECT_EQ(n.body2d->bodyType(), c.body);
    EXPECT_EQ(n.body2d->velocity().y, c.vy);
    const float vx = c.vy == 10 ? 1.f : 0.f;  // bursts go sideways at random: next test
    if (c.vy != 15) {
      EXPECT_EQ(n.body2d->velocity().x, vx);
    }
  }
}

TEST_F(HudFloat, BurstGoesSidewaysByAWholeStepFromMinusTwoToOne) {
  FloatImg& f = Spawner();
  std::set<float> seen;
  // If the four steps are equally likely, the chance that 60 shots miss one of them is about 4 *
  // 0.75^60, roughly one in eight million.
  for (int i = 0; i < 60; ++i) {
    f.FloatNumber({0, 0, 0}, 3, 1);
    seen.insert(Fired(f).body2d->velocity().x);
  }
  EXPECT_EQ(seen, (std::set<float>{-2.f, -1.f, 0.f, 1.f}));
}

TEST_F(HudFloat, UnknownKindShowsTheNumberAndKeepsTheLook) {
  FloatImg& f = Spawner();
  f.FloatNumber({0, 0, 0}, 3, 7);  // a crit: big, dynamic
  FloatNumber& n = Fired(f);
  // Deactivating puts the number back in the pool, so the next shot reuses it with the crit's size
  // and body type still on it; kind 9 must leave both as they are.
  n.object().SetActive(false);
  f.FloatNumber({0, 0, 0}, 9, 25);
  ASSERT_EQ(&Fired(f), &n);
  EXPECT_EQ(n.textMesh->text(), "25");
  EXPECT_EQ(n.textMesh->fontSize(), 1.f);
  EXPECT_EQ(n.body2d->bodyType(), eng::BodyType::Dynamic);
  // Miss ignores the number.
  f.FloatNumber({0, 0, 0}, -1, 25);
  EXPECT_EQ(Fired(f).textMesh->text(), "MISS");
}

TEST_F(HudFloat, SettingIsReadOnceAtStart) {
  struct Case {
    int setting, later;
    bool shown;
  } cases[] = {{1, 0, true}, {0, 1, false}};
  for (const Case& c : cases) {
    // Each case restarts the runtime so that a new spawner reads the setting afresh.
    Start(0.1f);
    OptionsSL::GetOptions("FloatImg");  // writes the defaults first
    eng::Prefs::SetInt("OptionsSLFloatImg", c.setting);
    FloatImg& f = Spawner();
    eng::Prefs::SetInt("OptionsSLFloatImg", c.later);
    rt->StepFrames(1);
    f.FloatNumber({0, 0, 0}, 0, 10);
    EXPECT_EQ(f.isOn, c.shown);
    EXPECT_EQ(f.objectPooler->PooledCount(), c.shown ? 1u : 0u);
    EXPECT_EQ(static_cast<bool>(f.go), c.shown);
  }
}

TEST_F(HudFloat, HealRisesWithoutFallingAndGoesBackToThePool) {
  FloatImg& f = Spawner();
  f.FloatNumber({0, 1, 0}, 2, 25);
  FloatNumber& n = Fired(f);
  EXPECT_EQ(n.textMesh->text(), "25");
  rt->StepSeconds(0.6f);
  EXPECT_NEAR(n.transform().position().y, 1.f + 5.f * 0.6f, 0.11f);
  EXPECT_EQ(n.transform().position().x, 0.f);
  // 0.6 s have passed already, so a full lifetime more is sure to run past the end.
  rt->StepSeconds(kFloatNumberLife);
  EXPECT_FALSE(n.object().IsActiveSelf());
  f.FloatNumber({0, 0, 0}, 0, 1);
  EXPECT_EQ(&Fired(f), &n);
  // The count is 1 while the number is in the air, so it covers numbers in use and shows that no
  // second one was made.
  EXPECT_EQ(f.objectPooler->PooledCount(), 1u);
}

TEST_F(HudFloat, CritJumpsAndFalls) {
  FloatImg& f = Spawner();
  f.FloatNumber({0, 0, 0}, 3, 99);
  FloatNumber& n = Fired(f);
  rt->StepSeconds(0.5f);
  EXPECT_GT(n.transform().position().y, 4.f);
  // The launch speed is 15; losing more than 4 of it in half a second shows that gravity acts,
  // unlike on a heal, which rises steadily.
  EXPECT_LT(n.body2d->velocity().y, 15.f - 4.f);
}

// Numbers come and go in any order: whatever leaves, each number still in the air moves exactly
// once per step, so two fired together stay together and the one fired after them trails them.
TEST_F(HudFloat, EveryNumberInTheAirMovesOncePerStepWhateverLeaves) {
  Start(eng::Clock::kFixedDeltaTime);
  FloatImg& f = Spawner();
  FloatNumber* n[4];
  for (FloatNumber*& x : n) {
    f.FloatNumber({0, 0, 0}, 0, 1);
    x = &Fired(f);
  }
  rt->StepFrames(1);
  n[0]->object().SetActive(false);  // the first leaves: the last takes its place
  eng::Destroy(&n[1]->object());
  rt->StepFrames(1);
  f.FloatNumber({0, 0, 0}, 0, 1);  // back from the pool, one step behind
  FloatNumber& late = Fired(f);
  ASSERT_EQ(&late, n[0]);
  for (int step = 0; step < 5; ++step) {
    const float before = n[2]->transform().position().y;
    rt->StepFrames(1);
    SCOPED_TRACE(step);
    EXPECT_GT(n[2]->transform().position().y, before);
    // Both were fired before the same first step at the same speed, so a skipped or doubled step
    // for either one breaks the exact match.
    EXPECT_EQ(n[2]->transform().position(), n[3]->transform().position());
    EXPECT_LT(late.transform().position().y, n[2]->transform().position().y);
  }
  n[3]->object().SetActive(false);
  // Two numbers remain after this removal, and both must still be stepped.
  const eng::Vec3 lateBefore = late.transform().position(), aloneBefore = n[2]->transform().position();
  rt->StepFrames(1);
  EXPECT_GT(late.transform().position().y, lateBefore.y);
  EXPECT_GT(n[2]->transform().position().y, aloneBefore.y);
}

// The numbers fly without physics bodies; a body with no shapes beside each, started the same way
// under the same parent, must land on the same floats every step until the number goes back.
TEST_F(HudFloat, NumbersFlyExactlyAsALoneBodyWould) {
  Start(eng::Clock::kFixedDeltaTime);
  FloatImg& f = Spawner();
  struct Case {
    int type;
    eng::BodyType body;
  } cases[] = {{0, eng::BodyType::Kinematic}, {4, eng::BodyType::Dynamic}, {3, eng::BodyType::Dynamic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // 3.3 and -4.7 have no exact binary form, so the comparison below also covers rounding.
    f.FloatNumber({3.3f, -4.7f, 0.5f}, c.type, 8);
    FloatNumber& n = Fired(f);
    eng::Object* twin = eng::CreateObject("Twin");
    twin->SetParent(n.object().parent(), false);
    twin->transform().SetPosition(n.transform().position());
    auto* body = twin->Add<eng::Body>(c.body);
    body->SetFreezeRotation(true);
    // Copied from the number rather than taken from the table, because kind 3 picks its sideways
    // speed at random.
    body->SetVelocity(n.body2d->velocity());
    int steps = 0;
    for (; n.object().IsActiveSelf(); ++steps) {
      rt->StepFrames(1);
      // The step that ends the flight is not compared, since the number has gone back by then.
      if (!n.object().IsActiveSelf()) break;
      ASSERT_EQ(n.transform().position(), twin->transform().position()) << "step " << steps;
    }
    EXPECT_GE(steps, 45);  // it flew most of its second
    // Rules out a pass in which both simply stood still.
    EXPECT_NE(twin->transform().position().y, -4.7f);
    eng::Destroy(twin);
  }
}

}  // namespace
