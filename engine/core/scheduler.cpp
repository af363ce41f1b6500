#include "engine/core/scheduler.h"

#include <algorithm>
#include <array>
#include <new>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace eng {
namespace {
// Beyond this many nested first passes a new routine waits for the outer start to finish,
// so chains of routines that start their successors cannot exhaust the stack.
constexpr int kMaxNestedStarts = 32;
// Frame times are sums of float steps; allow for their rounding when a wait is due.
constexpr double kTimeEpsilon = 1e-5;
// Shared by every scheduler of the process, so a handle kept past its runtime names nothing.
uint64_t g_nextRoutineId = 1;

// Newest first: a routine is linked at the head of its owner's list.
void Link(RoutineEntry& e, RoutineEntry*& head) {
  e.nextOfOwner = head;
  if (head) head->prevOfOwner = &e;
  head = &e;
}
void Unlink(RoutineEntry& e, RoutineEntry*& head) {
  if (e.prevOfOwner)
    e.prevOfOwner->nextOfOwner = e.nextOfOwner;
  else
    head = e.nextOfOwner;
  if (e.nextOfOwner) e.nextOfOwner->prevOfOwner = e.prevOfOwner;
  e.prevOfOwner = e.nextOfOwner = nullptr;
}
}  // namespace

bool RoutineHandle::IsRunning() const {
  if (!id) return false;
  Runtime* rt = Runtime::Current();
  return rt && rt->world().scheduler().IsRunning(*this);
}

// ---- routine frames ----

namespace {
#if defined(__SANITIZE_ADDRESS__)
#define SB_RECYCLE_FRAMES 0  // the sanitizer should see every frame freed
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_RECYCLE_FRAMES 0
#endif
#endif
#ifndef SB_RECYCLE_FRAMES
#define SB_RECYCLE_FRAMES 1
#endif

// Freed frames by size class (64-byte steps up to 4 KiB), linked through their first bytes.
class FrameStore {
 public:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 64;
  // Each of the commoner sizes starts with a few frames carved from one block, so the first hit
  // that starts a routine of a size not seen before still finds one waiting.
  FrameStore() {
    if (!SB_RECYCLE_FRAMES) return;
    std::size_t total = 0;
    for (std::size_t c = 0; c < kStockedClasses; ++c) total += StockOf(c) * (c + 1) * kStep;
    auto* block = static_cast<unsigned char*>(::operator new(total));
    for (std::size_t c = 0; c < kStockedClasses; ++c)
      for (std::size_t i = 0; i < StockOf(c); ++i) {
        Give(block, (c + 1) * kStep);
        block += (c + 1) * kStep;
        ++owned_[c];
      }
  }
  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!SB_RECYCLE_FRAMES || c >= kClasses) return ::operator new(size);
    if (!free_[c]) Refill(c);
    Free* f = free_[c];
    free_[c] = f->next;
    return f;
  }
  void Give(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!SB_RECYCLE_FRAMES || c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* f = static_cast<Free*>(p);
    f->next = free_[c];
    free_[c] = f;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kStockedClasses = 32;  // up to 2 KiB
  // Set from the most frames ever alive at once: the heavy fight bench keeps 1,059 of the 128-byte
  // class going (each hit's flash and knockback), while the CI runs and the story road never need
  // more than 28 of one class. Refills cover whatever outgrows this.
  static std::size_t StockOf(std::size_t c) { return c == 1 ? 1280 : c <= 2 ? 32 : 4; }
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
  // A busier moment than any before doubles the class (at least a block's worth), so a crowd
  // that keeps growing meets fewer and fewer refills.
  void Refill(std::size_t c) {
    const std::size_t bytes = (c + 1) * kStep;
    const std::size_t count = std::max({std::size_t{1}, kRefillBytes / bytes, owned_[c]});
    auto* block = static_cast<unsigned char*>(::operator new(count* bytes));
    for (std::size_t i = 0; i < count; ++i) Give(block + i * bytes, bytes);
    owned_[c] += count;
  }
  static constexpr std::size_t kRefillBytes = 8192;
  std::array<Free*, kClasses> free_{};
  std::array<std::size_t, kClasses> owned_{};  // frames carved for each class so far
};

// Routines live on the game thread. The store outlives every static that may still free a frame at
// exit, so it is never destroyed.
FrameStore& Frames() {
  static FrameStore& store = *new FrameStore;
  return store;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return Frames().Take(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  Frames().Give(p, size);
}

void Routine::Reset() {
  if (h_) {
    h_.destroy();
    h_ = {};
  }
}

template <class W>
void WaitAwaiter<W>::await_suspend(Routine::Handle h) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return;  // a routine nobody started: it just stays suspended until destroyed
  e->scheduler->Suspend(h, std::move(wait));
}
template struct WaitAwaiter<Wait>;
template struct WaitAwaiter<WaitRealtime>;
template struct WaitAwaiter<NextFrame>;
template struct WaitAwaiter<NextFixedStep>;
template struct WaitAwaiter<WaitUntil>;

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
  RoutineEntry* e = parent.promise().entry;
  if (!e || !child.valid()) return false;
  return e->scheduler->StartChild(parent, child.handle());
}

