// A fight-sized world stepped by our engine beside the same bodies in a bare Box2D world.
// 200 dynamic boxes, 300 kinematic boxes moved by position every step, 100 triggers riding on
// kinematic bodies, 50 box queries a frame. Goal: our whole step at most 1.5x the bare step.
// Each benchmark runs both worlds in turn, round after round inside one run, so a change in the
// machine's load falls on both alike; it reports the median time per step of each and their ratio,
// in processor time (what the step costs, whoever else the machine runs) and in wall time.
// The bare world uses the same settings (discrete, 8/3 iterations, 1 kg crates), moves its
// kinematic bodies with SetTransform and wakes them, and keeps the triggers as Box2D sensors;
// "VsBareWithoutSensors" drops them from the bare world only: ours keeps its trigger pass, so that
// ratio is our triggers against none, not bodies against bodies. Ours runs whole frames: FixedUpdate movers,
// sync, step, write-back, trigger pass and callback delivery (and the queries, in Update, where asked).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kDynamic = 200, kKinematic = 300, kTriggers = 100, kQueries = 50;
constexpr float kDt = eng::Clock::kFixedDeltaTime;
constexpr int kSettleSteps = 100;

struct Layout {
  // Two rows of crates on the floor; the lowest row of kinematic bodies sweeps through the top one.
  eng::Vec2 dynamicAt(int i) const {
    return {-49.5f + static_cast<float>(i % 100), 0.25f + 0.5f * static_cast<float>(i / 100)};
  }
  eng::Vec2 kinematicHome(int i) const {
    return {-45.f + static_cast<float>(i % 60) * 1.5f, 0.8f + static_cast<float>(i / 60) * 1.2f};
  }
  // Kinematic bodies sway sideways through the crowd.
  eng::Vec2 kinematicAt(int i, int step) const {
    float t = static_cast<float>(step) * kDt;
    eng::Vec2 h = kinematicHome(i);
    return {h.x + 2.f * std::sin(1.5f * t + static_cast<float>(i)), h.y};
  }
  eng::Vec2 queryAt(int q, int frame) const {
    return {-40.f + static_cast<float>((q * 37 + frame * 11) % 80), 1.f + static_cast<float>(q % 5)};
  }
};
const Layout kLayout;

// ---- bare Box2D ----

struct Raw {
  b2World world{b2Vec2(0.f, -9.81f)};
  std::vector<b2Body*> kinematic;
  int step = 0;

  b2Body* AddBox(b2BodyType type, eng::Vec2 p, eng::Vec2 half, float density = 1.f) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(p.x, p.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = density;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
    return b;
  }

  explicit Raw(bool sensors = true) {
    world.SetContinuousPhysics(false);  // as our world
    AddBox(b2_staticBody, {0, -0.5f}, {60, 0.5f});
    AddBox(b2_staticBody, {-55, 5}, {0.5f, 5});
    AddBox(b2_staticBody, {55, 5}, {0.5f, 5});
    for (int i = 0; i < kDynamic; ++i)
      AddBox(b2_dynamicBody, kLayout.dynamicAt(i), {0.25f, 0.25f}, 4.f);  // 1 kg
    for (int i = 0; i < kKinematic; ++i) {
      b2Body* b = AddBox(b2_kinematicBody, kLayout.kinematicHome(i), {0.3f, 0.3f});
      if (sensors && i < kTriggers) {
        b2PolygonShape shape;
        shape.SetAsBox(0.6f, 0.4f, b2Vec2(0.5f, 0.f), 0.f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        b->CreateFixture(&fd);
      }
      kinematic.push_back(b);
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }

  void Step() {
    ++step;
    for (int i = 0; i < kKinematic; ++i) {
      eng::Vec2 p = kLayout.kinematicAt(i, step);
      kinematic[i]->SetTransform(b2Vec2(p.x, p.y), 0.f);
      kinematic[i]->SetAwake(true);  // else a teleported body passes through sleeping crates
    }
    world.Step(kDt, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
  }

  struct Collect : b2QueryCallback {
    const b2PolygonShape* shape;
    b2Transform xf;
    int hits = 0;
    bool ReportFixture(b2Fixture* f) override {
      if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) ++hits;
      return true;
    }
  };
  int Queries() {
    int hits = 0;
    for (int q = 0; q < kQueries; ++q) {
      eng::Vec2 c = kLayout.queryAt(q, step);
      b2PolygonShape box;
      box.SetAsBox(1.f, 1.f);
      Collect cb;
      cb.shape = &box;
      cb.xf.Set(b2Vec2(c.x, c.y), 0.f);
      b2AABB aabb;
      box.ComputeAABB(&aabb, cb.xf, 0);
      world.QueryAABB(&cb, aabb);
      hits += cb.hits;
    }
    return hits;
  }
};

// ---- our engine ----

class Mover : public eng::Component {
 public:
  explicit Mover(int index) : index_(index) {}
  void FixedUpdate() override {
    ++step_;
    transform().SetPosition(kLayout.kinematicAt(index_, step_));
  }

 private:
  int index_;
  int step_ = 0;
};

class TriggerCounter : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider&) override { ++count; }
  void OnTriggerStay(eng::Collider&) override { ++count; }
  int count = 0;
};

