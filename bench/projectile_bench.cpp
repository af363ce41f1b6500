// Frame cost of a busy fight: 200 live projectiles of the four kinds (fired from pools, ending on
// hits and lifetimes and fired again), 50 status effects ticking on 20 fighters, with heap
// allocations counted. Goal: under 0.3 ms per frame and no allocation once the pools are warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/alloc_counter.h"
#include "core/bleeding_effect.h"
#include "core/bullet.h"
#include "core/burning_effect.h"
#include "core/common_effect_gunner.h"
#include "core/control_effects.h"
#include "core/core_content.h"
#include "core/gunner_velocity.h"
#include "core/unit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/time_scale.h"

namespace {

constexpr int kFighters = 20;
constexpr float kSpacing = 3.f;

class Target : public Unit {
 public:
  void Upgrade() override {
    MaximumHP = 1 << 30;  // nobody dies during the run
    HideFloatNumber();
  }
};

// One kind of shot kept at a head count: whatever ended is fired again.
struct Stream {
  SimpleObjectPooler* pool = nullptr;
  int live = 0;
  std::vector<eng::Ref<eng::Object>> taken;
};

struct Fight {
  eng::Runtime rt;
  std::vector<Target*> fighters;
  Stream straight, homing, wave, force;
  GunnerVelocity* gun = nullptr;
  int frame = 0;

  static eng::RuntimeConfig Config() {
    eng::RuntimeConfig cfg;
    cfg.frameTime = eng::Clock::kFixedDeltaTime;  // one physics step in every frame
    return cfg;
  }

  static SimpleObjectPooler* Pool(const char* tpl) {
    auto* p = eng::CreateObject(std::string("Pool") + tpl)->Add<SimpleObjectPooler>();
    p->GameObjectToPool = eng::Templates::Find(tpl).WithParams({{"side", "Player1"}});
    return p;
  }

  Fight() : rt(Config()) {
    RegisterCoreContent();
    eng::Object* sm = eng::CreateObject("SoundManager");
    sm->Add<SoundManager>()->AudioSourceSE = sm->Add<eng::AudioSource>();
    eng::CreateObject("TimeScale")->Add<TimeScale>();
    eng::Instantiate(eng::Templates::Find("Managers/CommonEffectGunner"));

    const int side = eng::Layers::NameToLayer("Player2");
    for (int i = 0; i < kFighters; ++i) {
      eng::Object* o = eng::CreateObject("Fighter");
      o->SetActive(false);
      o->SetLayer(side);
      o->transform().SetPosition(eng::Vec3(kSpacing * static_cast<float>(i), 0.f, 0.f));
      o->Add<eng::SpriteRenderer>();
      o->Add<eng::BoxCollider>(eng::Vec2(1, 2));
      fighters.push_back(o->Add<Target>());
      o->SetActive(true);
    }
    // 50 effects: burning and a slow on every fighter, bleeding on half of them.
    eng::Object* caster = eng::CreateObject("Caster");
    auto* burn = caster->Add<BurningExecutor>();
    burn->fx = eng::Templates::Find("Effects/Burning");
    burn->SetDmg(1);
    auto* nova = caster->Add<NovaExecutor>();
    nova->Init(true, 1e6f, 0.5f);
    auto* bleed = caster->Add<BleedingExecutor>();
    bleed->bleedingBuff = eng::Templates::Find("Effects/BleedingStack");
    bleed->SetDmg(10, 1);
    for (int i = 0; i < kFighters; ++i) {
      burn->AddBuff(fighters[static_cast<size_t>(i)]);
      nova->AddBuff(fighters[static_cast<size_t>(i)]);
      if (i % 2 == 0) bleed->AddBuff(fighters[static_cast<size_t>(i)]);
    }
    for (TickingEffect* e : eng::FindAll<TickingEffect>()) e->dur = 1e6f;  // they last the whole run
    for (BleedingEffect* e : eng::FindAll<BleedingEffect>()) e->dur = 1e6f;
    for (BuffEffect* e : eng::FindAll<BuffEffect>()) e->ReCoroutine(1e6f);

    gun = eng::CreateObject("Gun")->Add<GunnerVelocity>();
    straight = {Pool("Bullets/Straight"), 100, {}};
    homing = {Pool("Bullets/Homing"), 40, {}};
    wave = {Pool("Bullets/Wave"), 40, {}};
    force = {Pool("Bullets/Force"), 20, {}};
    for (int i = 0; i < 300; ++i) Frame();  // pools and every cache warm
  }

  // Tops a stream up to its head count with one new shot of its kind per missing one.
  void TopUp(Stream& s, int kind) {
    std::erase_if(s.taken, [](const eng::Ref<eng::Object>& r) { return !r || !r->IsActiveSelf(); });
    while (static_cast<int>(s.taken.size()) < s.live) {
      eng::Object* o = s.pool->GetPooledGameObject();
      int n = static_cast<int>(s.taken.size()) + frame;
      float x = kSpacing * static_cast<float>(n % kFighters);
      switch (kind) {
        case 0:  // across the row, above the fighters' heads
          o->transform().SetPosition(eng::Vec3(-5.f, 3.f + static_cast<float>(n % 5), 0.f));
          o->SetActive(true);
          o->Get<BulletVelocity>()->SetVelocity(n % 7 - 3, true);
          break;
        case 1:  // homing on a fighter from above
          o->transform().SetPosition(eng::Vec3(x, 12.f, 0.f));
          o->SetActive(true);
          o->Get<BulletLinearTowards>()->Init(6, &fighters[static_cast<size_t>(n % kFighters)]->object(), 1);
          break;
        case 2:  // a wave along the row
          o->Get<BulletWave>()->Init(eng::Vec2(-5.f, 1.f + static_cast<float>(n % 3)));
          break;
        default:  // a field on a fighter
          o->transform().SetPosition(eng::Vec3(x, 0.f, 0.f));
          o->SetActive(true);
          o->Get<Bullet>()->ResetDur();
          break;
      }
      s.taken.push_back(o);
    }
  }

  void Frame() {
    TopUp(straight, 0);
    TopUp(homing, 1);
    TopUp(wave, 2);
    TopUp(force, 3);
    ++frame;
    rt.StepFrames(1);
  }
};

void BM_TwoHundredProjectilesFiftyEffects(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  Fight fight;
  for (auto& s : {&fight.straight, &fight.homing, &fight.wave, &fight.force}) s->taken.reserve(128);
  long allocs = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    long before = g_allocs.load();
    fight.Frame();
    allocs += g_allocs.load() - before;
  }
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = spent.count() / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  state.counters["effects"] = static_cast<double>(eng::FindAll<BuffEffect>().size());
  state.counters["projectiles"] = static_cast<double>(eng::FindAll<Bullet>().size());
}
BENCHMARK(BM_TwoHundredProjectilesFiftyEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
