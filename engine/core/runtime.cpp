#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"

namespace eng {
namespace {
Runtime* g_current = nullptr;
// Longest stretch of game time one frame may catch up on with fixed steps.
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

Runtime* Runtime::Current() {
  return g_current;
}

Runtime& Runtime::Get() {
  if (!g_current) {
    Log::Error("No engine runtime is running");
    std::abort();
  }
  return *g_current;
}

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)) {
  if (config_.assetsRoot.empty()) config_.assetsRoot = SB_ASSETS_DIR;
  previous_ = g_current;
  g_current = this;
  Random::Seed(config_.seed);
  scheduler_ = std::make_unique<Scheduler>(clock_);
  world_ = std::make_unique<World>(*scheduler_);
  prefs_ = std::make_unique<PrefsStore>();
  if (!config_.prefsPath.empty()) prefs_->Open(config_.prefsPath);
}

Runtime::~Runtime() {
  world_->DestroyAll();
  FlushPrefs();
  // Services going away may still look others up: those answer from the list as it shrinks.
  found_.clear();
  services_.clear();
  found_.clear();
  world_.reset();
  scheduler_.reset();
  g_current = previous_;
}

size_t Runtime::NewServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Runtime::AddService(std::type_index type, std::unique_ptr<Service> s) {
  int order = s->ServiceOrder();
  auto it = std::find_if(services_.begin(), services_.end(),
                         [order](const ServiceEntry& e) { return e.service->ServiceOrder() > order; });
  services_.insert(it, ServiceEntry{type, std::move(s)});
}

void Runtime::FlushPrefs() {
  if (prefs_) prefs_->Save();
}

void Runtime::RequestScene(std::shared_ptr<AsyncLoad> op) {
  sceneRequests_.push_back(std::move(op));
}

void Runtime::LoadSceneNow(const std::string& name) {
  const Scenes::Builder* builder = Scenes::Find(name);
  if (!builder) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  prefs_->Save();
  world_->ClearScene();
  EachService([](Service& s) { s.OnSceneUnloaded(); });
  activeScene_ = name;
  Scenes::Builder build = *builder;  // the builder may register scenes
  world_->BeginBuild();
  build();
  world_->EndBuild();
}

bool Runtime::SwitchScenes() {
  if (sceneRequests_.empty()) return false;
  // The first request ready to activate wins; later ones wait their turn.
  for (size_t i = 0; i < sceneRequests_.size(); ++i) {
    auto op = sceneRequests_[i];
    if (!op->allowActivation) continue;
    sceneRequests_.erase(sceneRequests_.begin() + static_cast<long>(i));
    LoadSceneNow(op->scene);
    op->progress = 1.f;
    op->isDone = true;
    return true;
  }
  return false;
}

void Runtime::Frame(float realDt) {
  clock_.BeginFrame(realDt);
  world_->now = clock_.timeExact();

  EachService([](Service& s) { s.OnInput(); });
  world_->RunPendingStarts();

  int steps = 0;
  double& acc = clock_.fixedAccumulator();
  while (acc + 1e-7 >= Clock::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    acc -= Clock::kFixedDeltaTime;
    ++steps;
    clock_.BeginFixedStep();
    world_->RunFixedUpdate();
    EachService([](Service& s) { s.OnPhysicsStep(); });
    EachService([](Service& s) { s.OnPhysicsCallbacks(); });
    clock_.EndFixedStep();
    scheduler_->RunFixedStepRoutines();
  }
  if (steps == kMaxFixedStepsPerFrame && acc > Clock::kFixedDeltaTime)
    acc = 0;  // drop what we cannot catch up

  world_->RunUpdate();
  {
    FrameProbe::Scope timing(FrameProbe::Stage::Timers);
    scheduler_->RunInvokes();
    scheduler_->RunRoutines();
  }
  {
    FrameProbe::Scope timing(FrameProbe::Stage::Animate);
    EachService([](Service& s) { s.OnAnimate(); });
  }
  world_->RunLateUpdate();

  world_->RunTimedDestroys(clock_.timeExact());
  world_->ProcessDestroyed();
  scheduler_->Compact();
  const bool switched = SwitchScenes();
  EachService([](Service& s) { s.OnFrameEnd(); });

  prefs_->MaybeFlush(clock_.unscaledTimeExact());
  // A scene that came in this frame has neither started nor been animated yet: drawn now it would
  // show its panels raw, before their animators hide them. The last picture stays up a frame more.
  FrameProbe::Scope timing(FrameProbe::Stage::Render);
  if (!switched) EachService([](Service& s) { s.OnRender(); });
}

void Runtime::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Frame(config_.frameTime);
}

void Runtime::StepSeconds(float seconds) {
  // Frames whose accumulated length reaches the given time.
  int n = static_cast<int>(std::ceil(seconds / config_.frameTime - 1e-4));
  StepFrames(n < 0 ? 0 : n);
}

}  // namespace eng
