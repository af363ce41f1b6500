/*
 * Opens an SDL window and renderer, gives the render system a target that draws through them, then
 * turns SDL events into input and runs frames at the target rate. Open has to succeed before Run,
 * because mapping pointer positions needs both window_ and renderer_. Each pass of Run drains the
 * event queue, steps the runtime by one frame and sleeps until the next one is due. Mouse and
 * finger positions are scaled to renderer output pixels, then mapped by the render system to
 * screen coordinates before they reach Input.
 */
#include "engine/backend/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/backend/sdl_renderer_target.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_sdl.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace eng {

GameWindow::GameWindow(Runtime& runtime) : runtime_(runtime) {}

GameWindow::~GameWindow() {
  // The target installed by Open draws through the raw renderer_, so rendering is switched off
  // before SDL destroys it. The renderer then goes before the window it belongs to.
  if (auto* rs = runtime_.FindService<RenderSystem>(); rs && renderer_) rs->DisableRendering();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::Open(const WindowOptions& opt, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("No display available (") + SDL_GetError() +
            "). Run with --headless to play without a window.";
    return false;
  }
  // Set as soon as SDL is up, so the destructor balances the init even when a later step of Open
  // fails.
  sdlStarted_ = true;
  // SDL falls back to an invisible driver when there is no display; only accept one when asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && *asked)) {
    error = std::string("No display available (only the '") + driver +
            "' video driver started). Run with --headless to play without a window.";
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width,
                             opt.height, flags);
  if (!window_) {
    error = std::string("The window could not be opened (") + SDL_GetError() +
            "). Run with --headless to play without a window.";
    return false;
  }
  fullscreen_ = opt.fullscreen;
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Without a GPU renderer the game still runs, drawn by SDL's software renderer.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("No renderer for the window (") + SDL_GetError() + ").";
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info(std::string("Window renderer: ") + info.name);
  auto& rs = runtime_.GetService<RenderSystem>();
  // The target only borrows renderer_; this class destroys it.
  rs.UseTarget(std::make_unique<SdlRendererTarget>(renderer_));
  rs.SetLetterboxAspect(opt.aspect);
  return true;
}

void GameWindow::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Window units and output pixels differ on high-DPI displays. With a 1280 wide window and a 2560
// pixel output, x = 640 becomes 640 * 2560 / 1280 = 1280 before the letterbox mapping. The sizes
// start at 1 and are held to at least 1 as divisors, so a failed query or a zero size cannot
// divide by zero.
Vec2 GameWindow::WindowToScreen(float x, float y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  Vec2 target(x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
              y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1)));
  return runtime_.GetService<RenderSystem>().TargetToScreen(target);
}

void GameWindow::Pointer(int id, int type, Vec2 screen) {
  // Pointers go through the input service so that game code and the UI see the same ones.
  switch (static_cast<PointerEvent::Type>(type)) {
    case PointerEvent::Type::Down:
      Input::PointerDown(id, screen);
      break;
    case PointerEvent::Type::Move:
      Input::PointerMove(id, screen);
      break;
    case PointerEvent::Type::Up:
      Input::PointerUp(id, screen);
      break;
  }
}

// Returns the pointer id of a finger, or -1 for an unknown finger when allocate is false, so a
// move or lift without a recorded touch-down is dropped. Ids are reused: with fingers on 1 and 2,
// lifting the first frees 1 and the next finger down gets 1 again.
int GameWindow::FingerPointer(long long fingerId, bool allocate) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The smallest free pointer id from 1: the mouse keeps 0.
  std::set<int> used;
  for (const auto& [f, p] : fingers_) used.insert(p);
  int id = 1;
  while (used.count(id)) ++id;
  fingers_[fingerId] = id;
  return id;
}

bool GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (hook_) hook_(e);
    // Keys, gamepads and focus go to input as they are; mouse and fingers are mapped to the
    // letterboxed screen below first.
    bool pointer = e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP ||
                   e.type == SDL_FINGERMOTION ||
                   ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                    e.button.button == SDL_BUTTON_LEFT);
    // Buttons other than the left one are not pointers and still reach the input service here.
    if (!pointer) Input::HandleSdlEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        // The flag is never cleared. The rest of the queue is still handled, and this and each
        // later call return false.
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime_.FlushPrefs();
        break;
      // On a phone the system may end the process in the background without another event, so
      // preferences are written now.
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        runtime_.FlushPrefs();
        break;
      case SDL_KEYDOWN:
        // Key repeats are ignored, or holding the key would flip the mode over and over.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                              (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          ToggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a made-up mouse event marked SDL_TOUCH_MOUSEID. Skipping
        // those keeps one tap from arriving both as pointer 0 and as a finger.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Pointer(0,
                  static_cast<int>(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                                 : PointerEvent::Type::Up),
                  WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Pointer(0, static_cast<int>(PointerEvent::Type::Move),
                  WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The reverse case: a touch SDL made from the mouse, which already arrives as pointer 0.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int id = FingerPointer(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        // Finger positions are fractions of the window from 0 to 1, so they scale straight to
        // output pixels: 0.5 on a 2560 pixel output is 1280. WindowToScreen expects window units
        // and does not fit here.
        Vec2 screen = runtime_.GetService<RenderSystem>().TargetToScreen(
            {e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)});
        auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                             : PointerEvent::Type::Move;
        Pointer(id, static_cast<int>(type), screen);
        // Erased only after the Up was delivered under the same id; from here the id is free for
        // another finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
      }
      default:
        break;
    }
  }
  return !quit_;
}

int GameWindow::Run(int maxFrames) {
  const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 due = last;  // when the next frame should start
  int frames = 0;
  bool first = true;
  while (maxFrames < 0 || frames < maxFrames) {
    Uint64 start = SDL_GetPerformanceCounter();
    if (!PumpEvents() || runtime_.quitRequested()) break;
    int fps = runtime_.clock().targetFrameRate();
    if (fps <= 0) fps = 60;
    // The first frame has no earlier one to measure from, so it counts as one full period.
    double dt = first ? 1.0 / fps : static_cast<double>(start - last) / freq;
    first = false;
    last = start;
    runtime_.Frame(static_cast<float>(std::clamp(dt, 0.0, 0.1)));  // a long stall is not caught up
    ++frames;
    // Sleep, never spin, until the next frame is due (on a phone a spin is battery). The schedule
    // moves on by whole periods, so the part of a millisecond a sleep cannot hit is made up by the
    // next frame; a frame late by more than a period starts the schedule afresh.
    const auto period = static_cast<Uint64>(freq / fps);
    // At 60 fps a period is about 16.67 ms. If the work ends after 10 ms, 6.67 ms remain and the
    // sleep is cut to 6 ms, so the next frame starts about 0.67 ms early; with the same work it
    // then has 7.33 ms left and sleeps 7.
    due += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now > due + period) {
      due = now;
    } else if (now < due) {
      auto ms = static_cast<Uint32>(static_cast<double>(due - now) * 1000.0 / freq);
      if (ms > 0) SDL_Delay(ms);
    }
  }
  runtime_.FlushPrefs();
  return frames;
}

}  // namespace eng
