#pragma once
// The two touch-layout sliders, integers under "OptionsSLControlSlider0" and "...1", sharing the
// settings store's first-read flag "OptionsSLnew".
#include <string_view>

class RebindSL {
 public:
  static void SaveOptions(int controlSlider0, int controlSlider1);
  static void SaveNewOptions();
  static void SaveCurrentOptions(int controlSlider0, int controlSlider1);
  // key without the prefix: "ControlSlider0" or "ControlSlider1". The first read writes the
  // sliders' defaults and also lets the settings store write its own, so the shared flag is
  // never set while the settings' defaults are still missing.
  static int GetOptions(std::string_view key);
};
