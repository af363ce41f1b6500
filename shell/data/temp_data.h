#pragma once
// The current play and the rogue mode's lasting progress, kept only in the preferences store.
#include <optional>

#include "engine/core/math.h"

class TempData {
 public:
  // levelType: 0 story, 1 rogue, 3 versus. The player's choice: saved, and it ends any run-only
  // stage.
  static void InitLevel(int levelType, int stageID);
  // A new play of this stage for the running process only (the command line): read before the
  // saved choice, never written to the preferences.
  static void InitLevelForThisRun(int levelType, int stageID);
  static int GetLevelType();
  static int GetStageID();

  static void SetCheckPointID(int id);
  static int GetCheckPointID();
  static void SetRespawnPoint(eng::Vec2 v2);
  static eng::Vec2 GetRespawnPoint();
  static void SetCameraPoint(eng::Vec2 v2);
  static eng::Vec3 GetCameraPoint();  // z is -10
  static void SetTempClearTime(float time);
  static float GetTempClearTime();
  static void CheckPoint(int id, eng::Vec2 v2);

  // The player's choice: saved, and it ends any run-only character.
  static void SetCharacterID(int charID);
  // The run-only character when there is one, else the saved choice.
  static int GetCharacterID();
  // A character for the running process only, as InitLevelForThisRun; nullopt clears it.
  static void SetCharacterForThisRun(std::optional<int> charID);
  static std::optional<int> GetCharacterForThisRun();
  static void SetCharFacetsID(int charID, int facetsID);
  static int GetCharFacetsID(int charID);
  static void SetSlotIndex(int slotID, int index);
  static int GetSlotIndex(int slotID);

  static void SetRogueUpgradeLv(int id, int lv);
  static int GetRogueUpgradeLv(int id);
  static void OnGetGold(int gold);  // adds to the total; purchases never lower it
  static int GetRogueGold();
  static void SetRogueStage(int id);
  static int GetRogueStage();
  static void SetVantorStage(int id);
  static int GetVantorStage();
};
