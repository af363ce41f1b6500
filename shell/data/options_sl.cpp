/*
 * Keeps the player's settings as integers in the preferences store and turns the two difficulty
 * settings into gameplay values. GetOptions is the general read: while the flag key reads 0 it
 * fills in the missing defaults and sets the flag, then it reads the requested key. The save
 * functions write to the same keys without touching the flag, so they may run before the first
 * read. The difficulty functions bypass the flag too, and the three gameplay getters build on
 * them.
 */
#include "shell/data/options_sl.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "shell/data/achievement_manager.h"

using eng::Prefs;

namespace {
constexpr const char* kNewKey = "OptionsSLnew";

std::string Key(std::string_view name) {
  return "OptionsSL" + std::string(name);
}

struct Default {
  const char* name;
  int value;
};
// The values SaveNewOptions writes.
constexpr Default kDefaults[] = {
    {"BgmVolume", 5},     {"SfxVolume", 5},   {"FloatImg", 1},
    {"LevelTimerOn", 1},  {"DialogueBox", 1}, {"TargetFrameRateOn", 0},
    {"DeveloperMode", 0}, {"PlayerDiff", 0},  {"EnemyDiff", 0},
};
}  // namespace

int OptionsSL::GetOptions(std::string_view key) {
  if (Prefs::GetInt(kNewKey) == 0) {
    // After a save reset the options screen may already have written its choices without the
    // flag: fill in only what is missing so those choices survive.
    for (const Default& d : kDefaults)
      if (!Prefs::HasKey(Key(d.name))) Prefs::SetInt(Key(d.name), d.value);
    // Set after the loop, so the defaults are in place once the flag reads 1; from then on a
    // missing key is no longer filled in.
    Prefs::SetInt(kNewKey, 1);
  }
  return Prefs::GetInt(Key(key));
}

void OptionsSL::SaveOptions(int bgmVolume, int sfxVolume, bool floatImg, bool levelTimerOn, bool dialogueBox,
                            bool _targetFrameRateOn) {
  Prefs::SetInt(Key("BgmVolume"), bgmVolume);
  Prefs::SetInt(Key("SfxVolume"), sfxVolume);
  Prefs::SetInt(Key("FloatImg"), floatImg ? 1 : 0);
  Prefs::SetInt(Key("LevelTimerOn"), levelTimerOn ? 1 : 0);
  Prefs::SetInt(Key("DialogueBox"), dialogueBox ? 1 : 0);
  Prefs::SetInt(Key("TargetFrameRateOn"), _targetFrameRateOn ? 1 : 0);
}

void OptionsSL::SaveOptions1(bool _developerMode) {
  Prefs::SetInt(Key("DeveloperMode"), _developerMode ? 1 : 0);
}

void OptionsSL::SaveCurrentOptions(int bgmVolume, int sfxVolume, bool floatImg, bool levelTimerOn,
                                   bool dialogueBox, bool _targetFrameRateOn) {
  SaveOptions(bgmVolume, sfxVolume, floatImg, levelTimerOn, dialogueBox, _targetFrameRateOn);
}

void OptionsSL::SaveCurrentOptions1(bool _developerMode) {
  SaveOptions1(_developerMode);
}

void OptionsSL::SaveNewOptions() {
  // These values repeat kDefaults and must change together with it. The flag stays as it was: if
  // it is still 0, the next GetOptions finds the default keys present and only sets the flag.
  SaveOptions(5, 5, true, true, true, false);
  SaveOptions1(false);
  SaveOptionsPlayerDiff(0);
  SaveOptionsEnemyDiff(0);
}

void OptionsSL::SaveOptionsPlayerDiff(int i) {
  Prefs::SetInt(Key("PlayerDiff"), i);
}
int OptionsSL::LoadOptionsPlayerDiff() {
  return Prefs::GetInt(Key("PlayerDiff"));
}
void OptionsSL::SaveOptionsEnemyDiff(int i) {
  Prefs::SetInt(Key("EnemyDiff"), i);
}
int OptionsSL::LoadOptionsEnemyDiff() {
  return Prefs::GetInt(Key("EnemyDiff"));
}

float OptionsSL::GetEnemyMult() {
  // Read from the store on each call, so a changed difficulty counts from the next call. A stored
  // value other than 1 or 2, such as 7, takes the default branch.
  switch (LoadOptionsEnemyDiff()) {
    case 1:
      return 2.f;
    case 2:
      return 0.5f;
    default:
      return 1.f;
  }
}

int OptionsSL::GetPlayerMpRegen100() {
  return LoadOptionsPlayerDiff() == 2 ? 100 : 0;
}

bool OptionsSL::GetPlayerMaxHp1() {
  return LoadOptionsPlayerDiff() == 1;
}

void OptionsSL::ClearAllPrefs() {
  // The first-read flag goes too, which makes the next GetOptions write the defaults again.
  Prefs::DeleteAll();
  Prefs::Save();
  // A waiting toast would announce an unlock that no longer exists.
  if (AchievementManager* m = AchievementManager::Instance()) m->ClearQueue();
}
