/*
 * Checks the HUD bars by number: a new value sets fill and text at once, while a trailing image
 * closes the gap over the following frames. The fixture supplies the player's HUD and the Fill and
 * Trail readers. Expected fractions rest on frames of 0.1 s, so ten passes make the one second a
 * catch-up takes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "tests/shell/hud_fixture.h"

namespace {

using test::HudFixture;

class HudBars : public HudFixture {
 protected:
  UISlider& Hp() { return *Player().hpSlider; }
};

TEST_F(HudBars, ValueTextAndFill) {
  Hp().UpdateValue(35, 120);
  EXPECT_NEAR(Fill(Hp()), 0.2917f, 1e-4f);
  EXPECT_EQ(Hp().hpNum->text(), "35/120");
}

TEST_F(HudBars, TrailingCatchesUpInOneSecondOfGameTime) {
  Hp().UpdateValue(35, 120);
  const float bar = Fill(Hp());
  // The first pass runs at once with the last frame's time, then one pass a frame.
  EXPECT_NEAR(Trail(Hp()), eng::Lerp(1.f, bar, 0.1f), 1e-5f);
  // With the pass made inside UpdateValue this makes five, hence the halfway point.
  rt->StepFrames(4);
  EXPECT_NEAR(Trail(Hp()), eng::Lerp(1.f, bar, 0.5f), 1e-4f);
  rt->StepFrames(4);
  EXPECT_GT(Trail(Hp()), bar);
  // Ten passes would be just enough; the eleventh absorbs rounding, and the exact comparison shows
  // that the trail stops on the bar's value.
  rt->StepFrames(2);
  EXPECT_EQ(Trail(Hp()), bar);
}

TEST_F(HudBars, TrailingStopsWhilePausedAndRestartsFromWhereItStands) {
  Hp().UpdateValue(60, 120);
  rt->StepFrames(4);
  const float mid = Trail(Hp());
  // Frames still run at time scale 0 but add no game time, so the trail has to stand still.
  eng::Time::SetTimeScale(0.f);
  rt->StepFrames(10);
  EXPECT_EQ(Trail(Hp()), mid);
  eng::Time::SetTimeScale(1.f);
  rt->StepFrames(1);

  // A heal past the trailing image: it grows from its current place to the new value.
  const float from = Trail(Hp());
  Hp().UpdateValue(90, 120);
  // The length is start minus target and turns negative for a heal: from about 0.7 to 0.75 it is
  // about -0.05.
  EXPECT_NEAR(Hp().effectLength, from - 0.75f, 1e-6f);
  EXPECT_NEAR(Trail(Hp()), eng::Lerp(from, 0.75f, 0.1f), 1e-5f);
  rt->StepSeconds(1.f);
  EXPECT_EQ(Trail(Hp()), 0.75f);
}

// One health value with the fill expected on the ordinary bar and on the body bar. For 30 of 120
// these are 0.25 and 0.75.
struct FillCase {
  int value, max;
  float bar, body;
};

TEST_F(HudBars, FillTable) {
  // A maximum of 0 shows an empty bar; the body bar shows the lost share and nothing at 0 health.
  const FillCase cases[] = {
      {35, 120, 0.29166f, 0.70833f}, {30, 120, 0.25f, 0.75f}, {0, 120, 0.f, 0.f},
      {120, 120, 1.f, 0.f},          {0, 0, 0.f, 0.f},        {5, 0, 0.f, 0.f},
  };
  UISlider& bar = Hp();
  eng::Object* bodyObj = eng::ui::CreateUIObject("BossBody", hud);
  auto* body = bodyObj->Add<UISliderBody>();
  body->fillImage = bodyObj->Add<eng::ui::Image>();
  for (const FillCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.max));
    bar.UpdateValue(c.value, c.max);
    body->UpdateValue(c.value, c.max);
    EXPECT_NEAR(Fill(bar), c.bar, 1e-4f);
    EXPECT_NEAR(Fill(*body), c.body, 1e-4f);
    rt->StepSeconds(1.1f);
    // Dividing by a maximum of 0 could give NaN, which would then stay in every later step of the
    // trail.
    EXPECT_FALSE(std::isnan(Trail(bar)));
    EXPECT_EQ(Trail(bar), Fill(bar));
  }
}

TEST_F(HudBars, BodyBarFollowsTheBossSprite) {
  eng::Object* bodyObj = eng::ui::CreateUIObject("BossBody", hud);
  eng::Object* filled = eng::ui::CreateUIObject("Filled", bodyObj);
  auto* body = bodyObj->Add<UISliderBody>();
  body->fillImage = filled->Add<eng::ui::Image>();
  auto* boss = eng::CreateObject("Boss")->Add<eng::SpriteRenderer>();
  boss->SetSprite(eng::LoadSprite("Test/BossIdle"));
  // The image has to be assigned before Bind, which takes the rect transform from the image's
  // object.
  body->Bind(boss);
  EXPECT_EQ(body->filledRectTransform.get(), filled->Get<eng::ui::RectTransform>());
  rt->StepFrames(1);
  EXPECT_EQ(body->fillImage->sprite(), boss->sprite());
  // The size is copied along with the sprite, so the overlay keeps matching when frames differ in
  // size.
  EXPECT_EQ(body->filledRectTransform->sizeDelta(), boss->sprite()->size());

  eng::SpritePtr attack = eng::LoadSprite("Test/BossAttack");
  boss->SetSprite(attack);
  rt->StepFrames(1);
  EXPECT_EQ(body->fillImage->sprite(), attack);
  // The last sprite copied is remembered, and it must move on with the change.
  EXPECT_EQ(body->preSprite, attack);
}

// The plus sign goes in front of any value but 0, so -3 reads "+-3", while 0 clears the text.
TEST_F(HudBars, SideText) {
  struct Case {
    void (UISlider::*op)(int);
    int arg;
    const char* text;
  } cases[] = {{&UISlider::SetHpNum1, 5, "+5"},
               {&UISlider::SetHpNum1, 0, ""},
               {&UISlider::SetHpNum1, -3, "+-3"},
               {&UISlider::SetLv, 1, "1"},
               {&UISlider::SetLv, 12, "12"}};
  for (const Case& c : cases) {
    (Hp().*c.op)(c.arg);
    EXPECT_EQ(Hp().hpNum1->text(), c.text);
  }
  // A bar without the text skips it.
  Player().shieldSlider->SetHpNum1(5);
  Player().shieldSlider->SetLv(2);
}

TEST_F(HudBars, GodsStrengthDrainsThenHides) {
  UISlider& mp = *Player().mpSlider;
  mp.GodsStrength(1.f);
  EXPECT_TRUE(mp.godsStrengthFill->object().IsActiveSelf());
  EXPECT_TRUE(mp.godsStrengthBg->object().IsActiveSelf());
  EXPECT_EQ(mp.godsStrengthFill->fillAmount(), 1.f);
  // Five of the ten frames in one second leave half the fill. Six more go one frame past the end,
  // when both images must be hidden.
  rt->StepFrames(5);
  EXPECT_NEAR(mp.godsStrengthFill->fillAmount(), 0.5f, 1e-4f);
  rt->StepFrames(6);
  EXPECT_FALSE(mp.godsStrengthFill->object().IsActiveSelf());
  EXPECT_FALSE(mp.godsStrengthBg->object().IsActiveSelf());
}

TEST_F(HudBars, PlayerBarsHandedOut) {
  SliderPlayer& p = Player();
  EXPECT_EQ(p.GetHpSlider(), p.hpSlider.get());
  EXPECT_EQ(p.GetMpSlider(), p.mpSlider.get());
  EXPECT_EQ(p.GetShieldSlider(), p.shieldSlider.get());
  // Checked before the getter is called, because that call is what switches the bar on.
  EXPECT_FALSE(p.expSlider->object().IsActiveSelf());
  EXPECT_EQ(p.GetExpSliderActiveTrue(), p.expSlider.get());
  EXPECT_TRUE(p.expSlider->object().IsActiveSelf());
  p.MpSliderActiveFalse();
  EXPECT_FALSE(p.mpSlider->object().IsActiveSelf());
  // A hidden bar still takes values; its trailing image simply follows at once.
  p.mpSlider->UpdateValue(20, 100);
  // No frame is stepped here, so 20 of 100 must reach the trail within the call itself.
  EXPECT_EQ(Trail(*p.mpSlider), 0.2f);
}

}  // namespace
