/*
 * Accepts a stage id when the stage table has a row for it, creating the table's loader if none
 * exists yet.
 */
#include "app/stage_check.h"

#include "shell/data/read_all_text.h"

bool StageInTable(int stage, std::string& error) {
  ReadAllText* tables = ReadAllText::Instance();
  if (!tables) tables = eng::CreateObject("ReadAllText")->Add<ReadAllText>();
  const size_t rows = tables->AllStageInfo().stageInfos.size();
  if (stage >= 0 && static_cast<size_t>(stage) < rows) return true;
  // Zero rows get their own message, since rows - 1 would wrap around.
  error = rows == 0 ? "no stage table to play from"
                    : "stage " + std::to_string(stage) + " is not in the stage table (stages 0 to " +
                          std::to_string(rows - 1) + ")";
  return false;
}
