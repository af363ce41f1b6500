#pragma once
// Settings: integers under "OptionsSL" + name. The first read writes the defaults and sets
// "OptionsSLnew"; on/off settings are 1 or 0 and count as on when they read 1.
#include <string_view>

class OptionsSL {
 public:
  // key with the prefix left off; the keys are "BgmVolume", "SfxVolume", "FloatImg",
  // "LevelTimerOn", "DialogueBox", "TargetFrameRateOn", "DeveloperMode", "ControlSlider0" and
  // "ControlSlider1".
  static int GetOptions(std::string_view key);

  static void SaveOptions(int bgmVolume, int sfxVolume, bool floatImg, bool levelTimerOn, bool dialogueBox,
                          bool _targetFrameRateOn);
  static void SaveOptions1(bool _developerMode);
  static void SaveCurrentOptions(int bgmVolume, int sfxVolume, bool floatImg, bool levelTimerOn,
                                 bool dialogueBox, bool _targetFrameRateOn);
  static void SaveCurrentOptions1(bool _developerMode);
  // Every setting back to its default.
  static void SaveNewOptions();

  // The difficulty keys are written and read directly, with no first-read step.
  static void SaveOptionsPlayerDiff(int i);
  static int LoadOptionsPlayerDiff();
  static void SaveOptionsEnemyDiff(int i);
  static int LoadOptionsEnemyDiff();

  // Enemy health and attack factor: 2.0 for difficulty 1, 0.5 for 2, else 1.0.
  static float GetEnemyMult();
  // Extra mana regeneration: 100 for player difficulty 2, else 0.
  static int GetPlayerMpRegen100();
  // Player difficulty 1: the character's maximum HP becomes 1.
  static bool GetPlayerMaxHp1();

  // Save reset: deletes every key of the store (settings, bindings, progress, clear times,
  // collection), writes the store out at once and drops toasts still waiting to be shown.
  static void ClearAllPrefs();
};
