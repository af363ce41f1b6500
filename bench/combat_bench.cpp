// Frame cost of a crowded fight: 40 fighters on dynamic bodies spread over an arena and 40 area
// damagers scanning every frame, each box overlapping three fighters. Four damagers are switched
// off and on every frame (each one every tenth frame), so hits keep landing as in a real brawl.
// The fighters keep walking to and fro, so their bodies stay awake and the step does real work.
// Goal: under 0.3 ms per frame, physics step included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "core/core_content.h"
#include "core/damager.h"
#include "core/modifiers_events.h"
#include "core/unit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "shell/audio/sound_manager.h"

namespace {

constexpr int kFighters = 40;
constexpr int kDamagers = 40;
constexpr int kSwitchedPerFrame = 4;
constexpr float kSpacing = 2.5f;

class BenchFighter : public Unit {
 public:
  int hurts = 0;
  void Upgrade() override {
    MaximumHP = 1 << 30;  // nobody dies during the run
    HideFloatNumber();
  }
  void BeHurt(float, HurtDur) override { ++hurts; }
};

struct Arena {
  eng::Runtime rt;
  std::vector<BenchFighter*> fighters;
  std::vector<eng::Body*> bodies;
  std::vector<Damager*> damagers;
  int frame = 0;

  static eng::RuntimeConfig Config() {
    eng::RuntimeConfig cfg;
    cfg.frameTime = eng::Clock::kFixedDeltaTime;  // one physics step in every frame
    return cfg;
  }

  Arena() : rt(Config()) {
    RegisterCoreContent();
    eng::Object* ground = eng::CreateObject("Ground");
    ground->SetLayer(eng::Layers::NameToLayer("Platforms"));
    ground->transform().SetPosition(eng::Vec3(kSpacing * kFighters * 0.5f, -0.5f, 0.f));
    ground->Add<eng::BoxCollider>(eng::Vec2(kSpacing * kFighters + 20.f, 1.f));

    eng::Object* sm = eng::CreateObject("SoundManager");
    auto* sound = sm->Add<SoundManager>();
    sound->AudioSourceSE = sm->Add<eng::AudioSource>();

    const int side = eng::Layers::NameToLayer("Player2");
    for (int i = 0; i < kFighters; ++i) {
      eng::Object* o = eng::CreateObject("Fighter");
      o->SetActive(false);
      o->SetLayer(side);
      o->transform().SetPosition(eng::Vec3(kSpacing * static_cast<float>(i), 1.f, 0.f));
      o->Add<eng::SpriteRenderer>();
      o->Add<eng::BoxCollider>(eng::Vec2(1, 2));
      auto* body = o->Add<eng::Body>(eng::BodyType::Dynamic);
      body->SetFreezeRotation(true);
      bodies.push_back(body);
      fighters.push_back(o->Add<BenchFighter>());
      o->SetActive(true);
    }
    const uint32_t mask = eng::Layers::GetMask({"Player2", "Platforms"});
    for (int i = 0; i < kDamagers; ++i) {
      eng::Object* o = eng::CreateObject("Hitbox");
      o->SetActive(false);
      o->transform().SetPosition(eng::Vec3(kSpacing * static_cast<float>(i), 1.f, 0.f));
      auto* d = o->Add<Damager>();
      d->size = {6.f, 3.f};  // reaches the neighbours on both sides
      d->Layers = mask;
      d->damage = 1;
      damagers.push_back(d);
      o->SetActive(true);
    }
    rt.StepFrames(50);                     // settle the bodies and let the first activations land
    for (int i = 0; i < 60; ++i) Frame();  // and set them walking
  }

  // Half a second each way at one unit a second: every fighter stays between its neighbours.
  void Walk() {
    const float v = (frame / 30) % 2 == 0 ? 1.f : -1.f;
    for (eng::Body* b : bodies) b->SetVelocity({v, b->velocity().y});
  }

  void Frame() {
    Walk();
    for (int k = 0; k < kSwitchedPerFrame; ++k) {
      eng::Object& o = damagers[(frame * kSwitchedPerFrame + k) % kDamagers]->object();
      o.SetActive(false);
      o.SetActive(true);
    }
    ++frame;
    rt.StepFrames(1);
  }

  int Awake() const {
    int n = 0;
    for (const eng::Body* b : bodies) n += b->IsAwake() ? 1 : 0;
    return n;
  }

  long Hurts() const {
    long n = 0;
    for (const BenchFighter* f : fighters) n += f->hurts;
    return n;
  }
};

void BM_FortyDamagersScanning(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  Arena arena;
  long hurtsBefore = arena.Hurts();
  long awake = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    arena.Frame();
    awake += arena.Awake();
  }
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.counters["awake_share"] =
      static_cast<double>(awake) / static_cast<double>(kFighters * state.iterations());
  state.counters["ms_per_frame"] = spent.count() / static_cast<double>(state.iterations());
  state.counters["hits_per_frame"] =
      static_cast<double>(arena.Hurts() - hurtsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FortyDamagersScanning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
