#include "shell/data/stage_result_sl.h"

#include <cmath>
#include <string>

#include "engine/prefs/prefs.h"

using eng::Prefs;

namespace {
constexpr const char* kNewKey = "StageResultSLnew";

std::string SlotKey(int stageID) {
  return "StageResultSLStageClearTime" + std::to_string(stageID);
}
}  // namespace

int StageResultSL::GetStageClearTime(int stageID) {
  // Only a store that never had the flag (or has it at 0) is new. A flag that cannot be read as an
  // int (the prefs log it) reads as set: clear times are never wiped over one damaged value.
  if (!Prefs::HasKey(kNewKey) || Prefs::GetInt(kNewKey, 1) == 0) {
    // Every slot: each clear-time write is preceded by a read through here, so none is lost.
    SaveNewStageResults();
    Prefs::SetInt(kNewKey, 1);
  }
  return Prefs::GetInt(SlotKey(stageID));
}

void StageResultSL::StageCleard(int stageId, int clearTime) {
  Prefs::SetInt(SlotKey(stageId), clearTime);
}

void StageResultSL::SaveNewStageResults() {
  for (int i = 0; i < stageCount; ++i) Prefs::SetInt(SlotKey(i), unclear);
}

int StageResultSL::GetUnclear() {
  return unclear;
}

int StageResultSL::GetBeatTime(int stageID, float clearTime) {
  const int old = GetStageClearTime(stageID);
  if (old != unclear && !(clearTime < static_cast<float>(old))) return old;
  if (std::isnan(clearTime)) return 0;
  constexpr float kMax = 2147483520.f;  // largest float below 2^31
  return static_cast<int>(clearTime < -kMax ? -kMax : (clearTime > kMax ? kMax : clearTime));
}
