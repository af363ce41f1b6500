// Cost of one animator step: 500 fighters looping Idle (events, sprite track) or cycling through
// exit-time self-transitions, stepped once a frame by the headless runtime; and the crowd a fight
// keeps: pop-ups waiting out a timed state, a few spinning sprites, pooled ones asleep between them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/anim_target.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"

namespace {

class Sink : public eng::Component, public eng::AnimTarget {
 public:
  Sink() {
    BindMethod("Step", &Sink::Step);
    BindMethod("Hit", &Sink::Step);
  }
  void Step(int i) { sum += i; }
  void SetSpriteFrame(std::string_view) override { ++frames; }
  void SetAnimColor(eng::Color) override {}
  long sum = 0;
  long frames = 0;
};

class Noop : public eng::StateBehaviour {};

void StepAnimators(benchmark::State& state) {
  constexpr int kCount = 500;
  eng::Log::SetQuiet(true);
  eng::StateBehaviours::Register<Noop>("TestProbe");
  eng::Runtime rt;
  std::vector<eng::Animator*> anims;
  for (int i = 0; i < kCount; ++i) {
    eng::Object* o = eng::CreateObject("Fighter");
    o->Add<Sink>();
    eng::Object* hitbox = eng::CreateObject("Hitbox");
    hitbox->SetParent(o, false);
    auto* a = o->Add<eng::Animator>("Test/Example");
    if (state.range(0) == 1) a->Play("Decide", -1, static_cast<float>(i % 10) / 10.f);
    anims.push_back(a);
  }
  rt.StepFrames(2);
  auto& system = rt.GetService<eng::AnimatorSystem>();
  for (auto _ : state) system.OnAnimate();
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["ns_per_animator_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepAnimators)->Arg(0)->Arg(1)->ArgNames({"decide"})->Unit(benchmark::kMicrosecond);

// 2,400 animators made, of which 1,800 wait out a long state with nothing to show, 200 loop a
// two-frame sprite, 200 play a sprite in a timed state, and every sixth one sleeps (a pooled hole).
void StepCrowd(benchmark::State& state) {
  constexpr int kCount = 2400;
  eng::Log::SetQuiet(true);
  eng::StateBehaviours::Register<Noop>("TestProbe");
  eng::Runtime rt;
  for (int i = 0; i < kCount; ++i) {
    eng::Object* o = eng::CreateObject("Popup");
    o->Add<Sink>();
    auto* a = o->Add<eng::Animator>("Test/Popup");
    const char* what = i % 12 == 1 ? "Spin" : i % 12 == 7 ? "Burst" : "on";
    a->Play(what, -1, static_cast<float>(i % 10) / 10000.f);
    if (i % 6 == 5) o->SetActive(false);
  }
  rt.StepFrames(2);
  auto& system = rt.GetService<eng::AnimatorSystem>();
  for (auto _ : state) system.OnAnimate();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(system.liveCount()));
}
BENCHMARK(StepCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
