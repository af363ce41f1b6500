// Cost of one animator step: 500 fighters looping Idle (events, sprite track) or cycling through
// exit-time self-transitions, stepped once a frame by the headless runtime.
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

}  // namespace

BENCHMARK_MAIN();
