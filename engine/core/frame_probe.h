#pragma once
// Optional time accounting of a frame's work, for benchmarks that want to know where a frame goes.
// Off unless a probe is installed; then every hook pays one pointer test and nothing more.
#include <chrono>

namespace eng {

class Component;

class FrameProbe {
 public:
  enum class Stage { PhysicsStep, Triggers, TriggerCallbacks, Timers, Animate, Render };

  virtual ~FrameProbe() = default;
  // One FixedUpdate, Update or LateUpdate call of c took this long.
  virtual void OnComponent(const Component& c, double seconds) = 0;
  // One pass of an engine stage took this long.
  virtual void OnStage(Stage stage, double seconds) = 0;

  static FrameProbe* current() { return current_; }
  static void Install(FrameProbe* probe) { current_ = probe; }

  // Times one stage while alive, when a probe is installed.
  class Scope {
   public:
    explicit Scope(Stage stage) : probe_(current_), stage_(stage) {
      if (probe_) start_ = Clock::now();
    }
    ~Scope() {
      if (probe_) probe_->OnStage(stage_, std::chrono::duration<double>(Clock::now() - start_).count());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    using Clock = std::chrono::steady_clock;
    FrameProbe* probe_;
    Stage stage_;
    Clock::time_point start_{};
  };

 private:
  static inline FrameProbe* current_ = nullptr;
};

}  // namespace eng
