#pragma once
// Best clear time of every stage in whole seconds, kept only in the preferences store.

class StageResultSL {
 public:
  static constexpr int unclear = -1;     // a stage never cleared
  static constexpr int stageCount = 70;  // slots for stage ids 0 to 69

  // -1 for a stage never cleared. The first read writes -1 into all slots.
  static int GetStageClearTime(int stageID);
  // Stores the time as given; picking the better one is the caller's job (GetBeatTime).
  static void StageCleard(int stageId, int clearTime);
  static void SaveNewStageResults();
  static int GetUnclear();

  // The time to record after a play of clearTime seconds: the whole part of clearTime (cut toward
  // zero) when the stage was never cleared or this play beat the stored time, else the stored time.
  static int GetBeatTime(int stageID, float clearTime);
};
