#include "shell/input/rebind_sl.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "shell/data/options_sl.h"

using eng::Prefs;

void RebindSL::SaveOptions(int controlSlider0, int controlSlider1) {
  Prefs::SetInt("OptionsSLControlSlider0", controlSlider0);
  Prefs::SetInt("OptionsSLControlSlider1", controlSlider1);
}

void RebindSL::SaveNewOptions() {
  SaveOptions(0, 0);
}

void RebindSL::SaveCurrentOptions(int controlSlider0, int controlSlider1) {
  SaveOptions(controlSlider0, controlSlider1);
}

int RebindSL::GetOptions(std::string_view key) {
  if (Prefs::GetInt("OptionsSLnew") == 0) {
    // As with the settings: after a save reset the control page may already have saved the
    // sliders without the flag, so only missing ones get their 0.
    for (const char* k : {"OptionsSLControlSlider0", "OptionsSLControlSlider1"})
      if (!Prefs::HasKey(k)) Prefs::SetInt(k, 0);
    // Setting the shared flag alone would leave the volumes and toggles unwritten for good when
    // a stage is the first reader after a save reset; the settings store's read writes them.
    OptionsSL::GetOptions(key);
    Prefs::SetInt("OptionsSLnew", 1);
  }
  return Prefs::GetInt("OptionsSL" + std::string(key));
}
