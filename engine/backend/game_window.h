#pragma once
// The game's window: opens it, draws each frame with the SDL renderer into a letterboxed 16:9
// screen, pumps SDL events (quit, resize, focus, fullscreen keys), turns mouse and touch into UI
// pointers, hands every event to a hook, and paces frames to the target frame rate.
#include <functional>
#include <map>
#include <string>

#include "engine/core/math.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Runtime;

struct WindowOptions {
  std::string title = "Spirit Brawl";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  float aspect = 16.f / 9.f;  // the letterboxed screen; 0 uses the whole window
};

class GameWindow {
 public:
  explicit GameWindow(Runtime& runtime);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False, with the reason in error, when no window can be opened (no display).
  bool Open(const WindowOptions& options, std::string& error);
  // The same display check without a window, for before anything is loaded.
  static bool DisplayAvailable(std::string& error);
  bool isOpen() const { return window_ != nullptr; }

  // Every SDL event goes here first (the input service listens).
  using EventHook = std::function<void(const SDL_Event&)>;
  void SetEventHook(EventHook hook) { hook_ = std::move(hook); }

  // Handles the events waiting; false once the window was asked to close.
  bool PumpEvents();
  // Runs frames until quit, or until maxFrames frames when it is not negative; returns frames run.
  int Run(int maxFrames = -1);

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Window coordinates (origin top-left) to screen pixels (origin bottom-left, y up).
  Vec2 WindowToScreen(float x, float y) const;

 private:
  void Pointer(int id, int type, Vec2 screen);
  int FingerPointer(long long fingerId, bool allocate);
  Runtime& runtime_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  EventHook hook_;
  bool fullscreen_ = false;
  bool quit_ = false;
  bool sdlStarted_ = false;
  std::map<long long, int> fingers_;  // SDL finger id to pointer id (1, 2, ...)
};

}  // namespace eng
