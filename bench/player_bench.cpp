// Per-frame cost of the player character: the training character in the arena with scripted
// keys (walking both ways, jumps, swings, skills) against 20 slimes. Two probes bracket the
// player's own per-frame steps (mana and control); heap allocations are counted there and over
// the whole frame. Goal: under 20 microseconds and no allocation once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"
#include "characters/player_control.h"
#include "core/player_mp.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "shell/input/input_settings.h"
#include "shell/scenes/player_arena_scene.h"

namespace {

using eng::KeyCode;
using Clock = std::chrono::steady_clock;

constexpr int kSlimes = 20;

// Runs right before the player's steps (after the input manager) and right after them.
class Probe : public eng::Component {
 public:
  int order = 0;
  Clock::time_point* stamp = nullptr;
  long* allocs = nullptr;
  int UpdateOrder() const override { return order; }
  void Update() override {
    *stamp = Clock::now();
    *allocs = g_allocs.load(std::memory_order_relaxed);
  }
};

// One second of walking right, one of walking left, with jumps, swings and casts on a beat.
class Script : public eng::Component {
 public:
  eng::Ref<PlayerControl> player;
  int frame = 0;
  int UpdateOrder() const override { return 100; }
  void Update() override {
    const int f = frame++ % 100;
    eng::Input::Release(KeyCode::J);
    eng::Input::Release(KeyCode::I);
    eng::Input::Release(KeyCode::K);
    eng::Input::Release(f < 50 ? KeyCode::A : KeyCode::D);
    eng::Input::Press(f < 50 ? KeyCode::D : KeyCode::A);
    if (f % 25 == 0) eng::Input::Press(KeyCode::K);
    if (f % 12 == 6) eng::Input::Press(KeyCode::J);
    if (f == 80) eng::Input::Press(KeyCode::I);
    if (PlayerControl* p = player.get()) {
      p->playerMP->CurrentMP = 100;  // a cast each cycle
      p->CurrentHP = p->MaximumHP;   // the run must not end
    }
  }
};

struct Arena {
  eng::Runtime rt;
  PlayerControl* player = nullptr;
  Clock::time_point before, after;
  long allocsBefore = 0, allocsAfter = 0;

  static eng::RuntimeConfig Config() {
    eng::RuntimeConfig cfg;
    cfg.frameTime = eng::Clock::kFixedDeltaTime;
    return cfg;
  }

  Arena() : rt(Config()) {
    InputSettings::LoadBindings();
    rt.LoadSceneNow(PlayerArenaScene::kName);
    player = eng::FindFirst<PlayerControl>();
    for (int i = 1; i < kSlimes; ++i)
      PlayerArenaScene::SpawnSlime({-9.f + static_cast<float>(i), PlayerArenaScene::kFloorTop + 1.f});
    auto* a = eng::CreateObject("ProbeBefore")->Add<Probe>();
    a->order = PlayerControl::kUpdateOrder - 1;
    a->stamp = &before;
    a->allocs = &allocsBefore;
    auto* b = eng::CreateObject("ProbeAfter")->Add<Probe>();
    b->order = PlayerControl::kUpdateOrder + 1;
    b->stamp = &after;
    b->allocs = &allocsAfter;
    eng::CreateObject("Script")->Add<Script>()->player = player;
    rt.StepFrames(300);  // warm: every clip, pool and cache used once
  }
};

void BM_PlayerFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  Arena arena;
  double playerUs = 0.0;
  long playerAllocs = 0, frameAllocs = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    const long a0 = g_allocs.load(std::memory_order_relaxed);
    arena.rt.StepFrames(1);
    frameAllocs += g_allocs.load(std::memory_order_relaxed) - a0;
    playerUs += std::chrono::duration<double, std::micro>(arena.after - arena.before).count();
    playerAllocs += arena.allocsAfter - arena.allocsBefore;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["player_us"] = playerUs / n;
  state.counters["player_allocs"] = static_cast<double>(playerAllocs) / n;
  state.counters["frame_allocs"] = static_cast<double>(frameAllocs) / n;
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / n;
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
