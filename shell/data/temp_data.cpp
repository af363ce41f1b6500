/*
 * Carries the chosen stage, the state of the current play and the player's lasting progress
 * through the preferences store. InitLevel and InitLevelForThisRun both pick a stage and then
 * reset the play; the first saves the choice, the second keeps it in memory, where the getters
 * look first. CheckPoint later moves the restart position forward. The reset goes to the store in
 * both cases, so a run-only start also replaces the saved checkpoint, positions and clear time.
 */
#include "shell/data/temp_data.h"

#include <string>

#include "engine/prefs/prefs.h"

using eng::Prefs;

namespace {
// Builds one key per id: Key("slot", 3) gives "slot3".
std::string Key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

// What the command line chose for this process; the saved choices stay as the player left them.
struct RunChoice {
  int levelType = 0, stageID = 0;
};
// Empty means no override. An optional is used because 0 is itself a possible choice and could not
// mark absence.
std::optional<RunChoice> runStage;
std::optional<int> runCharacter;

// A new play starts at the stage's start.
void ResetPlay() {
  // The store keeps its values between plays, so without these writes a new stage would open at
  // the previous one's checkpoint and clear time. The camera x follows the rule of CheckPoint: 2.5
  // + 10 = 12.5.
  TempData::SetCheckPointID(-1);
  TempData::SetRespawnPoint({2.5f, 7.f});
  TempData::SetCameraPoint({12.5f, 7.f});
  TempData::SetTempClearTime(0.f);
}
}  // namespace

void TempData::InitLevel(int levelType, int stageID) {
  // Without this, an earlier run-only choice would keep hiding the values saved below from both
  // getters.
  runStage.reset();
  Prefs::SetInt("levelType", levelType);
  Prefs::SetInt("stageID", stageID);
  ResetPlay();
}
void TempData::InitLevelForThisRun(int levelType, int stageID) {
  // Type and stage are set as a pair, so the getters cannot mix one from the run with one from the
  // store.
  runStage = RunChoice{levelType, stageID};
  ResetPlay();
}
int TempData::GetLevelType() {
  return runStage ? runStage->levelType : Prefs::GetInt("levelType");
}
int TempData::GetStageID() {
  return runStage ? runStage->stageID : Prefs::GetInt("stageID");
}

void TempData::SetCheckPointID(int id) {
  Prefs::SetInt("checkPointID", id);
}
int TempData::GetCheckPointID() {
  return Prefs::GetInt("checkPointID");
}

void TempData::SetRespawnPoint(eng::Vec2 v2) {
  Prefs::SetFloat("respawnPointX", v2.x);
  Prefs::SetFloat("respawnPointY", v2.y);
}
eng::Vec2 TempData::GetRespawnPoint() {
  return {Prefs::GetFloat("respawnPointX"), Prefs::GetFloat("respawnPointY")};
}

void TempData::SetCameraPoint(eng::Vec2 v2) {
  Prefs::SetFloat("cameraPointX", v2.x);
  Prefs::SetFloat("cameraPointY", v2.y);
}
eng::Vec3 TempData::GetCameraPoint() {
  // Only x and y are stored; the depth is fixed at -10 here.
  return {Prefs::GetFloat("cameraPointX"), Prefs::GetFloat("cameraPointY"), -10.f};
}

void TempData::SetTempClearTime(float time) {
  Prefs::SetFloat("tempClearTime", time);
}
float TempData::GetTempClearTime() {
  return Prefs::GetFloat("tempClearTime");
}

// The camera starts 10 units to the right of the checkpoint.
void TempData::CheckPoint(int id, eng::Vec2 v2) {
  // The clear time is left alone, so the time played so far still counts after a checkpoint.
  SetCheckPointID(id);
  SetRespawnPoint(v2);
  SetCameraPoint({v2.x + 10.f, v2.y});
}

void TempData::SetCharacterID(int charID) {
  // The saved character takes effect only once the run-only one is gone.
  runCharacter.reset();
  Prefs::SetInt("characterID", charID);
}
int TempData::GetCharacterID() {
  return runCharacter ? *runCharacter : Prefs::GetInt("characterID");
}
void TempData::SetCharacterForThisRun(std::optional<int> charID) {
  // Passing an empty optional lifts the override and brings the saved character back.
  runCharacter = charID;
}
std::optional<int> TempData::GetCharacterForThisRun() {
  return runCharacter;
}
void TempData::SetCharFacetsID(int charID, int facetsID) {
  Prefs::SetInt(Key("charFacetsID", charID), facetsID);
}
int TempData::GetCharFacetsID(int charID) {
  return Prefs::GetInt(Key("charFacetsID", charID));
}
void TempData::SetSlotIndex(int slotID, int index) {
  Prefs::SetInt(Key("slot", slotID), index);
}
int TempData::GetSlotIndex(int slotID) {
  return Prefs::GetInt(Key("slot", slotID));
}

void TempData::SetRogueUpgradeLv(int id, int lv) {
  Prefs::SetInt(Key("rogueUpgradeLv", id), lv);
}
int TempData::GetRogueUpgradeLv(int id) {
  return Prefs::GetInt(Key("rogueUpgradeLv", id));
}
void TempData::OnGetGold(int gold) {
  // Adds to the stored total, so a negative amount spends: 100 with -30 leaves 70.
  Prefs::SetInt("rogueGold", GetRogueGold() + gold);
}
int TempData::GetRogueGold() {
  return Prefs::GetInt("rogueGold");
}
void TempData::SetRogueStage(int id) {
  Prefs::SetInt("rogueStage", id);
}
int TempData::GetRogueStage() {
  return Prefs::GetInt("rogueStage");
}
void TempData::SetVantorStage(int id) {
  Prefs::SetInt("vantorStage", id);
}
int TempData::GetVantorStage() {
  return Prefs::GetInt("vantorStage");
}
