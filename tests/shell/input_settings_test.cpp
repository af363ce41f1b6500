/*
 * Checks how key and axis bindings and the touch sliders are kept in Prefs. InputSettings holds
 * the bindings in memory: LoadBindings fills them from the store, and SetBinding changes one,
 * resets other holders of the same binding and writes the result back. The slider tests work on
 * RebindSL, which shares its store and first-run flag with OptionsSL, so the order of saving,
 * resetting and first reading matters there.
 */
#include "shell/input/input_settings.h"

#include <gtest/gtest.h>

#include "shell/data/options_sl.h"
#include "shell/input/rebind_sl.h"
#include "tests/support/headless.h"

namespace {

using A = InputSettings::InputAction;
using eng::Prefs;

class Bindings : public test::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    InputSettings::LoadBindings();  // the map lives for the process; each test starts from its own store
  }
};

TEST_F(Bindings, FreshStoreGivesDefaultsAndFirstSaveWritesAllEightKeys) {
  const std::pair<A, const char*> expected[] = {
      {A::Left, "Key:A"},   {A::Right, "Key:D"}, {A::Up, "Key:W"},       {A::Down, "Key:S"},
      {A::Attack, "Key:J"}, {A::Jump, "Key:K"},  {A::Ultimate, "Key:I"}, {A::Unused, "Key:None"},
  };
  for (auto [a, b] : expected) EXPECT_EQ(InputSettings::GetBinding(a), b);
  // A value cast from 9 falls back to the unbound key.
  EXPECT_EQ(InputSettings::GetDefaultBinding(static_cast<A>(9)), "Key:None");
  // Loading fills memory only; the defaults reach the store with the first save.
  EXPECT_FALSE(Prefs::HasKey("InputBinding_Left"));
  InputSettings::SaveBindings();
  for (auto [a, b] : expected)
    EXPECT_EQ(Prefs::GetString("InputBinding_" + std::string(InputSettings::ActionName(a))), b);
  EXPECT_EQ(Prefs::GetString("InputBinding_Unused"), "Key:None");
}

TEST_F(Bindings, StoredBindingsAreReadBackIncludingAxisDirections) {
  InputSettings::SetBinding(A::Jump, "Key:L");
  // Written after SetBinding, because that call stores the other actions too and would overwrite
  // this entry with Key:A.
  Prefs::SetString("InputBinding_Left", "Axis:Horizontal:-1");
  InputSettings::LoadBindings();  // as at the next start of the game
  EXPECT_EQ(InputSettings::GetBinding(A::Jump), "Key:L");
  EXPECT_EQ(InputSettings::GetBinding(A::Left), "Axis:Horizontal:-1");
  EXPECT_EQ(InputSettings::GetBinding(A::Right), "Key:D");
}

TEST_F(Bindings, RebindingResetsOtherHoldersToTheirDefaults) {
  int completed = 0;
  auto token = InputSettings::OnRebindCompleted.Join([&] { ++completed; });
  InputSettings::SetBinding(A::Jump, "Key:J");  // Attack's default is J itself
  // The reset gives Attack its J again, so both actions end up sharing the key.
  EXPECT_EQ(InputSettings::GetBinding(A::Attack), "Key:J");
  EXPECT_EQ(InputSettings::GetBinding(A::Jump), "Key:J");
  InputSettings::SetBinding(A::Ultimate, "Key:L");
  InputSettings::SetBinding(A::Jump, "Key:L");
  // Here the default differs from the contested key, so Ultimate goes from L back to I, and the
  // store follows.
  EXPECT_EQ(InputSettings::GetBinding(A::Ultimate), "Key:I");
  EXPECT_EQ(InputSettings::GetBinding(A::Jump), "Key:L");
  EXPECT_EQ(Prefs::GetString("InputBinding_Ultimate"), "Key:I");
  InputSettings::SetBinding(A::Jump, "Key:P");
  EXPECT_EQ(InputSettings::GetBinding(A::Attack), "Key:J");
  EXPECT_EQ(InputSettings::GetBinding(A::Ultimate), "Key:I");
  // One for each SetBinding call; resetting another holder does not raise the event again.
  EXPECT_EQ(completed, 4);
  // The handler refers to a local counter, so it has to leave the static event before the test
  // ends.
  InputSettings::OnRebindCompleted.Leave(token);
}

