// Whole frames with drawing on the software back end: time and heap allocations per frame.
// The brawl arena is steady once warm (goal: 0 allocations per frame); the combat demo itself
// fights, so its hits, numbers and flights allocate now and then: steady_share is the part of
// its frames that allocated nothing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "shell/scenes/combat_demo_scene.h"
#include "tests/support/alloc_count.h"
#include "tests/support/arena.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Counts {
  long frames = 0, allocations = 0, quiet = 0;
  void Report(benchmark::State& state, double ms) const {
    auto n = static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["steady_share"] = static_cast<double>(quiet) / n;
    state.counters["ms_per_frame"] = ms / n;
  }
};

void Measure(benchmark::State& state, eng::Runtime& rt) {
  Counts c;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    long n;
    {
      test::AllocCounter counter;
      rt.StepFrames(1);
      n = counter.count();
    }
    ++c.frames;
    c.allocations += n;
    if (n == 0) ++c.quiet;
  }
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  c.Report(state, spent.count());
}

// range(0): 1 draws with the software renderer, 0 is headless.
void BM_BrawlFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Runtime rt{eng::RuntimeConfig{}};
  if (state.range(0)) rt.GetService<eng::RenderSystem>().UseSoftwareRenderer(kWidth, kHeight);
  test::arena::Build();
  rt.StepFrames(static_cast<int>(test::arena::kCycleSeconds * 60.f) + 30);
  Measure(state, rt);
}
BENCHMARK(BM_BrawlFrame)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CombatDemoFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Runtime rt{eng::RuntimeConfig{}};
  if (state.range(0)) rt.GetService<eng::RenderSystem>().UseSoftwareRenderer(kWidth, kHeight);
  CombatDemoScene::Register();
  rt.LoadSceneNow(CombatDemoScene::kName);
  rt.StepFrames(600);  // a round or two: pools and text images fill
  Measure(state, rt);
}
BENCHMARK(BM_CombatDemoFrame)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
