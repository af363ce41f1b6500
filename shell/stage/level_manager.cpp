#include "shell/stage/level_manager.h"

#include "shell/stage/game_timer.h"

bool LevelManager::GameOver() {
  if (stageCleared) return true;
  stageCleared = true;
  if (GameTimer* t = eng::FindFirst<GameTimer>()) t->timing = false;
  return false;
}

bool LevelManager::StageRunning() {
  LevelManager* lm = eng::FindFirst<LevelManager>();
  return !lm || !lm->stageCleared;
}