namespace {
// Routine entries come in blocks: a fight's many short routines (hit flashes, knockbacks, bar
// trails) start without an allocation of their own, and the first block, big enough for the
// crowdedest fight, is there before any.
constexpr std::size_t kEntryBlock = 2048;
constexpr std::size_t kBlocksAhead = 4;
// Timed calls pending at once: every fighter's cooldowns, stuns and ends of dashes.
constexpr std::size_t kInvokesAhead = 512;
}  // namespace

Scheduler::Scheduler(Clock& clock) : clock_(clock) {
  blocks_.reserve(kBlocksAhead);
  entries_.reserve(kEntryBlock * kBlocksAhead);
  spare_.reserve(kEntryBlock * kBlocksAhead);
  deferred_.reserve(kMaxNestedStarts);
  invokes_.reserve(kInvokesAhead);
  AddEntryBlock();
}

void Scheduler::AddEntryBlock() {
  blocks_.push_back(std::make_unique<RoutineEntry[]>(kEntryBlock));
  RoutineEntry* block = blocks_.back().get();
  // Handed out from the front of the block first.
  for (std::size_t i = kEntryBlock; i-- > 0;) spare_.push_back(&block[i]);
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->root) {
      e->root.destroy();
      e->root = {};
    }
}

void Scheduler::Park(Routine::Handle h, RoutineEntry::Kind kind, double due, std::function<bool()> pred) {
  RoutineEntry* e = h.promise().entry;
  e->leaf = h;
  e->kind = kind;
  e->frame = kind == RoutineEntry::kFixed ? clock_.fixedStepCount() : clock_.frameCount();
  e->due = due;
  e->pred = std::move(pred);
}

void Scheduler::Suspend(Routine::Handle h, const Wait& w) {
  Park(h, RoutineEntry::kTime, clock_.timeExact() + w.seconds, {});
}
void Scheduler::Suspend(Routine::Handle h, const WaitRealtime& w) {
  Park(h, RoutineEntry::kRealtime, clock_.unscaledTimeExact() + w.seconds, {});
}
void Scheduler::Suspend(Routine::Handle h, NextFrame) {
  Park(h, RoutineEntry::kFrame, clock_.timeExact(), {});
}
void Scheduler::Suspend(Routine::Handle h, NextFixedStep) {
  Park(h, RoutineEntry::kFixed, clock_.timeExact(), {});
}
void Scheduler::Suspend(Routine::Handle h, WaitUntil&& w) {
  Park(h, RoutineEntry::kUntil, clock_.timeExact(), std::move(w.pred));
}

bool Scheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  RoutineEntry* e = parent.promise().entry;
  child.promise().entry = e;
  child.promise().parent = parent;
  e->kind = RoutineEntry::kNone;
  child.resume();
  if (e->stopRequested) return true;  // the driver kills the whole chain once we are back
  if (child.done()) return false;     // finished in its first pass: the parent goes straight on
  return true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (spare_.empty()) AddEntryBlock();
  RoutineEntry* entry = spare_.back();
  spare_.pop_back();
  *entry = RoutineEntry{};
  RoutineEntry& e = *entry;
  e.id = g_nextRoutineId++;
  e.scheduler = this;
  e.owner = &owner;
  e.root = routine.release();
  e.root.promise().entry = &e;
  e.leaf = e.root;
  entries_.push_back(entry);
  ++owner.routineCount_;
  Link(e, owner.routines_);
  RoutineHandle handle{e.id};

  if (startDepth_ >= kMaxNestedStarts) {
    e.kind = RoutineEntry::kDeferredStart;
    deferred_.push_back(&e);
    return handle;
  }
  ++startDepth_;
  Drive(e, e.root);
  if (startDepth_ == 1) {
    // Drain starts that were too deep to run in place, in order.
    for (size_t i = 0; i < deferred_.size(); ++i) {
      RoutineEntry* d = deferred_[i];
      if (d->owner && d->kind == RoutineEntry::kDeferredStart) Drive(*d, d->root);
    }
    deferred_.clear();
  }
  --startDepth_;
  return handle;
}

void Scheduler::Drive(RoutineEntry& e, Routine::Handle h) {
  e.running = true;
  e.kind = RoutineEntry::kNone;
  Routine::Handle cur = h;
  for (;;) {
    cur.resume();
    if (e.stopRequested || !e.owner) break;
    if (!cur.done()) break;  // waiting on something
    Routine::Handle up = cur.promise().parent;
    if (!up) {
      e.running = false;
      Finish(e);
      return;
    }
    cur = up;  // the parent goes on after its co_await; it frees the finished child
  }
  e.running = false;
  if (e.stopRequested) Kill(e);
}

