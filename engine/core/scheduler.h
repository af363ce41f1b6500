#pragma once
// Runs routines and timed calls for the runtime's frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {

class Clock;

class Scheduler;

struct RoutineEntry {
  enum Kind { kNone, kTime, kRealtime, kFrame, kFixed, kUntil, kDeferredStart };
  uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;  // null once dead
  Routine::Handle root;
  Routine::Handle leaf;
  Kind kind = kNone;
  double due = 0;
  uint64_t frame = 0;
  std::function<bool()> pred;
  bool running = false;
  bool stopRequested = false;
};

class Scheduler {
 public:
  explicit Scheduler(Clock& clock) : clock_(clock) {}
  ~Scheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);

  void AddInvoke(Component& owner, std::string_view name, float delay, float rate);
  void CancelInvoke(Component& owner, std::string_view name);  // empty name: all of them
  bool IsInvoking(const Component& owner, std::string_view name) const;
  // Drops every timed call of a component being destroyed.
  void ForgetInvokes(Component& owner);

  // Frame phases.
  void RunInvokes();
  void RunRoutines();
  void RunFixedStepRoutines();
  void Compact();

  // Called by the awaiters.
  void Suspend(Routine::Handle h, int kind, float seconds, std::function<bool()> pred);
  bool StartChild(Routine::Handle parent, Routine::Handle child);

  size_t routineCount() const;

 private:
  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    float rate;  // < 0: once
    uint64_t frame;
  };
  void Drive(RoutineEntry& e, Routine::Handle h);
  void Kill(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  bool Ready(const RoutineEntry& e) const;

  Clock& clock_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  int startDepth_ = 0;
  std::vector<RoutineEntry*> deferred_;
  bool dirty_ = false;
};

}  // namespace eng
