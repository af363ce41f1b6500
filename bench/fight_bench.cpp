// A heavy fight on the first story stage, built the way the game builds it: the "Level" scene with
// character 0 and his spirit, the boss woken by his cutscene, 20 slimes awake and swinging, 200 live
// projectiles fired from pools, 50 status effects, the HUD and its damage numbers, and the autoplay
// bot at the keys. The same scene without the projectiles runs beside it as the baseline.
// Reports the median frame, heap allocations per frame and the frame's share by part.
// Goal: a median heavy frame of at most 0.5 ms, and no allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/alloc_counter.h"
#include "bosses/story/ai_avdol.h"
#include "core/ai.h"
#include "core/bleeding_effect.h"
#include "core/bullet.h"
#include "core/burning_effect.h"
#include "core/common_effect_gunner.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/unit.h"
#include "engine/core/engine.h"
#include "engine/core/frame_probe.h"
#include "engine/input/input.h"
#include "shell/data/temp_data.h"
#include "shell/hud/float_img.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/level_scene.h"
#include "shell/scenes/player_arena_scene.h"
#include "shell/stage/tt_cutscene.h"

namespace {

constexpr int kSlimes = 20;
constexpr float kStandY = 4.f;  // the stage's floor top is at 3
constexpr int kWarmFrames = 1500;
constexpr int kPooledNumbers = 3000;
constexpr int kProbedFrames = 200;

constexpr int kLots = 99999;  // nobody falls during the run (and the HUD text stays short)

// Where a frame's time goes, by the component or engine stage that spends it.
enum Part { kPhysics, kTriggers, kHitboxes, kAI, kAnimator, kHud, kPlayer, kTimers, kOther, kParts };
const char* const kPartNames[kParts] = {"physics", "triggers", "hitboxes", "ai",   "animator",
                                        "hud",     "player",   "timers",   "other"};

class PartProbe : public eng::FrameProbe {
 public:
  double spent[kParts] = {};
  std::vector<const eng::Object*> hudRoots;

  void OnComponent(const eng::Component& c, double s) override { spent[PartOf(c)] += s; }
  void OnStage(Stage stage, double s) override {
    switch (stage) {
      case Stage::PhysicsStep:
        spent[kPhysics] += s;
        break;
      case Stage::Triggers:
      case Stage::TriggerCallbacks:
        spent[kTriggers] += s;
        break;
      case Stage::Timers:
        spent[kTimers] += s;
        break;
      case Stage::Animate:
        spent[kAnimator] += s;
        break;
      case Stage::Render:
        spent[kOther] += s;
        break;
    }
  }

 private:
  Part PartOf(const eng::Component& c) {
    auto it = parts_.find(&c);
    if (it != parts_.end()) return it->second;
    Part p = kOther;
    const eng::Object* root = &c.object();
    while (root->parent()) root = root->parent();
    if (dynamic_cast<const Damager*>(&c))
      p = kHitboxes;
    else if (dynamic_cast<const AI*>(&c))
      p = kAI;
    else if (std::find(hudRoots.begin(), hudRoots.end(), root) != hudRoots.end())
      p = kHud;
    else if (root->CompareTag("Player"))
      p = kPlayer;
    return parts_.emplace(&c, p).first->second;
  }
  std::unordered_map<const eng::Component*, Part> parts_;
};

// One kind of shot kept at a head count: whatever ended is fired again.
struct Stream {
  SimpleObjectPooler* pool = nullptr;
  int live = 0;
  std::vector<eng::Ref<eng::Object>> taken;
};

struct HeavyFight {
  std::filesystem::path prefsDir;
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<AutoplayBot> bot;
  std::vector<AI*> slimes;
  Stream straight, homing, wave, force;
  Unit* player = nullptr;
  Unit* boss = nullptr;
  int frame = 0;
  bool shooting;

  static SimpleObjectPooler* Pool(const char* tpl) {
    auto* p = eng::CreateObject(std::string("Pool") + tpl)->Add<SimpleObjectPooler>();
    p->GameObjectToPool = eng::Templates::Find(tpl).WithParams({{"side", "Player1"}});
    return p;
  }

