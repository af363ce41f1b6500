#pragma once
// Runs routines and timed calls for the runtime's frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {

class Clock;

class Scheduler;

// The one copy of a method name kept for the whole run. Names are stored as methods are bound, so a
// timed call of a bound method ("EndTemporaryEvasion") allocates nothing, however long its name.
std::string_view InternMethodName(std::string_view name);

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
  RoutineEntry* prevOfOwner = nullptr;
  RoutineEntry* nextOfOwner = nullptr;
};

class Scheduler {
 public:
  explicit Scheduler(Clock& clock);
  ~Scheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;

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

  // Called by the awaiters, one per kind of wait.
  void Suspend(Routine::Handle h, const Wait& w);
  void Suspend(Routine::Handle h, const WaitRealtime& w);
  void Suspend(Routine::Handle h, NextFrame);
  void Suspend(Routine::Handle h, NextFixedStep);
  void Suspend(Routine::Handle h, WaitUntil&& w);
  bool StartChild(Routine::Handle parent, Routine::Handle child);

  size_t routineCount() const;

 private:
  struct InvokeEntry {
    Component* owner;
    std::string_view name;  // kept for good by InternMethodName
    double due;
    float rate;  // < 0: once
    uint64_t frame;
  };
  void Park(Routine::Handle h, RoutineEntry::Kind kind, double due, std::function<bool()> pred);
  void Drive(RoutineEntry& e, Routine::Handle h);
  RoutineEntry* FindEntry(uint64_t id) const;
  void Kill(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  bool Ready(const RoutineEntry& e) const;

  Clock& clock_;
  void AddEntryBlock();
  std::vector<std::unique_ptr<RoutineEntry[]>> blocks_;  // owns every entry
  std::vector<RoutineEntry*> entries_;
  std::vector<RoutineEntry*> spare_;
  std::vector<InvokeEntry> invokes_;
  int startDepth_ = 0;
  std::vector<RoutineEntry*> deferred_;
  bool dirty_ = false;
};

}  // namespace eng
