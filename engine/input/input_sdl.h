#pragma once
// The window loop's door into eng::Input. Kept apart so game code never sees SDL.
#include <SDL.h>

namespace eng::Input {
// Queues what the event means for keys, gamepads and pointers; the next frame applies it.
// Opens a game controller when SDL reports it added, closes it when removed.
void HandleSdlEvent(const SDL_Event& event);
}  // namespace eng::Input
