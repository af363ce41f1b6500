#pragma once
// Animation state machine component. The AnimatorSystem steps it once a frame after routines:
// per layer, transitions (Any first, then the current state's), the old state's exit behaviours,
// the new state's enter behaviours, then time advances, animation events fire in time order,
// property tracks are written and the state's update behaviours run.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class AnimatorSystem;
class AnimTarget;

enum class AnimatorUpdateMode {
  Normal,        // scaled game time: stands still while the time scale is 0
  UnscaledTime,  // real time: keeps animating under a time scale of 0 (menus)
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::string_view controllerPath);
  ~Animator() override;

  // "Test/Example" for assets/Animators/Test/Example.json. Resets states and parameters.
  void SetController(std::string_view path);
  const std::string& controllerPath() const { return path_; }
  const AnimatorController* controller() const { return ctl_.get(); }

  // Parameters. A trigger and a bool (or an int and a float) may share a name: each call touches
  // only the kind it names. Unknown names are logged once and ignored; getters then give 0/false.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name, AnimParamKind kind) const;

  // Exits the current state (even if it is the one asked for) and enters this one in this frame's
  // animator step; layer -1 is the first layer that has the state. Called from inside the step
  // (a behaviour or an event) it takes effect in the next step.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
  bool HasState(std::string_view state, int layer = -1) const;
  // A Play waiting for the next step.
  bool HasPendingPlay() const;

  // 0 freezes everything (no transitions, events, behaviours); 1 is normal.
  void SetSpeed(float speed) { speed_ = speed < 0.f ? 0.f : speed; }
  float speed() const { return speed_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { mode_ = mode; }
  AnimatorUpdateMode updateMode() const { return mode_; }

  // A state entered by Play or a transition counts from the step that enters it.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // Seconds played over the clip length; keeps growing past 1 (2.5 is half-way through a third loop).
  float NormalizedTime(int layer = 0) const;
  StateInfo CurrentStateInfo(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Default states and parameter values; what re-activation does. Triggers are cleared.
  void ResetToDefaults();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0.f;
  };
  struct LayerRt {
    int state = 0;
    float time = 0.f;  // clip seconds; within [0, length] while a looping state plays
    int loops = 0;     // completed cycles of a looping state
    bool entered = false;
    bool fresh = true;  // events at the entry time are still due
    int pendingPlay = -1;
    // The current state's idleBefore and speed, set by a full step that found none of its
    // behaviours taking updates; minus infinity until then.
    float idleBefore = -std::numeric_limits<float>::infinity();
    float stateSpeed = 1.f;
    float pendingNorm = 0.f;
    bool forceTracks = true;
    bool updates = false;        // some behaviour of updatesOf takes OnStateUpdate
    int updatesOf = -1;          // the state that flag was worked out for
    std::vector<int> trackKey;   // last key written, per track of the current state
    std::vector<Vec4> trackVal;  // last interpolated value written
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // per state
  };
  struct BindingRt {
    Ref<Object> obj;
    Ref<Component> comp;
    AnimTarget* target = nullptr;  // valid while comp is
  };
  struct PropertyRt {
    bool captured = false;
    Vec4 value{0, 0, 0, 0};
  };

  // Cache hints for the system's walk, which asks for the next animators while stepping this one.
  static void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
  }
  void PrefetchSelf() const {
    Prefetch(this);
    Prefetch(&layers_);
  }
  void PrefetchLayers() const {
    if (!layers_.empty()) Prefetch(layers_.data());
  }

  void Build();
  void Register();
  void Step(float dt);
  // The step of an animator whose every layer only moves its clip time on (a damage number waiting
  // out its state, a bullet between two frames of its loop), done without the full step: the same
  // sums, nothing else to do. False, having changed nothing, when some layer needs the full step.
  bool StepIdle(float dt) {
    for (const LayerRt& L : layers_)
      if (L.pendingPlay >= 0 || !(L.time + dt * L.stateSpeed < L.idleBefore)) return false;
    for (LayerRt& L : layers_) {
      L.time = L.time + dt * L.stateSpeed;
      L.fresh = false;
    }
    return true;
  }
  bool Valid(uint64_t gen) const;
  bool StepLayer(size_t l, float dt, uint64_t gen);
  bool SwitchTo(size_t l, int state, float normalizedTime, uint64_t gen);
  float IdleBefore(const LayerRt& L, const AnimState& s) const;
  int PickNow(const AnimLayer& def, const LayerRt& L) const;
  int PickCrossing(const AnimLayer& def, const LayerRt& L, float from, float to, float* at) const;
  bool Passes(const AnimTransition& t) const;
  void ConsumeTriggers(const AnimTransition& t);
  bool Advance(size_t l, float from, float to, bool cut, uint64_t gen);
  bool FireEvents(size_t l, float from, float to, bool includeFrom, bool cut, uint64_t gen);
  void ApplyTracks(size_t l);
  void WriteDefaults(size_t l);
  void CaptureDefaults();
  Object* BindObject(int binding);
  Component* BindComponent(int binding);
  AnimTarget* BindTarget(int binding);
  float Norm(const LayerRt& L) const;
  StateInfo Info(size_t l) const;
  int Param(std::string_view name, AnimParamKind kind) const;
  void Warn(const std::string& key, const std::string& text) const;

  // What every frame's step reads comes first, next to the component's flags, so the walk over
  // many animators touches few cache lines of each.
  float speed_ = 1.f;
  AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
  bool stepping_ = false;
  bool hasPendingController_ = false;
  uint64_t gen_ = 1;
  std::shared_ptr<const AnimatorController> ctl_;
  std::vector<LayerRt> layers_;
  std::vector<Value> values_;
  std::vector<BindingRt> bindings_;
  std::vector<PropertyRt> props_;
  bool defaultsCaptured_ = false;
  AnimatorSystem* system_ = nullptr;
  uint64_t animSeq_ = 0;  // place in the system's order; 0 while not added
  bool walked_ = false;   // in the system's walk
  std::string path_;
  std::string pendingController_;
};

}  // namespace eng
