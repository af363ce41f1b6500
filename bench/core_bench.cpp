// Frame cost of the object model: component updates and pool churn, with heap allocations counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"
#include "core/object_pooler.h"
#include "engine/core/engine.h"

namespace {

class Spinner : public eng::Component {
 public:
  void Update() override { angle += 1.f; }
  float angle = 0;
};

// Takes copies from a pool and hands them back within one frame.
class Churn : public eng::Component {
 public:
  SimpleObjectPooler* pool = nullptr;
  int perFrame = 1000;
  void Update() override {
    for (int i = 0; i < perFrame; ++i) {
      eng::Object* o = pool->GetPooledGameObject();
      o->SetActive(true);
      taken[i % 1000] = o;
    }
    // Deactivation waits for a second loop so that all perFrame copies are out at once; switching
    // each one off straight away would let a single copy serve the whole frame.
    for (int i = 0; i < perFrame; ++i) taken[i]->SetActive(false);
  }
  eng::Object* taken[1000] = {};
};

// Gives every pooled copy an OnEnable callback, so activating it in Churn includes a component
// notification.
class Dot : public eng::Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

void BM_UpdateComponents(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Runtime rt;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) eng::CreateObject("s")->Add<Spinner>();
  rt.StepFrames(2);
  long allocs = 0;
  for (auto _ : state) {
    // Differencing the running total around the step keeps setup and warm-up allocations out of
    // the sum.
    long before = g_allocs.load();
    rt.StepFrames(1);
    allocs += g_allocs.load() - before;
  }
  // The rate is n times iterations over elapsed time, then inverted to seconds per update: 5000
  // updates in a 100 microsecond frame give 5e7 per second, hence 2e-8, or 20 ns. The whole
  // frame's time is included.
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPoolChurn(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Runtime rt;
  for (int i = 0; i < 5000; ++i) eng::CreateObject("s")->Add<Spinner>();
  eng::Object* holder = eng::CreateObject("Sparks");
  // Held inactive until GameObjectToPool is set, so the pooler is not activated without a
  // template.
  holder->SetActive(false);
  auto* pool = holder->Add<SimpleObjectPooler>();
  pool->GameObjectToPool =
      eng::Template("Spark", [](eng::Object& o, const nlohmann::json&) { o.Add<Dot>(); });
  holder->SetActive(true);
  auto* churn = eng::CreateObject("churn")->Add<Churn>();
  // Must be set before the first StepFrames, as Churn::Update dereferences pool unchecked.
  churn->pool = pool;
  rt.StepFrames(3);  // warm the pool
  long allocs = 0;
  for (auto _ : state) {
    long before = g_allocs.load();
    rt.StepFrames(1);
    allocs += g_allocs.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithPoolChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
