#include "shell/stage/stats_fps.h"

#include <string>

void StatsFPS::OnCreate() {
  // From now: counting from 0 would show 1 for as many frames as the game had run seconds.
  recordTime = eng::Time::time();
  endTime = recordTime + refreshTime;
}

void StatsFPS::Update() {
  recordTime = eng::Time::time();
  counter += 1.f;
  if (recordTime >= endTime) {
    endTime += refreshTime;
    if (eng::ui::Text* t = text.get()) t->SetText(eng::FormatFloat(counter));
    counter = 0.f;
  }
}