TEST_F(Bindings, SaveResetAlsoDropsTheBindingsInMemory) {
  InputSettings::SetBinding(A::Jump, "Key:L");
  InputSettings::SetBinding(A::Left, "Axis:Horizontal:-1");
  OptionsSL::ClearAllPrefs();
  EXPECT_EQ(InputSettings::GetBinding(A::Left), "Key:A");
  EXPECT_EQ(InputSettings::GetBinding(A::Jump), "Key:K");
  // A save after the reset must not bring the old bindings back either.
  InputSettings::SetBinding(A::Attack, "Key:U");
  // Setting Attack writes the other actions as well, so a stale L left in memory would show up
  // here.
  EXPECT_EQ(Prefs::GetString("InputBinding_Jump"), "Key:K");
  EXPECT_EQ(Prefs::GetString("InputBinding_Left"), "Key:A");
}

TEST_F(Bindings, DisplayTextsAndValidity) {
  // Direction 7 reads the same as -1, while a missing, non-numeric or extra part returns the
  // binding unchanged. A key name is shown as it stands, even one like Bogus.
  const std::pair<const char*, const char*> cases[] = {
      {"Key:J", "J"},
      {"Key:None", "未绑定"},
      {"Key:Bogus", "Bogus"},
      {"Axis:Horizontal:1", "左摇杆/十字键 右"},
      {"Axis:Horizontal:-1", "左摇杆/十字键 左"},
      {"Axis:Vertical:1", "左摇杆/十字键 上"},
      {"Axis:Vertical:-1", "左摇杆/十字键 下"},
      {"Axis:Vertical:7", "左摇杆/十字键 下"},
      {"Axis:Vertical", "Axis:Vertical"},
      {"Axis:Vertical:x", "Axis:Vertical:x"},
      {"Axis:Vertical:1:2", "Axis:Vertical:1:2"},
      {"Gamepad", "Gamepad"},
  };
  for (auto [b, text] : cases) EXPECT_EQ(InputSettings::BindingToDisplayString(b), text) << b;
  EXPECT_FALSE(InputSettings::IsValidBinding("Key:None"));
  EXPECT_FALSE(InputSettings::IsValidBinding("Key:Mouse0"));
  EXPECT_TRUE(InputSettings::IsValidBinding("Key:J"));
  EXPECT_TRUE(InputSettings::IsValidBinding("Axis:Horizontal:1"));
}

using LayoutStore = test::Headless;

TEST_F(LayoutStore, FirstSliderReadAlsoWritesTheSettingsDefaults) {
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider1"), 0);
  EXPECT_EQ(Prefs::GetInt("OptionsSLnew"), 1);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("OptionsSLControlSlider0", -1), 0);
  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 5);
  EXPECT_EQ(Prefs::GetInt("OptionsSLFloatImg", -1), 1);

  RebindSL::SaveOptions(2, 1);
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider0"), 2);
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider1"), 1);
}

// After a save reset the control page saves the sliders before anything reads the settings.
TEST_F(LayoutStore, SlidersSavedAfterAResetSurviveTheFirstRead) {
  OptionsSL::GetOptions("BgmVolume");
  OptionsSL::ClearAllPrefs();
  // The defaults must be back by the end, volume 5 among them, yet they must not replace the 3 and
  // 2 saved here.
  RebindSL::SaveOptions(3, 2);
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider0"), 3);
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider1"), 2);
  EXPECT_EQ(Prefs::GetInt("OptionsSLnew"), 1);
  EXPECT_EQ(Prefs::GetInt("OptionsSLBgmVolume", -1), 5);
}

TEST_F(LayoutStore, FlagAlreadySetAndSlidersAbsentReadsZero) {
  Prefs::SetInt("OptionsSLnew", 1);
  // With the flag already set no defaults are written, so the absent slider reads as 0 and its key
  // stays absent.
  EXPECT_EQ(RebindSL::GetOptions("ControlSlider0"), 0);
  EXPECT_FALSE(Prefs::HasKey("OptionsSLControlSlider0"));
}

}  // namespace
