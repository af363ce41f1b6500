/*
 * Checks the player's cooldown slots, from being handed out by SliderPlayer to running down and
 * becoming ready again. GetPlayercdSetIcon gives out the next slot; on that slot GetSpellEnable
 * answers whether the spell may be used and, on a yes, starts the cooldown. The tests then step
 * the clock and watch the ready flag and the overlay.
 */
#include <gtest/gtest.h>

#include "tests/shell/hud_fixture.h"

namespace {

using test::HudFixture;

class HudCooldown : public HudFixture {
 protected:
  // Takes a new slot on each call and dereferences the result, so it needs a slot to be left.
  PlayerCD& Slot(int icon, float cd) { return *Player().GetPlayercdSetIcon(icon, cd); }
};

TEST_F(HudCooldown, SlotsHandedOutInOrderUntilTheHudRunsOut) {
  SliderPlayer& p = Player();
  ASSERT_EQ(static_cast<int>(p.playerCd.size()), kPlayerCdSlots);
  for (int i = 0; i < kPlayerCdSlots; ++i) {
    EXPECT_FALSE(p.playerCd[static_cast<size_t>(i)]->object().IsActiveSelf());
    PlayerCD* slot = p.GetPlayercdSetIcon(i + 1, 2.f + static_cast<float>(i));
    ASSERT_EQ(slot, p.playerCd[static_cast<size_t>(i)].get());
    EXPECT_EQ(p.curPlayerCd.get(), slot);
    EXPECT_EQ(p.curplayerCd, i + 1);
    EXPECT_TRUE(slot->object().IsActiveSelf());
    EXPECT_EQ(slot->cooldown, 2.f + static_cast<float>(i));
    EXPECT_EQ(slot->icon->sprite(), p.playerCdIcon[static_cast<size_t>(i + 1)]);
  }
  eng::LogCapture log;
  // With no slot left the call returns null and warns, and both the count and the current slot
  // stay on the last one.
  EXPECT_EQ(p.GetPlayercdSetIcon(3, 5.f), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_EQ(p.curplayerCd, kPlayerCdSlots);
  EXPECT_EQ(p.curPlayerCd.get(), p.playerCd.back().get());
}

TEST_F(HudCooldown, IconOutsideTheListStillGivesASlot) {
  eng::LogCapture log;
  PlayerCD* slot = Player().GetPlayercdSetIcon(kPlayerCdIcons, 3.f);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->cooldown, 3.f);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(HudCooldown, ReadyThenCoolingForTheCooldownWithADrainingOverlay) {
  PlayerCD& cd = Slot(5, 2.f);
  EXPECT_TRUE(cd.GetSpellEnable());
  EXPECT_FALSE(cd.GetSpellEnable());
  EXPECT_EQ(cd.fill->fillAmount(), 1.f);
  rt->StepSeconds(1.f);
  EXPECT_FALSE(cd.spellEnable);
  EXPECT_NEAR(cd.fill->fillAmount(), 0.5f, 1e-4f);
  rt->StepSeconds(0.9f);
  // At 1.9 s of 2 the answer is no, and asking must not restart the cooldown, or the next frame
  // would not make it ready.
  EXPECT_FALSE(cd.GetSpellEnable());
  rt->StepFrames(1);
  EXPECT_TRUE(cd.spellEnable);
  // Paused time does not cool.
  EXPECT_TRUE(cd.GetSpellEnable());
  eng::Time::SetTimeScale(0.f);
  rt->StepSeconds(5.f);
  EXPECT_FALSE(cd.spellEnable);
  eng::Time::SetTimeScale(1.f);
}

TEST_F(HudCooldown, ReductionsCompoundAndSpareTheRunningCooldown) {
  PlayerCD& cd = Slot(5, 5.f);
  cd.ReductionCD(92);
  cd.ReductionCD(92);
  // Each call keeps 92 percent of the current value: 5 * 0.92 * 0.92 = 4.232.
  EXPECT_NEAR(cd.cooldown, 4.232f, 1e-5f);
  EXPECT_EQ(cd.wfs.seconds, cd.cooldown);

  ASSERT_TRUE(cd.GetSpellEnable());
  cd.ReductionCD(50);  // 2.116 s from the next use on
  // The running cooldown still lasts 4.232 s, so 4.1 s is too short and 4.3 s is enough.
  rt->StepSeconds(4.1f);
  EXPECT_FALSE(cd.spellEnable);
  rt->StepSeconds(0.2f);
  ASSERT_TRUE(cd.GetSpellEnable());
  rt->StepSeconds(2.2f);
  EXPECT_TRUE(cd.spellEnable);
}

TEST_F(HudCooldown, InitWithMinusOneKeepsTheCooldown) {
  PlayerCD& cd = Slot(5, 4.f);
  eng::SpritePtr icon = eng::LoadSprite("UI/PlayerCdIcon/9");
  cd.Init(-1.f, icon);
  EXPECT_EQ(cd.cooldown, 4.f);
  EXPECT_EQ(cd.wfs.seconds, 4.f);
  EXPECT_EQ(cd.icon->sprite(), icon);
}

TEST_F(HudCooldown, SlotWithoutCooldownIsReadyNextFrameAndLeavesItsOverlayAlone) {
  PlayerCD& cd = Slot(18, -1.f);
  cd.SetFillAmount(0.3f);
  // The overlay shows the part still to go: 1 - 0.3 = 0.7.
  EXPECT_NEAR(cd.fill->fillAmount(), 0.7f, 1e-6f);
  EXPECT_TRUE(cd.GetSpellEnable());
  EXPECT_FALSE(cd.GetSpellEnable());
  EXPECT_NEAR(cd.fill->fillAmount(), 0.7f, 1e-6f);
  rt->StepFrames(1);
  EXPECT_TRUE(cd.GetSpellEnable());
}

}  // namespace