  explicit HeavyFight(bool withProjectiles) : shooting(withProjectiles) {
    eng::Log::SetQuiet(true);
    prefsDir = std::filesystem::temp_directory_path() /
               ("fight_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(prefsDir);
    eng::RuntimeConfig cfg;
    cfg.frameTime = kAutoplayFrameTime;  // one physics step per frame, as the autoplay runs
    cfg.prefsPath = prefsDir / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
    eng::Random::Seed(3);
    TempData::InitLevel(0, 0);
    TempData::SetCharacterID(0);
    rt->LoadSceneNow(LevelScene::kName);
    rt->StepSeconds(1.5f);  // the character comes in
    // More damage numbers than the fight ever shows at once, fired and gone before the measured
    // frames: the pool is then at its size, and a busier second than any before finds it ready.
    if (FloatImg* f = FloatImg::Instance())
      for (int i = 0; i < kPooledNumbers; ++i) f->FloatNumber(eng::Vec3(0.f), 0, i);
    WakeBoss();

    for (int i = 0; i < kSlimes; ++i) {
      AI* s = PlayerArenaScene::SpawnSlime({3.f + 1.25f * static_cast<float>(i), kStandY});
      s->MaximumHP = s->CurrentHP = kLots;
      slimes.push_back(s);
    }
    AddEffects();
    if (shooting) {
      straight = {Pool("Bullets/Straight"), 100, {}};
      homing = {Pool("Bullets/Homing"), 40, {}};
      wave = {Pool("Bullets/Wave"), 40, {}};
      force = {Pool("Bullets/Force"), 20, {}};
      for (Stream* s : {&straight, &homing, &wave, &force}) s->taken.reserve(128);
    }
    bot = std::make_unique<AutoplayBot>(1u);
    for (int i = 0; i < kWarmFrames; ++i) Frame();  // pools, caches and buffers at their size
  }

  ~HeavyFight() {
    eng::Input::ReleaseAll();
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(prefsDir, ec);
  }

  void WakeBoss() {
    player = eng::FindWithTag("Player")->Get<Unit>();
    player->MaximumHP = player->CurrentHP = kLots;
    eng::Input::Press(eng::KeyCode::D);
    TTCutscene* trigger = eng::FindFirst<TTCutscene>();
    for (int i = 0; i < 400 && trigger && !trigger->alreadyTriggered; ++i) rt->StepFrames(1);
    eng::Input::Release(eng::KeyCode::D);
    rt->StepSeconds(3.1f);  // the intro
    boss = eng::FindFirst<AIAvdol>();
    if (boss) boss->MaximumHP = boss->CurrentHP = kLots;
  }

  // 50 effects: a burn and a slow on every slime, a bleed on every other one; they last the run.
  void AddEffects() {
    eng::Object* caster = eng::CreateObject("Caster");
    auto* burn = caster->Add<BurningExecutor>();
    burn->fx = eng::Templates::Find("Effects/Burning");
    burn->SetDmg(1);
    auto* nova = caster->Add<NovaExecutor>();
    nova->Init(true, 1e6f, 0.5f);
    auto* bleed = caster->Add<BleedingExecutor>();
    bleed->bleedingBuff = eng::Templates::Find("Effects/BleedingStack");
    bleed->SetDmg(10, 1);
    for (size_t i = 0; i < slimes.size(); ++i) {
      burn->AddBuff(slimes[i]);
      nova->AddBuff(slimes[i]);
      if (i % 2 == 0) bleed->AddBuff(slimes[i]);
    }
    for (TickingEffect* e : eng::FindAll<TickingEffect>()) e->dur = 1e6f;
    for (BleedingEffect* e : eng::FindAll<BleedingEffect>()) e->dur = 1e6f;
    for (BuffEffect* e : eng::FindAll<BuffEffect>()) e->ReCoroutine(1e6f);
  }

  void TopUp(Stream& s, int kind) {
    std::erase_if(s.taken, [](const eng::Ref<eng::Object>& r) { return !r || !r->IsActiveSelf(); });
    while (static_cast<int>(s.taken.size()) < s.live) {
      eng::Object* o = s.pool->GetPooledGameObject();
      const int n = static_cast<int>(s.taken.size()) + frame;
      AI* target = slimes[static_cast<size_t>(n % kSlimes)];
      const float x = target->Position2D().x;
      switch (kind) {
        case 0:  // along the stage at the slimes' height
          o->transform().SetPosition(
              eng::Vec3(-3.f, kStandY - 0.5f + 0.25f * static_cast<float>(n % 5), 0.f));
          o->SetActive(true);
          o->Get<BulletVelocity>()->SetVelocity(n % 7 - 3, true);
          break;
        case 1:  // homing on a slime from above
          o->transform().SetPosition(eng::Vec3(x, 12.f, 0.f));
          o->SetActive(true);
          o->Get<BulletLinearTowards>()->Init(6, &target->object(), 1);
          break;
        case 2:  // a wave along the row
          o->Get<BulletWave>()->Init(eng::Vec2(-3.f, kStandY + static_cast<float>(n % 3)));
          break;
        default:  // a field on a slime
          o->transform().SetPosition(eng::Vec3(x, kStandY, 0.f));
          o->SetActive(true);
          o->Get<Bullet>()->ResetDur();
          break;
      }
      s.taken.push_back(o);
    }
  }

  void Frame() {
    if (shooting) {
      TopUp(straight, 0);
      TopUp(homing, 1);
      TopUp(wave, 2);
      TopUp(force, 3);
    }
    // Fallen slimes come back, so the head count holds.
    for (AI* s : slimes)
      if (!s->IsAlive() || s->sleep) {
        s->Rebirth();
        s->MaximumHP = s->CurrentHP = kLots;
      }
    for (Unit* u : {player, boss})
      if (u) u->CurrentHP = kLots;
    bot->Step(frame++);
    rt->StepFrames(1);
  }

  std::vector<const eng::Object*> HudRoots() const {
    std::vector<const eng::Object*> roots;
    for (const char* name : {"HUD", "FloatImg", "[SimpleObjectPooler] FloatImg", "GameTimer", "GameEvent"})
      if (const eng::Object* o = eng::FindByName(name)) roots.push_back(o);
    return roots;
  }
};

void RunFight(benchmark::State& state, bool withProjectiles) {
  HeavyFight fight(withProjectiles);
  std::vector<double> frames;
  frames.reserve(1 << 16);
  long allocs = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const long before = g_allocs.load();
    const Clock::time_point start = Clock::now();
    fight.Frame();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    allocs += g_allocs.load() - before;
  }
  std::sort(frames.begin(), frames.end());
  const auto at = [&](double q) {
    return frames[static_cast<size_t>(q * static_cast<double>(frames.size() - 1))];
  };
  state.counters["ms_median"] = at(0.5);
  state.counters["ms_p10"] = at(0.1);
  state.counters["ms_p90"] = at(0.9);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames.size());
  state.counters["projectiles"] = static_cast<double>(eng::FindAll<Bullet>().size());
  state.counters["ai_awake"] = static_cast<double>(
      std::count_if(fight.slimes.begin(), fight.slimes.end(), [](const AI* a) { return !a->sleep; }));
  state.counters["effects"] = static_cast<double>(eng::FindAll<BuffEffect>().size());
  state.counters["float_numbers"] = static_cast<double>(eng::FindAll<FloatNumber>().size());

  // Shares by part, from frames timed piece by piece (the timing itself is left out of the median).
  PartProbe probe;
  probe.hudRoots = fight.HudRoots();
  const Clock::time_point start = Clock::now();
  eng::FrameProbe::Install(&probe);
  for (int i = 0; i < kProbedFrames; ++i) fight.Frame();
  eng::FrameProbe::Install(nullptr);
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  double named = 0;
  for (int p = 0; p < kOther; ++p) named += probe.spent[p];
  probe.spent[kOther] += std::max(0.0, total - named - probe.spent[kOther]);
  for (int p = 0; p < kParts; ++p)
    state.counters[std::string("share_") + kPartNames[p]] = probe.spent[p] / total;
}

void BM_HeavyFight(benchmark::State& state) {
  RunFight(state, true);
}
void BM_HeavyFightNoProjectiles(benchmark::State& state) {
  RunFight(state, false);
}
// A fixed frame count: each run builds its own stage, which takes far longer than a frame.
BENCHMARK(BM_HeavyFight)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK(BM_HeavyFightNoProjectiles)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
