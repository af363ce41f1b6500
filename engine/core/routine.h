#pragma once
// Resumable routines on C++20 coroutines. Write them as member functions taking arguments by value:
//   eng::Routine Blink(int times) { for (...) { ...; co_await eng::Wait{0.1f}; } }
//   StartRoutine(Blink(3));
#include <coroutine>
#include <cstddef>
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

template <class W>
struct WaitAwaiter;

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

    // Frames come from a store that keeps freed ones by size, so a routine started on every
    // hit costs no heap allocation once the fight is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Only the scheduler's waits and other routines can be awaited: anything else would
    // suspend without the scheduler knowing, so it does not compile.
    WaitAwaiter<Wait> await_transform(Wait w) noexcept;
    WaitAwaiter<WaitRealtime> await_transform(WaitRealtime w) noexcept;
    WaitAwaiter<NextFrame> await_transform(NextFrame w) noexcept;
    WaitAwaiter<NextFixedStep> await_transform(NextFixedStep w) noexcept;
    WaitAwaiter<WaitUntil> await_transform(WaitUntil w);
    ChildAwaiter await_transform(Routine&& child) noexcept;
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

 private:
  void Reset();
  Handle h_;
};

// Registers the suspended routine with the scheduler under the wait it was given.
template <class W>
struct WaitAwaiter {
  W wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// co_await of another routine: it runs at once, and the caller goes on when it ends.
struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() noexcept { return false; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() noexcept {}
};

inline WaitAwaiter<Wait> Routine::promise_type::await_transform(Wait w) noexcept {
  return {w};
}
inline WaitAwaiter<WaitRealtime> Routine::promise_type::await_transform(WaitRealtime w) noexcept {
  return {w};
}
inline WaitAwaiter<NextFrame> Routine::promise_type::await_transform(NextFrame w) noexcept {
  return {w};
}
inline WaitAwaiter<NextFixedStep> Routine::promise_type::await_transform(NextFixedStep w) noexcept {
  return {w};
}
inline WaitAwaiter<WaitUntil> Routine::promise_type::await_transform(WaitUntil w) {
  return {std::move(w)};
}
inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
  return ChildAwaiter{std::move(child)};
}

extern template struct WaitAwaiter<Wait>;
extern template struct WaitAwaiter<WaitRealtime>;
extern template struct WaitAwaiter<NextFrame>;
extern template struct WaitAwaiter<NextFixedStep>;
extern template struct WaitAwaiter<WaitUntil>;

}  // namespace eng
