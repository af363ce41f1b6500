#include "shell/stage/game_timer.h"

void GameTimer::Update() {
  if (timing) clearTime += eng::Time::deltaTime();
}