class Querier : public eng::Component {
 public:
  void Update() override {
    ++frame_;
    for (int q = 0; q < kQueries; ++q)
      hits += static_cast<int>(eng::Physics::OverlapBox(kLayout.queryAt(q, frame_), {2, 2}, 0.f).size());
  }
  int hits = 0;

 private:
  int frame_ = 0;
};

struct Ours {
  std::unique_ptr<eng::Runtime> rt;
  Querier* querier = nullptr;

  eng::Object* AddBox(const char* name, std::optional<eng::BodyType> type, eng::Vec2 p, eng::Vec2 size) {
    eng::Object* o = eng::CreateObject(name);
    o->transform().SetPosition(p);
    if (type) o->Add<eng::Body>(*type);
    o->Add<eng::BoxCollider>(size);
    return o;
  }

  explicit Ours(bool queries) {
    eng::Log::SetQuiet(true);
    eng::RuntimeConfig cfg;
    cfg.frameTime = kDt;  // one fixed step per frame
    rt = std::make_unique<eng::Runtime>(cfg);
    AddBox("Ground", std::nullopt, {0, -0.5f}, {120, 1});
    AddBox("WallL", std::nullopt, {-55, 5}, {1, 10});
    AddBox("WallR", std::nullopt, {55, 5}, {1, 10});
    for (int i = 0; i < kDynamic; ++i)
      AddBox("Crate", eng::BodyType::Dynamic, kLayout.dynamicAt(i), {0.5f, 0.5f});
    for (int i = 0; i < kKinematic; ++i) {
      eng::Object* o = AddBox("Fighter", eng::BodyType::Kinematic, kLayout.kinematicHome(i), {0.6f, 0.6f});
      o->Add<Mover>(i);
      if (i < kTriggers) {
        eng::Object* hitbox = eng::CreateObject("Hitbox");
        hitbox->SetParent(o, false);
        hitbox->Add<eng::BoxCollider>(eng::Vec2(1.2f, 0.8f), eng::Vec2(0.5f, 0.f))->SetTrigger(true);
        hitbox->Add<TriggerCounter>();
      }
    }
    eng::Object* q = eng::CreateObject("Queries");
    querier = q->Add<Querier>();
    querier->SetEnabled(queries);
    rt->StepFrames(kSettleSteps);
  }
};

// Every run steps a fresh, settled world through the same kSteps steps, so both sides measure
// the same trajectory.
constexpr int kSteps = 200;
constexpr int kRounds = 15;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Sample {
  double cpu, wall;  // microseconds per step
};

template <class F>
Sample MicrosPerStep(F&& stepAll) {
  const std::clock_t cpu0 = std::clock();
  const auto wall0 = std::chrono::steady_clock::now();
  stepAll();
  std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - wall0;
  const double cpu = 1e6 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  return {cpu / kSteps, wall.count() / kSteps};
}

struct Samples {
  std::vector<double> cpu, wall;
  void Add(Sample s) {
    cpu.push_back(s.cpu);
    wall.push_back(s.wall);
  }
};

struct Pairing {
  bool queries;     // both sides run the 50 queries a frame
  bool rawSensors;  // the bare world keeps the triggers as sensors
};

void BM_EngineVsBox2D(benchmark::State& state, Pairing p) {
  Samples ours, raw;
  double triggerPairs = 0, contacts = 0;
  int hits = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      auto runRaw = [&] {
        Raw w(p.rawSensors);
        raw.Add(MicrosPerStep([&] {
          for (int i = 0; i < kSteps; ++i) {
            w.Step();
            if (p.queries) hits += w.Queries();
          }
        }));
        contacts = w.world.GetContactCount();
      };
      auto runOurs = [&] {
        Ours w(p.queries);
        ours.Add(MicrosPerStep([&] {
          for (int i = 0; i < kSteps; ++i) w.rt->Frame(kDt);
        }));
        triggerPairs = static_cast<double>(w.rt->GetService<eng::PhysicsWorld>().triggerPairCount());
      };
      // Who goes first alternates, so neither always runs on a warmer cache.
      if (round % 2 == 0) {
        runOurs();
        runRaw();
      } else {
        runRaw();
        runOurs();
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  const double mo = Median(ours.cpu), mr = Median(raw.cpu);
  const double wo = Median(ours.wall), wr = Median(raw.wall);
  state.counters["engine_us_per_step"] = mo;
  state.counters["box2d_us_per_step"] = mr;
  state.counters["ratio"] = mr > 0 ? mo / mr : 0.0;
  state.counters["ratio_wall"] = wr > 0 ? wo / wr : 0.0;
  state.counters["triggerPairs"] = triggerPairs;
  state.counters["box2dContacts"] = contacts;
}

// Our step against the bare step with the triggers as sensors, and against the bodies alone.
BENCHMARK_CAPTURE(BM_EngineVsBox2D, Step, Pairing{false, true})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineVsBox2D, StepVsBareWithoutSensors, Pairing{false, false})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineVsBox2D, StepAndQueries, Pairing{true, true})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