void Scheduler::Finish(RoutineEntry& e) {
  Kill(e);
}

void Scheduler::Kill(RoutineEntry& e) {
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  if (e.owner) {
    --e.owner->routineCount_;
    Unlink(e, e.owner->routines_);
  }
  e.owner = nullptr;
  if (e.root) {
    Routine::Handle r = e.root;
    e.root = {};
    e.leaf = {};
    r.destroy();
  }
  e.pred = nullptr;
  dirty_ = true;
}

// Entries are appended with rising ids and compacted in order, so they stay sorted by id.
RoutineEntry* Scheduler::FindEntry(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const RoutineEntry* e, uint64_t v) { return e->id < v; });
  return it != entries_.end() && (*it)->id == id ? *it : nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  if (RoutineEntry* e = FindEntry(handle.id); e && e->owner) Kill(*e);
}

void Scheduler::StopAll(Component& owner) {
  // Oldest first, as they were started. A routine stopping itself stays linked until its
  // driver is back; the walk steps past it.
  RoutineEntry* e = owner.routines_;
  while (e && e->nextOfOwner) e = e->nextOfOwner;
  while (e) {
    RoutineEntry* prev = e->prevOfOwner;
    Kill(*e);
    e = prev;
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const RoutineEntry* e = handle ? FindEntry(handle.id) : nullptr;
  return e && e->owner && !e->stopRequested;
}

bool Scheduler::Ready(const RoutineEntry& e) const {
  switch (e.kind) {
    case RoutineEntry::kTime:
      return clock_.frameCount() > e.frame && clock_.timeExact() + kTimeEpsilon >= e.due;
    case RoutineEntry::kRealtime:
      return clock_.frameCount() > e.frame && clock_.unscaledTimeExact() + kTimeEpsilon >= e.due;
    case RoutineEntry::kFrame:
      return clock_.frameCount() > e.frame;
    case RoutineEntry::kUntil:
      return !e.pred || e.pred();
    default:
      return false;
  }
}

void Scheduler::RunRoutines() {
  // Entries started during this pass are appended and checked too; their waits began this
  // frame, so they are not due yet.
  for (size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (!e.owner || e.running || e.owner->IsDestroyPending()) continue;
    if (!Ready(e)) continue;
    Drive(e, e.leaf);
  }
  Compact();
}

void Scheduler::RunFixedStepRoutines() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (!e.owner || e.running || e.kind != RoutineEntry::kFixed || e.owner->IsDestroyPending()) continue;
    if (clock_.fixedStepCount() <= e.frame) continue;
    Drive(e, e.leaf);
  }
}

void Scheduler::Compact() {
  if (!dirty_ || startDepth_ > 0) return;
  for (auto& e : entries_)
    if (e->running) return;
  // Dead entries wait in spare_ for the next start, in place of a fresh allocation.
  size_t kept = 0;
  for (RoutineEntry* e : entries_) {
    if (e->owner)
      entries_[kept++] = e;
    else
      spare_.push_back(e);
  }
  entries_.resize(kept);
  dirty_ = false;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (auto& e : entries_) n += e->owner != nullptr;
  return n;
}

std::string_view InternMethodName(std::string_view name) {
  static auto& names = *new std::set<std::string, std::less<>>;
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return *it;
}

void Scheduler::AddInvoke(Component& owner, std::string_view name, float delay, float rate) {
  invokes_.push_back({&owner, InternMethodName(name), clock_.timeExact() + delay, rate, clock_.frameCount()});
  ++owner.invokeCount_;
}

void Scheduler::CancelInvoke(Component& owner, std::string_view name) {
  if (owner.invokeCount_ == 0) return;
  for (auto& in : invokes_)
    if (in.owner == &owner && (name.empty() || in.name == name)) {
      in.owner = nullptr;
      --owner.invokeCount_;
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  if (owner.invokeCount_ == 0) return false;
  for (auto& in : invokes_)
    if (in.owner == &owner && (name.empty() || in.name == name)) return true;
  return false;
}

void Scheduler::ForgetInvokes(Component& owner) {
  CancelInvoke(owner, {});
}

void Scheduler::RunInvokes() {
  bool any = false;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    InvokeEntry& in = invokes_[i];
    if (!in.owner) {
      any = true;
      continue;
    }
    if (in.owner->IsDestroyPending()) continue;
    if (clock_.frameCount() <= in.frame || clock_.timeExact() + kTimeEpsilon < in.due) continue;
    Component* owner = in.owner;
    const std::string_view name = in.name;
    if (in.rate >= 0.f) {
      in.due += in.rate;
      in.frame = clock_.frameCount();
    } else {
      in.owner = nullptr;
      --owner->invokeCount_;
      any = true;
    }
    owner->CallMethod(name);  // may add invokes: index-based loop stays valid
  }
  if (any) std::erase_if(invokes_, [](const InvokeEntry& in) { return !in.owner; });
}

}  // namespace eng
