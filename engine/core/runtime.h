#pragma once
// The runtime owns the world, time, routines, preferences, resources and the engine services
// (physics, animation, rendering, audio, input), and runs the frame loop in a fixed order.
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

class PrefsStore;
struct AsyncLoad;

// Sound output. Auto: none (dummy) when headless, else the device, falling back to dummy.
enum class AudioMode { Auto, Dummy, Device };

struct RuntimeConfig {
  bool headless = true;
  AudioMode audio = AudioMode::Auto;
  float frameTime = 1.f / 60.f;      // headless: the fixed length of every frame
  std::filesystem::path assetsRoot;  // empty: the build's assets folder
  std::filesystem::path prefsPath;   // empty: preferences live in memory only
  uint32_t seed = 12345u;
};

// An engine module plugged into the frame loop. Created on first use by GetService.
class Service {
 public:
  virtual ~Service() = default;
  virtual int ServiceOrder() const { return 0; }  // lower first within each phase
  virtual void OnInput() {}                       // 1: input and pointer events
  virtual void OnPhysicsStep() {}                 // 3: after every FixedUpdate of a fixed step
  virtual void OnPhysicsCallbacks() {}            // 3: right after the step
  virtual void OnAnimate() {}                     // 6: animators
  virtual void OnFrameEnd() {}                    // 8: after deferred destruction
  virtual void OnRender() {}                      // 10
  virtual void OnSceneUnloaded() {}               // after a scene's objects are gone
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime; engine statics (Time, Prefs, finds) go through it.
  static Runtime* Current();
  static Runtime& Get();

  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  Clock& clock() { return clock_; }
  PrefsStore& prefs() { return *prefs_; }
  const RuntimeConfig& config() const { return config_; }
  const std::filesystem::path& assetsRoot() const { return config_.assetsRoot; }

  // One frame of the given real length.
  void Frame(float realDt);
  // Headless stepping with the configured frame time.
  void StepFrames(int n);
  void StepSeconds(float seconds);

  template <class S>
  S& GetService() {
    if (S* s = FindService<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    AddService(typeid(S), std::move(owned));
    return ref;
  }
  // Remembered per type once found: comparing type ids costs a string compare per service
  // passed, and some services are asked for by every body and number in every step.
  template <class S>
  S* FindService() {
    const size_t slot = ServiceSlot<S>();
    if (slot < found_.size() && found_[slot]) return static_cast<S*>(found_[slot]);
    for (auto& e : services_)
      if (e.type == typeid(S)) {
        if (slot >= found_.size()) found_.resize(slot + 1, nullptr);
        found_[slot] = e.service.get();
        return static_cast<S*>(e.service.get());
      }
    return nullptr;
  }
  // The first service that also implements I: how a module reaches one above it without
  // naming it.
  template <class I>
  I* FindServiceWith() {
    for (auto& e : services_)
      if (auto* i = dynamic_cast<I*>(e.service.get())) return i;
    return nullptr;
  }

  void RequestScene(std::shared_ptr<AsyncLoad> op);
  const std::string& activeScene() const { return activeScene_; }
  // Builds a scene at once (start-up, tests); later switches go through LoadScene.
  void LoadSceneNow(const std::string& name);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Flush preferences now (going to the background, quitting).
  void FlushPrefs();

 private:
  struct ServiceEntry {
    std::type_index type;
    std::unique_ptr<Service> service;
  };
  void AddService(std::type_index type, std::unique_ptr<Service> s);
  static size_t NewServiceSlot();
  template <class S>
  static size_t ServiceSlot() {
    static const size_t slot = NewServiceSlot();
    return slot;
  }
  bool SwitchScenes();  // true when a scene came in
  template <class F>
  void EachService(F&& f) {
    for (size_t i = 0; i < services_.size(); ++i) f(*services_[i].service);
  }

  RuntimeConfig config_;
  Clock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PrefsStore> prefs_;
  std::vector<ServiceEntry> services_;
  std::vector<Service*> found_;  // by ServiceSlot; empty slots are looked up again
  std::vector<std::shared_ptr<AsyncLoad>> sceneRequests_;
  std::string activeScene_;
  bool quitRequested_ = false;
  Runtime* previous_ = nullptr;
};

}  // namespace eng
