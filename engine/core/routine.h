#pragma once
// Resumable routines on C++20 coroutines. Write them as member functions taking arguments by value:
//   eng::Routine Blink(int times) { for (...) { ...; co_await eng::Wait{0.1f}; } }
//   StartRoutine(Blink(3));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct RoutineEntry;

// Scaled game time; stops while the game is paused.
struct Wait {
  float seconds = 0.f;
};
// Real time, ignores the time scale.
struct WaitRealtime {
  float seconds = 0.f;
};
struct NextFrame {};
// Resumes right after the next physics step.
struct NextFixedStep {};
// Checked once a frame after the updates.
struct WaitUntil {
  std::function<bool()> pred;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle) noexcept {}
    void await_resume() noexcept {}
  };

  struct ChildAwaiter;

  struct promise_type {
    RoutineEntry* entry = nullptr;
    Handle parent;  // routine awaiting this one, if any

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await of another routine: it runs at once, and the caller goes on when it ends.
  ChildAwaiter operator co_await() &&;

 private:
  void Reset();
  Handle h_;
};

// Wait awaiters: they register the suspended routine with the scheduler.
struct WaitAwaiter {
  int kind;
  float seconds;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter operator co_await(Wait w) {
  return {1, w.seconds, {}};
}
inline WaitAwaiter operator co_await(WaitRealtime w) {
  return {2, w.seconds, {}};
}
inline WaitAwaiter operator co_await(NextFrame) {
  return {3, 0.f, {}};
}
inline WaitAwaiter operator co_await(NextFixedStep) {
  return {4, 0.f, {}};
}
inline WaitAwaiter operator co_await(WaitUntil w) {
  return {5, 0.f, std::move(w.pred)};
}

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() noexcept { return false; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

}  // namespace eng
