/*
 * Drives routines, timed calls, calls by name and events through a headless runtime stepped frame
 * by frame. A component's coroutines write what they do into its log, counters and order list, and
 * the tests compare that record after an exact number of frames. A routine runs to its first wait
 * inside StartRoutine, is resumed by later frame steps, and on ending returns control to a routine
 * awaiting it. The tests also cut this path short by stopping, deactivating, destroying or
 * dropping the runtime, then check that nothing runs on.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace {

// The coroutines are members, so their frames hold a bare this pointer: none may be resumed once
// the component is gone.
class Runner : public eng::Component {
 public:
  std::vector<std::string> log;
  // -1 means not resumed yet, since frame numbers are not negative.
  int resumedFrame = -1;
  int chain = 0;

  eng::Routine WaitHalf() {
    log.push_back("first");
    co_await eng::Wait{0.5f};
    resumedFrame = static_cast<int>(eng::Time::frameCount());
    log.push_back("resumed");
  }
  // Logs before it waits, so n frames after the start the log holds n + 1 ticks. It ends only when
  // stopped from outside.
  eng::Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await eng::NextFrame{};
    }
  }
  // Starts its successor as a separate routine, not as an awaited child, while its own body is
  // still running. Successor(2) therefore raises chain to 3.
  eng::Routine Successor(int left) {
    ++chain;
    if (left > 0) StartRoutine(Successor(left - 1));
    co_return;
  }
  // The tag is taken by value so that it lives in the coroutine frame. A reference to the caller's
  // temporary would dangle after the first wait.
  eng::Routine Inner(std::string tag) {
    log.push_back(tag + ".in");
    co_await eng::NextFrame{};
    log.push_back(tag + ".out");
  }
  eng::Routine Instant() {
    ++chain;
    co_return;
  }
  // Takes two frames in all, one for each Inner; the loop between them ends within the frame that
  // finished the first.
  eng::Routine Outer() {
    co_await Inner("x");
    log.push_back("between");
    for (int i = 0; i < 100000; ++i) co_await Instant();  // finished children do not nest
    co_await Inner("y");
    log.push_back("done");
  }
  eng::Routine Fixed() {
    co_await eng::NextFixedStep{};
    log.push_back("fixed");
  }
  // The flag is read through the pointer at each check, so the caller's bool must outlive the
  // routine.
  eng::Routine Until(bool* flag) {
    co_await eng::WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
  eng::Routine Realtime() {
    co_await eng::WaitRealtime{0.3f};
    log.push_back("real");
  }

  // Ends on the given number of frames after its start, and only then records its tag; a routine
  // stopped earlier leaves no entry.
  eng::Routine Tagged(int tag, int frames) {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame{};
    order.push_back(tag);
  }
  std::vector<int> order;

  void Ping() { log.push_back("ping"); }
  void PingInt(int v) { log.push_back("ping" + std::to_string(v)); }
  // Ties the names to the methods, which is how Invoke and CallMethod find them; an unbound name
  // is refused.
  void OnCreate() override {
    BindMethod("Ping", &Runner::Ping);
    BindMethod("PingInt", &Runner::PingInt);
  }
};

class Routines : public test::Headless {
 protected:
  // A fixed 0.1 s per frame lets the tests turn seconds into frames: 0.5 s is five, 0.25 s falls
  // due on the third.
  void SetUp() override { Start(0.1f); }
  Runner* Make() { return eng::CreateObject("r")->Add<Runner>(); }
};

TEST_F(Routines, FirstPassRunsInsideStartAndWaitResumesWhenTimeIsReached) {
  Runner* r = Make();
  rt->StepFrames(1);  // frame 1, t = 0.1
  r->StartRoutine(r->WaitHalf());
  EXPECT_EQ(r->log, std::vector<std::string>{"first"});
  rt->StepFrames(4);
  // The clock already reads 0.5 here, but only 0.4 s have passed since the start, so the wait is
  // measured from there and not from time zero.
  EXPECT_EQ(r->resumedFrame, -1);
  rt->StepFrames(1);  // frame 6, t = 0.6: 0.5 s accumulated
  EXPECT_EQ(r->resumedFrame, 6);
}

TEST_F(Routines, DeactivationStopsForGoodButDisableDoesNot) {
  Runner* r = Make();
  r->StartRoutine(r->Forever());
  rt->StepFrames(2);
  r->SetEnabled(false);
  rt->StepFrames(1);
  EXPECT_EQ(r->log.size(), 4u);  // first pass + 3 frames, disabled or not
  r->SetEnabled(true);
  r->object().SetActive(false);
  rt->StepFrames(1);
  r->object().SetActive(true);
  rt->StepFrames(2);
  // Had the routine merely been paused, the two frames after reactivation would have brought the
  // count to 6.
  EXPECT_EQ(r->log.size(), 4u);
}

TEST_F(Routines, StartOnInactiveObjectWarnsAndDoesNothing) {
  Runner* r = Make();
  r->object().SetActive(false);
  eng::LogCapture cap;
  auto h = r->StartRoutine(r->Forever());
  EXPECT_FALSE(h);
  // Not even the first pass ran, though it normally happens inside StartRoutine.
  EXPECT_TRUE(r->log.empty());
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 1);
}

TEST_F(Routines, StopByHandleAndStopAll) {
  Runner* r = Make();
  auto h = r->StartRoutine(r->Forever());
  r->StartRoutine(r->Inner("k"));
  r->StopRoutine(h);
  rt->StepFrames(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"tick", "k.in", "k.out"}));
  r->StartRoutine(r->Forever());
  r->StopAllRoutines();
  rt->StepFrames(2);
  // Three old entries plus the new routine's first tick, logged before StopAllRoutines could reach
  // it.
  EXPECT_EQ(r->log.size(), 4u);
}

// Only the scheduler's waits and routines can be awaited.
template <class T>
concept Awaitable = requires(eng::Routine::promise_type& p, T t) {
  // A promise that declares await_transform has co_await operands passed through it, so an
  // argument it rejects cannot be awaited at all.
  p.await_transform(std::move(t));
};
static_assert(Awaitable<eng::Wait> && Awaitable<eng::WaitRealtime> && Awaitable<eng::NextFrame> &&
              Awaitable<eng::NextFixedStep> && Awaitable<eng::WaitUntil> && Awaitable<eng::Routine>);
// A bare number of seconds has to be wrapped in Wait. suspend_always is a valid standard awaiter,
// but it would suspend without telling the scheduler when to resume.
static_assert(!Awaitable<int> && !Awaitable<float> && !Awaitable<std::suspend_always>);

TEST_F(Routines, HandleSaysWhetherItsRoutineStillRuns) {
  Runner* r = Make();
  Runner* other = Make();
  EXPECT_FALSE(eng::RoutineHandle{}.IsRunning());
  auto forever = r->StartRoutine(r->Forever());
  auto half = r->StartRoutine(r->WaitHalf());
  auto kept = other->StartRoutine(other->Forever());
  EXPECT_TRUE(forever.IsRunning());
  EXPECT_TRUE(half.IsRunning());
  rt->StepFrames(6);
  EXPECT_FALSE(half.IsRunning());  // finished
  EXPECT_TRUE(forever.IsRunning());
  r->StopRoutine(forever);
  EXPECT_FALSE(forever.IsRunning());
  auto again = r->StartRoutine(r->Forever());
  r->object().SetActive(false);  // deactivation stops it for good
  r->object().SetActive(true);
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(kept.IsRunning());  // another component's routines are left alone
  size_t ticks = other->log.size();
  rt->StepFrames(1);
  EXPECT_EQ(other->log.size(), ticks + 1);
  rt.reset();
  EXPECT_FALSE(kept.IsRunning());  // its runtime is gone
  Start(0.1f);
  Runner* fresh = Make();
  fresh->StartRoutine(fresh->Forever());
  // The fresh routine is running now, so an id counter restarted with the runtime could make the
  // old handle match it.
  EXPECT_FALSE(kept.IsRunning());  // ids are not reused by a new runtime
}

// Thousands alive at once, more than the scheduler keeps ready: each still ends on its own frame,
// in start order, and stopping some by handle leaves their neighbours running.
TEST_F(Routines, ACrowdOfRoutinesKeepsItsHandlesAndOrder) {
  Runner* r = Make();
  constexpr int kCount = 3000;
  std::vector<eng::RoutineHandle> handles;
  // Tags 0, 1 and 2 end after one, two and three frames, and the pattern repeats; every tenth is
  // stopped before it can record anything.
  for (int i = 0; i < kCount; ++i) handles.push_back(r->StartRoutine(r->Tagged(i, 1 + i % 3)));
  for (int i = 0; i < kCount; i += 10) r->StopRoutine(handles[static_cast<size_t>(i)]);
  rt->StepFrames(1);
  std::vector<int> first;
  for (int i = 0; i < kCount; ++i)
    if (i % 3 == 0 && i % 10 != 0) first.push_back(i);
  EXPECT_EQ(r->order, first);
  EXPECT_FALSE(handles[3].IsRunning());
  EXPECT_TRUE(handles[4].IsRunning());    // one frame to go
  EXPECT_FALSE(handles[10].IsRunning());  // stopped
  rt->StepFrames(2);
  // 3000 started less 300 stopped leaves 2700, all finished by the third frame.
  EXPECT_EQ(r->order.size(), static_cast<size_t>(kCount - kCount / 10));
  for (const auto& h : handles) EXPECT_FALSE(h.IsRunning());
  // Their storage goes back to work: a second crowd runs just the same.
  r->order.clear();
  for (int i = 0; i < kCount; ++i) r->StartRoutine(r->Tagged(i, 1));
  rt->StepFrames(1);
  ASSERT_EQ(r->order.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(r->order.front(), 0);
  EXPECT_EQ(r->order.back(), kCount - 1);
}

TEST_F(Routines, SuccessorChainDoesNotGrowTheStack) {
  Runner* r = Make();
  r->StartRoutine(r->Successor(100000));
  // The whole chain has run before the outer StartRoutine returns, with no frame stepped. Running
  // each successor inside its predecessor's call would nest 100000 deep.
  EXPECT_EQ(r->chain, 100001);
  EXPECT_EQ(rt->scheduler().routineCount(), 0u);
}

TEST_F(Routines, NestedRoutinesResumeTheirCaller) {
  Runner* r = Make();
  r->StartRoutine(r->Outer());
  EXPECT_EQ(r->log, std::vector<std::string>{"x.in"});
  rt->StepFrames(1);
  EXPECT_EQ(r->chain, 100000);
  rt->StepFrames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"x.in", "x.out", "between", "y.in", "y.out", "done"}));
}

TEST_F(Routines, OtherWaitKinds) {
  Runner* r = Make();
  bool flag = false;
  r->StartRoutine(r->Fixed());
  r->StartRoutine(r->Until(&flag));
  eng::Time::SetTimeScale(0.f);
  r->StartRoutine(r->Realtime());
  rt->StepFrames(1);
  EXPECT_EQ(r->log, std::vector<std::string>{});  // no fixed step at time scale 0
  eng::Time::SetTimeScale(1.f);
  rt->StepFrames(1);
  EXPECT_EQ(r->log, std::vector<std::string>{"fixed"});
  flag = true;
  rt->StepFrames(1);
  // The 0.3 s of real time span all three frames, including the first at time scale 0, so this
  // wait ignores the scale.
  EXPECT_EQ(r->log, (std::vector<std::string>{"fixed", "until", "real"}));
}

TEST_F(Routines, DestroyedComponentsRoutineNeverRuns) {
  Runner* r = Make();
  r->StartRoutine(r->Forever());
  eng::Destroy(&r->object());
  // Taken after Destroy but before the next frame, while the component still exists. Later checks
  // go through the reference, as r may dangle by then.
  eng::Ref<Runner> ref(r);
  rt->StepFrames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt->scheduler().routineCount(), 0u);
}

TEST_F(Routines, TimedCallsAreKeyedSurviveDeactivationAndDieWithDestruction) {
  Runner* a = Make();
  Runner* b = Make();
  a->Invoke("Ping", 0.25f);
  b->Invoke("Ping", 0.25f);
  b->Invoke("PingInt", 0.f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  EXPECT_FALSE(a->IsInvoking("PingInt"));
  // Calls are keyed by component and name: this drops b's Ping but leaves a's Ping and b's PingInt
  // pending.
  b->CancelInvoke("Ping");
  a->object().SetActive(false);
  rt->StepFrames(3);
  EXPECT_EQ(a->log, std::vector<std::string>{"ping"});
  EXPECT_EQ(b->log, std::vector<std::string>{"ping0"});
  EXPECT_FALSE(a->IsInvoking("Ping"));

  a->InvokeRepeating("Ping", 0.1f, 0.1f);
  rt->StepFrames(2);
  // One earlier ping plus one per frame, although the object is still inactive.
  EXPECT_EQ(a->log.size(), 3u);
  eng::Destroy(&a->object());
  rt->StepFrames(3);  // nothing may call into the destroyed component
  EXPECT_EQ(rt->scheduler().routineCount(), 0u);
}

TEST_F(Routines, MethodsCalledByNameWithArgument) {
  Runner* r = Make();
  eng::MethodArg arg;
  arg.i = 7;
  EXPECT_TRUE(r->CallMethod("PingInt", arg));
  EXPECT_FALSE(r->CallMethod("Missing"));
  // Created after the failed CallMethod, so the count covers Invoke alone.
  eng::LogCapture cap;
  r->Invoke("Missing", 0.f);
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 1);
  EXPECT_EQ(r->log, std::vector<std::string>{"ping7"});
}

// ---- events ----

class Listener : public eng::Component {};

TEST_F(Routines, EventsRunInJoinOrderOnASnapshot) {
  eng::Event<int> ev;
  std::vector<std::string> calls;
  // Declared before the handlers because these capture them by reference and read the values
  // assigned by the later joins.
  eng::Event<int>::Token second = 0, third = 0;
  ev.Join([&](int v) {
    calls.push_back("1:" + std::to_string(v));
    ev.Leave(third);  // leaving during a raise: the running raise still calls it
    ev.Join([&](int) { calls.push_back("late"); });
  });
  second = ev.Join([&](int) {
    calls.push_back("2");
    ev.Leave(second);
  });
  third = ev.Join([&](int) { calls.push_back("3"); });
  ev.Raise(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:5", "2", "3"}));
  calls.clear();
  ev.Raise(6);
  // The handler that joined during the first raise runs now; the one added during this raise waits
  // for the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"1:6", "late"}));
}

TEST_F(Routines, EventSkipsHandlersOfDestroyedOwners) {
  eng::Event<> ev;
  Listener* l = eng::CreateObject("l")->Add<Listener>();
  int n = 0;
  ev.Join(l, [&] { ++n; });
  EXPECT_FALSE(ev.Empty());
  eng::Destroy(&l->object());
  ev.Raise();  // marked: skipped already
  rt->StepFrames(1);
  ev.Raise();
  EXPECT_EQ(n, 0);
  // The handler never left by itself; with its owner gone it no longer counts.
  EXPECT_TRUE(ev.Empty());
}

}  // namespace
