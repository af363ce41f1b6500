/*
 * Runs a controller's layered state machine on one object. Play and the parameter setters merely
 * record what is wanted; Step acts on it layer by layer, switching state, advancing clip time,
 * firing events, writing tracks and finally calling state updates. Behaviours, event receivers and
 * track writes run other code that may reset or disable this animator in mid-step, so the step
 * carries the generation number it began with and gives up once Valid fails. The runtime arrays
 * run parallel to the controller's and share its indices.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/anim/anim_target.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace eng {
namespace {
// Exit-time switches one layer may make within one step (each needs clip time to pass).
constexpr int kMaxSwitchesPerStep = 8;
// Loops of a short looping clip whose events one step fires. Far above what a frame holds (a
// 0.01 s clip over a 10 s frame is 1000); only a broken clip or frame time reaches it, and then
// the oldest loops are dropped with a warning instead of stalling the frame.
constexpr int kMaxEventCycles = 10000;
// CurrentStateName returns a reference, so its answer for no state has to be an object that
// outlives the call.
const std::string kNoState;

// A looping state counts whole cycles: 3 loops and 0.25 s into a 0.5 s clip give 3.5. A state that
// does not loop lets its time run past the end, so 1.5 s of a 1 s clip gives 1.5. The length has
// to be above zero.
float NormOf(const AnimState& s, int loops, float time) {
  return (s.loop ? static_cast<float>(loops) : 0.f) + time / s.length;
}
}  // namespace

// The per-frame step of thousands of animators is mostly checks that find nothing to do; the
// helpers it runs through are folded into it so that such a step costs no calls.
#if defined(__GNUC__) || defined(__clang__)
#define ENG_ANIM_HOT [[gnu::always_inline]] inline
#else
#define ENG_ANIM_HOT inline
#endif

Animator::Animator(std::string_view controllerPath) {
  SetController(controllerPath);
}

Animator::~Animator() {
  // OnDestroy clears system_, so this does something only when an animator is destroyed without
  // that call.
  if (system_) system_->Remove(*this);
}

void Animator::OnCreate() {
  system_ = &Runtime::Get().GetService<AnimatorSystem>();
  system_->Add(*this);
}

void Animator::OnEnable() {
  if (system_) system_->SetLive(*this, true);
}

void Animator::OnDisable() {
  if (system_) system_->SetLive(*this, false);
  // An animator enabled again therefore starts from its default state and default parameters, and
  // a Play still waiting is dropped.
  ResetToDefaults();
}

void Animator::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void Animator::Warn(const std::string& key, const std::string& text) const {
  Log::WarningOnce(key, text, &object());
}

// ---- controller and reset ----

void Animator::SetController(std::string_view path) {
  if (stepping_) {
    // Behaviours of the running state must outlive their own call: switch after the step.
    hasPendingController_ = true;
    // Copied because the view may point at text that is gone by the end of the step. A later
    // request in the same step replaces this one.
    pendingController_ = std::string(path);
    return;
  }
  path_ = std::string(path);
  ctl_ = path_.empty() ? nullptr : AnimatorController::Load(path_);
  Build();
}

void Animator::Build() {
  ++gen_;
  layers_.clear();
  values_.clear();
  bindings_.clear();
  props_.clear();
  // The captured values belong to the former controller's properties. ResetToDefaults leaves them
  // alone, so they survive disabling and enabling.
  defaultsCaptured_ = false;
  if (!ctl_) return;
  layers_.resize(ctl_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) {
    const AnimLayer& def = ctl_->layers[l];
    // One list per state, filled up front with instances of this animator's own. They last until
    // the next Build, so a behaviour keeps its fields from one visit of its state to the next.
    auto& per = layers_[l].behaviours;
    per.resize(def.states.size());
    for (size_t s = 0; s < def.states.size(); ++s)
      for (const auto& spec : def.states[s].behaviours)
        if (auto b = StateBehaviours::Create(spec.name)) {
          b->Configure(*spec.params);
          per[s].push_back(std::move(b));
        } else {
          // Not through Warn: this may run in the constructor, before the object is known.
          Log::WarningOnce("anim:behaviour:" + path_ + ":" + spec.name,
                           "Animator controller '" + path_ + "': state '" + def.states[s].name +
                               "': unknown state behaviour '" + spec.name + "'");
        }
  }
  bindings_.resize(ctl_->bindings.size());
  props_.resize(ctl_->properties.size());
  ResetToDefaults();
}

void Animator::ResetToDefaults() {
  // A step interrupted by this reset now finds Valid false and returns, instead of going on with
  // the state it was in.
  ++gen_;
  if (!ctl_) return;
  values_.resize(ctl_->params.size());
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimParamDef& d = ctl_->params[i];
    values_[i] = Value{d.b, d.i, d.f};
  }
  for (size_t l = 0; l < layers_.size(); ++l) {
    LayerRt& L = layers_[l];
    L.state = ctl_->layers[l].defaultState;
    L.time = 0.f;
    L.loops = 0;
    // The default state is just selected here; the next step enters it through SwitchTo, so
    // OnStateEnter runs inside a step. The state that was left gets no OnStateExit.
    L.entered = false;
    L.fresh = true;
    L.pendingPlay = -1;
    L.forceTracks = true;
    // No clip time lies below minus infinity, so the layer cannot count as idle until a step has
    // worked out a real bound.
    L.idleBefore = -std::numeric_limits<float>::infinity();
  }
}

// ---- parameters ----

int Animator::Param(std::string_view name, AnimParamKind kind) const {
  if (!ctl_) {
    Warn("anim:noctl:" + object().name(), "Animator on '" + object().name() + "' has no controller");
    return -1;
  }
  // Name and kind must both match: asking for a bool as a trigger gives -1, which setters ignore
  // and getters answer with false or zero. The warning key holds path, kind and name, so each
  // missing parameter is reported separately.
  int i = ctl_->FindParam(name, kind);
  if (i < 0)
    Warn("anim:param:" + path_ + ":" + AnimParamKindName(kind) + ":" + std::string(name),
         "Animator parameter '" + std::string(name) + "' (" + AnimParamKindName(kind) + ") not found in '" +
             path_ + "'");
  return i;
}

bool Animator::HasParameter(std::string_view name, AnimParamKind kind) const {
  return ctl_ && ctl_->FindParam(name, kind) >= 0;
}

void Animator::SetTrigger(std::string_view name) {
  // Stays raised until a transition that tests it is taken, ResetTrigger clears it or the animator
  // resets, so a trigger set early can still fire much later.
  if (int i = Param(name, AnimParamKind::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamKind::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
  int i = Param(name, AnimParamKind::Trigger);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimParamKind::Bool); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, AnimParamKind::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimParamKind::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, AnimParamKind::Int);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimParamKind::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, AnimParamKind::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}

// ---- states ----

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!ctl_) {
    Warn("anim:noctl:" + object().name(), "Animator on '" + object().name() + "' has no controller");
    return;
  }
  int li = -1, si = -1;
  // A negative layer means a search in layer order, and the first layer that has the state takes
  // it.
  if (layer < 0) {
    for (size_t l = 0; l < layers_.size() && si < 0; ++l)
      if ((si = ctl_->layers[l].FindState(state)) >= 0) li = static_cast<int>(l);
  } else if (layer < layerCount()) {
    li = layer;
    si = ctl_->layers[static_cast<size_t>(layer)].FindState(state);
  }
  if (si < 0) {
    Warn("anim:state:" + path_ + ":" + std::to_string(layer) + ":" + std::string(state),
         "Animator state '" + std::string(state) + "' not found in '" + path_ + "'");
    return;
  }
  LayerRt& L = layers_[static_cast<size_t>(li)];
  // Just noted here: until the next step CurrentStateName still gives the old state, and another
  // Play on the same layer replaces this one.
  L.pendingPlay = si;
  // Negative, infinite and NaN start points become 0; SwitchTo converts the whole part to an int,
  // which those last two could not survive.
  L.pendingNorm = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f;
}

bool Animator::HasState(std::string_view state, int layer) const {
  if (!ctl_) return false;
  for (size_t l = 0; l < ctl_->layers.size(); ++l)
    if ((layer < 0 || static_cast<int>(l) == layer) && ctl_->layers[l].FindState(state) >= 0) return true;
  return false;
}

const std::string& Animator::CurrentStateName(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return kNoState;
  return ctl_->layers[static_cast<size_t>(layer)]
      .states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)]
      .name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return ctl_ && layer >= 0 && layer < layerCount() && CurrentStateName(layer) == state;
}

float Animator::Norm(const LayerRt& L) const {
  // The index is found from the address, so L must be an element of layers_ itself and not a copy.
  size_t l = static_cast<size_t>(&L - layers_.data());
  return NormOf(ctl_->layers[l].states[static_cast<size_t>(L.state)], L.loops, L.time);
}

float Animator::NormalizedTime(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return 0.f;
  return Norm(layers_[static_cast<size_t>(layer)]);
}

StateInfo Animator::Info(size_t l) const {
  const LayerRt& L = layers_[l];
  const AnimState& s = ctl_->layers[l].states[static_cast<size_t>(L.state)];
  StateInfo info;
  info.name = s.name;
  info.layer = static_cast<int>(l);
  info.length = s.length;
  info.normalizedTime = Norm(L);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

StateInfo Animator::CurrentStateInfo(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return {};
  return Info(static_cast<size_t>(layer));
}

bool Animator::HasPendingPlay() const {
  for (const LayerRt& L : layers_)
    if (L.pendingPlay >= 0) return true;
  return false;
}

// ---- the step ----

bool Animator::Valid(uint64_t gen) const {
  // Ask this after each call that may run other code. A false answer means the animator was reset
  // or disabled meanwhile, and the caller has to return without touching the layer again.
  return gen == gen_ && IsActiveAndEnabled();
}

void Animator::Step(float dt) {
  if (!ctl_ || layers_.empty()) return;
  stepping_ = true;
  const uint64_t gen = gen_;
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (dt <= 0.f && layers_[l].pendingPlay < 0) continue;  // frozen: only a Play moves it
    if (!StepLayer(l, dt, gen)) break;
  }
  // Must be cleared before SetController below, which would otherwise queue the path again. This
  // part is also reached after a step that broke off, so a waiting controller is not lost.
  stepping_ = false;
  if (hasPendingController_) {
    hasPendingController_ = false;
    std::string path = std::move(pendingController_);
    SetController(path);
  }
}

ENG_ANIM_HOT bool Animator::StepLayer(size_t l, float dt, uint64_t gen) {
  const AnimLayer& def = ctl_->layers[l];
  {
    LayerRt& L = layers_[l];
    // A waiting Play comes first, then the first entry into the default state, then a transition
    // that is ready. At most one happens here, so a Play that wins over a ready transition leaves
    // that transition's triggers raised.
    if (L.pendingPlay >= 0) {
      int s = L.pendingPlay;
      // Cleared before the switch, so that a Play made by a behaviour during it is kept for the
      // next step.
      L.pendingPlay = -1;
      if (!SwitchTo(l, s, L.pendingNorm, gen)) return false;
    } else if (!L.entered) {
      if (!SwitchTo(l, L.state, 0.f, gen)) return false;
    } else if (int t = PickNow(def, L); t >= 0) {
      // Spent before the switch, so a trigger raised again by an exit or enter behaviour survives.
      ConsumeTriggers(def.transitions[static_cast<size_t>(t)]);
      if (!SwitchTo(l, def.transitions[static_cast<size_t>(t)].to, 0.f, gen)) return false;
    }
  }
  // Advance; an exit-time transition whose point is crossed cuts the advance there, and the new
  // state plays the rest of the step.
  float realLeft = dt;
  for (int switches = 0;; ++switches) {
    LayerRt& L = layers_[l];
    const AnimState& s = def.states[static_cast<size_t>(L.state)];
    const float from = L.time;
    const float to = from + realLeft * s.speed;
    float at = 0.f;
    // Requiring time to move forward also means the speed is above zero here, which the division
    // by it further down relies on.
    int t = (switches < kMaxSwitchesPerStep && to > from && !s.exits.empty())
                ? PickCrossing(def, L, from, to, &at)
                : -1;
    if (t < 0) {
      if (!Advance(l, from, to, false, gen)) return false;
      break;
    }
    if (!Advance(l, from, at, true, gen)) return false;
    // Clip time is turned back into real time, since the next state may have another speed. With a
    // 0.1 s step at speed 2, going from 0.9 to 1.1 and cut at 1.0, 0.05 s remain.
    realLeft = (to - at) / s.speed;
    const AnimTransition& tr = def.transitions[static_cast<size_t>(t)];
    ConsumeTriggers(tr);
    if (!SwitchTo(l, tr.to, 0.f, gen)) return false;
  }
  LayerRt& L = layers_[l];
  // Whether any behaviour wants updates is worked out once per change of state and remembered,
  // sparing the scan in later steps.
  if (L.updatesOf != L.state) {
    const auto& list = L.behaviours[static_cast<size_t>(L.state)];
    L.updatesOf = L.state;
    L.updates = std::any_of(list.begin(), list.end(), [](const auto& b) { return b->TakesStateUpdate(); });
  }
  const AnimState& s = def.states[static_cast<size_t>(L.state)];
  // A state whose behaviours want updates gets no idle bound, since skipping its steps would skip
  // those calls.
  L.idleBefore = L.updates ? -std::numeric_limits<float>::infinity() : IdleBefore(L, s);
  L.stateSpeed = s.speed;
  if (!L.updates) return true;
  const StateInfo info = Info(l);
  for (auto& b : L.behaviours[static_cast<size_t>(L.state)]) {
    if (!b->TakesStateUpdate()) continue;
    b->OnStateUpdate(*this, info);
    if (!Valid(gen)) return false;
  }
  return true;
}

bool Animator::SwitchTo(size_t l, int state, float normalizedTime, uint64_t gen) {
  LayerRt& L = layers_[l];
  const AnimLayer& def = ctl_->layers[l];
  // Exit calls come before L.state changes, so they still see the state being left. Playing the
  // current state again also runs its exit and enter calls.
  if (L.entered) {
    const StateInfo info = Info(l);
    for (auto& b : L.behaviours[static_cast<size_t>(L.state)]) {
      b->OnStateExit(*this, info);
      if (!Valid(gen)) return false;
    }
  }
  const AnimState& s = def.states[static_cast<size_t>(state)];
  L.state = state;
  L.idleBefore = -std::numeric_limits<float>::infinity();
  L.entered = true;
  // Makes the first Advance count events that lie exactly on the start time, such as one at 0.
  L.fresh = true;
  L.forceTracks = true;
  if (s.loop) {
    // A start at 2.25 in a 0.8 s loop becomes 2 loops and 0.2 s. Without looping, 1.5 simply
    // places the time half a length past the end.
    float whole = std::floor(normalizedTime);
    L.loops = static_cast<int>(whole);
    L.time = (normalizedTime - whole) * s.length;
  } else {
    L.loops = 0;
    L.time = normalizedTime * s.length;
  }
  if (ctl_->writeDefaults) {
    // Comes before the enter calls and the first track write, so that both can override the
    // restored values.
    WriteDefaults(l);
    if (!Valid(gen)) return false;
  }
  const StateInfo info = Info(l);
  for (auto& b : L.behaviours[static_cast<size_t>(state)]) {
    b->OnStateEnter(*this, info);
    if (!Valid(gen)) return false;
  }
  return true;
}

ENG_ANIM_HOT bool Animator::Passes(const AnimTransition& t) const {
  using Mode = AnimCondition::Mode;
  // Every condition has to hold; a transition without conditions passes, which lets one depend on
  // exit time alone.
  for (const AnimCondition& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.param)];
    const AnimParamKind kind = ctl_->params[static_cast<size_t>(c.param)].kind;
    bool ok = false;
    switch (c.mode) {
      case Mode::Trigger:
      case Mode::True:
        ok = v.b;
        break;
      case Mode::False:
        ok = !v.b;
        break;
      case Mode::Equals:
        ok = v.i == c.i;
        break;
      case Mode::NotEqual:
        ok = v.i != c.i;
        break;
      case Mode::Greater:
        ok = kind == AnimParamKind::Int ? v.i > c.i : v.f > c.f;
        break;
      case Mode::Less:
        ok = kind == AnimParamKind::Int ? v.i < c.i : v.f < c.f;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimTransition& t) {
  // A bool tested by True or False keeps its value; only conditions in Trigger mode are used up.
  for (const AnimCondition& c : t.conditions)
    if (c.mode == AnimCondition::Mode::Trigger) values_[static_cast<size_t>(c.param)].b = false;
}

// The state's idle bound, lowered to the next key of each track: below it every track keeps the key
// it has written (the keys are sorted, and clip time only grows while idle).
float Animator::IdleBefore(const LayerRt& L, const AnimState& s) const {
  float bound = s.idleBefore;
  if (s.tracks.empty() || !(bound > -std::numeric_limits<float>::infinity())) return bound;
  if (L.forceTracks || L.trackKey.size() != s.tracks.size()) return -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    // ApplyTracks records no key for colour and position tracks, so a state with one of them ends
    // here and is never treated as idle; those values may change in each step.
    if (L.trackKey[i] < 0) return -std::numeric_limits<float>::infinity();
    const std::vector<float>& times = s.tracks[i].times;
    const size_t next = static_cast<size_t>(L.trackKey[i]) + 1;
    // With a bound of 1.0 and the next sprite key at 0.3, the layer has to be stepped again at
    // 0.3. A track already on its last key sets no limit.
    if (next < times.size()) bound = std::min(bound, times[next]);
  }
  return bound;
}

// The first transition that may fire as a step begins (a non-looping state's exit time counts once
// passed).
ENG_ANIM_HOT int Animator::PickNow(const AnimLayer& def, const LayerRt& L) const {
  const AnimState& s = def.states[static_cast<size_t>(L.state)];
  for (int idx : s.picks) {
    const AnimTransition& t = def.transitions[static_cast<size_t>(idx)];
    if (t.hasExitTime && NormOf(s, L.loops, L.time) < t.exitTime) continue;
    if (Passes(t)) return idx;
  }
  return -1;
}

// Of the exit-time transitions whose point lies in (from, to] of clip time, the earliest (the first
// listed on a tie); its clip time goes to *at.
ENG_ANIM_HOT int Animator::PickCrossing(const AnimLayer& def, const LayerRt& L, float from, float to,
                                        float* at) const {
  const AnimState& s = def.states[static_cast<size_t>(L.state)];
  int best = -1;
  float bestAt = 0.f;
  for (const AnimState::Exit& e : s.exits) {
    float p = e.clip;
    // Take a 0.5 s loop. A point at clip time 0.4 seen from 0.45 moves to the next cycle, at 0.9.
    // An exit time of 2.5 with 2 loops done lies at 0.25; with 3 done it is at -0.25, already
    // past, and cannot be crossed.
    if (s.loop) {
      // Below 1 the exit point comes back every cycle; from 1 on it is one moment of the whole run.
      if (e.exitTime >= 1.f)
        p = (e.exitTime - static_cast<float>(L.loops)) * s.length;
      else if (from >= e.clip)
        p = e.clip + (std::floor((from - e.clip) / s.length) + 1.f) * s.length;
    }
    if (!(p > from && p <= to)) continue;
    if (best >= 0 && p >= bestAt) continue;
    // Tested before the candidate is accepted, so an early transition whose conditions fail does
    // not hide a later one that passes.
    if (!Passes(def.transitions[static_cast<size_t>(e.transition)])) continue;
    best = e.transition;
    bestAt = p;
  }
  *at = bestAt;
  return best;
}

ENG_ANIM_HOT bool Animator::Advance(size_t l, float from, float to, bool cut, uint64_t gen) {
  LayerRt& L = layers_[l];
  const AnimState& s = ctl_->layers[l].states[static_cast<size_t>(L.state)];
  // Read and cleared at once, so events on the start time count in the first advance after entry
  // and not in the following ones.
  const bool includeFrom = L.fresh;
  L.fresh = false;
  if (s.loop) {
    // In a 0.5 s loop, reaching 1.3 adds 2 cycles and leaves 0.3 s.
    float cycles = std::floor(to / s.length);
    float t = to - cycles * s.length;
    // Rounding can leave the remainder a full length long; it is carried over as one more cycle so
    // that the time stays below the clip end.
    if (t >= s.length) {
      t -= s.length;
      cycles += 1.f;
    }
    // Added up as doubles and capped at the largest int, so a loop that runs for very long stops
    // counting instead of overflowing.
    L.loops = static_cast<int>(std::min(static_cast<double>(L.loops) + cycles, 2147483647.0));
    L.time = std::max(0.f, t);
  } else {
    L.time = to;
  }
  // Most states have nothing to fire or write (a damage number waiting out its time): spare the calls.
  if (!s.events.empty() && !FireEvents(l, from, to, includeFrom, cut, gen)) return false;
  // A state without tracks leaves forceTracks set, which only matters once one with tracks is
  // entered, and entering sets it anyway.
  if (!s.tracks.empty()) ApplyTracks(l);
  // A track may have switched off this very object or component, so the check is needed after the
  // writes too.
  return Valid(gen);
}

bool Animator::FireEvents(size_t l, float from, float to, bool includeFrom, bool cut, uint64_t gen) {
  const AnimState& s = ctl_->layers[l].states[static_cast<size_t>(layers_[l].state)];
  if (s.events.empty()) return true;
  Object& o = object();
  auto fire = [&](const AnimEvent& e) {
    bool any = false;
    // By index with a fixed count: a receiver may add components.
    const size_t n = o.components().size();
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      // The loop goes on after a component has answered, so one event can reach several receivers
      // on the object.
      if (!c->IsDestroyPending() && c->CallMethod(e.method, e.arg)) any = true;
    }
    if (!any)
      Warn("anim:event:" + path_ + ":" + e.method, "Animation event '" + e.method + "' of state '" + s.name +
                                                       "' in '" + path_ + "' has no receiver on '" +
                                                       o.name() + "'");
    return Valid(gen);
  };
  // The start is left out and the end included, so steps from 0 to 0.1 and from 0.1 to 0.2 fire an
  // event at 0.1 once. Just after entry the start counts as well.
  auto due = [&](float t, bool first) { return (includeFrom && first ? t >= from : t > from) && t <= to; };
  if (!s.loop) {
    for (const AnimEvent& e : s.events)
      if (due(e.time, true) && !fire(e)) return false;
    return true;
  }
  // Clip times of a looping state run on past the clip end until Advance wraps them: cycle k's
  // events sit at k * length + time. A cut at a cycle boundary leaves the next cycle's events alone.
  double last = std::floor(static_cast<double>(to) / s.length);
  // In a 0.5 s loop cut at 1.0, floor gives cycle 2, whose event at 0 would also fall on 1.0.
  // Going back to cycle 1 keeps it from firing, as the state is left at that moment.
  if (cut && static_cast<float>(last) * s.length >= to) last -= 1.0;
  double first = 0.0;
  if (last + 1.0 > kMaxEventCycles) {
    // With 12000 as the last cycle the loop starts at 2001, which makes exactly 10000 cycles.
    first = last - (kMaxEventCycles - 1);
    Warn("anim:cycles:" + path_ + ":" + s.name,
         "Animator '" + path_ + "': state '" + s.name + "' looped more than " +
             std::to_string(kMaxEventCycles) +
             " times in one step; the events of the oldest loops were skipped");
  }
  for (double k = first; k <= last; k += 1.0) {
    const float base = static_cast<float>(k) * s.length;
    for (const AnimEvent& e : s.events)
      if (due(base + e.time, k == 0) && !fire(e)) return false;
  }
  return true;
}

// ---- property tracks ----

Object* Animator::BindObject(int binding) {
  BindingRt& b = bindings_[static_cast<size_t>(binding)];
  if (Object* o = b.obj.get(); o && !o->IsDestroyPending()) return o;
  const AnimBinding& def = ctl_->bindings[static_cast<size_t>(binding)];
  Object* o = def.path.empty() ? &object() : object().FindChild(def.path);
  if (!o)
    Warn("anim:bind:" + path_ + ":" + object().name() + ":" + def.path,
         "Animator '" + path_ + "': no child '" + def.path + "' under '" + object().name() + "'");
  b.obj = o;
  // The cached component belonged to the former object, so it and the pointer taken from it have
  // to go when the object is looked up again.
  b.comp.reset();
  b.target = nullptr;
  return o;
}

Component* Animator::BindComponent(int binding) {
  BindingRt& b = bindings_[static_cast<size_t>(binding)];
  if (Component* c = b.comp.get(); c && !c->IsDestroyPending() && b.obj.get()) return c;
  Object* o = BindObject(binding);
  if (!o) return nullptr;
  const AnimBinding& def = ctl_->bindings[static_cast<size_t>(binding)];
  for (const auto& up : o->components()) {
    Component* c = up.get();
    if (c->IsDestroyPending()) continue;
    // A sprite target is any component that implements AnimTarget. Otherwise the name of the exact
    // type has to match, so a subclass of the named component is not found.
    if (def.kind == AnimBinding::Kind::Target) {
      if (auto* t = dynamic_cast<AnimTarget*>(c)) {
        b.comp = c;
        b.target = t;
        return c;
      }
    } else if (DemangleTypeName(typeid(*c).name()) == def.component) {
      b.comp = c;
      return c;
    }
  }
  const std::string what =
      def.kind == AnimBinding::Kind::Target ? std::string("sprite target") : def.component;
  Warn("anim:bind:" + path_ + ":" + o->name() + ":" + what,
       "Animator '" + path_ + "': no " + what + " on '" + o->name() + "'");
  return nullptr;
}

AnimTarget* Animator::BindTarget(int binding) {
  // The target is a raw pointer into the component, so it may be read only after BindComponent has
  // confirmed that the component still exists.
  return BindComponent(binding) ? bindings_[static_cast<size_t>(binding)].target : nullptr;
}

void Animator::ApplyTracks(size_t l) {
  LayerRt& L = layers_[l];
  const AnimState& s = ctl_->layers[l].states[static_cast<size_t>(L.state)];
  if (L.forceTracks) {
    // Key -1 matches no real key and NaN equals nothing, so after entry each track writes once
    // even if its value is the same as before.
    L.trackKey.assign(s.tracks.size(), -1);
    L.trackVal.assign(s.tracks.size(), Vec4(std::numeric_limits<float>::quiet_NaN()));
    L.forceTracks = false;
  }
  if (s.tracks.empty()) return;
  const uint64_t gen = gen_;
  // The time of a state that does not loop keeps growing for the sake of exit times; its tracks
  // hold their value at the clip end.
  const float t = s.loop ? L.time : std::min(L.time, s.length);
  // Writing a track can reset the animator, for instance by disabling its object; the generation
  // check then ends the loop.
  for (size_t i = 0; i < s.tracks.size() && gen == gen_; ++i) {
    const AnimTrack& tr = s.tracks[i];
    // Finds the last key at or before t. With keys at 0, 0.2 and 0.5, a time of 0.3 gives index 1;
    // a time before the first key uses key 0.
    auto next = std::upper_bound(tr.times.begin(), tr.times.end(), t);
    const int k = std::max(0, static_cast<int>(next - tr.times.begin()) - 1);
    const size_t ks = static_cast<size_t>(k);
    if (tr.kind == AnimTrackKind::Color || tr.kind == AnimTrackKind::Position) {
      Vec4 v = tr.values[ks];
      if (!tr.step && ks + 1 < tr.values.size() && t > tr.times[ks]) {
        const float span = tr.times[ks + 1] - tr.times[ks];
        // Between keys at 0.2 and 0.6, a time of 0.3 gives 0.25, a quarter of the way to the next
        // value.
        const float f = span > 0.f ? (t - tr.times[ks]) / span : 1.f;
        v = tr.values[ks] + (tr.values[ks + 1] - tr.values[ks]) * f;
      }
      // Compared with what this track last wrote, not with the target's present value: a change
      // made by other code stays until the track's own value moves.
      if (v == L.trackVal[i]) continue;
      L.trackVal[i] = v;
      if (tr.kind == AnimTrackKind::Color) {
        if (AnimTarget* target = BindTarget(tr.binding)) target->SetAnimColor(Color(v.x, v.y, v.z, v.w));
      } else if (Object* o = BindObject(tr.binding)) {
        // With keepZ the object's current depth is kept, and the track moves it in x and y alone.
        Vec3 p(v.x, v.y, tr.keepZ ? o->transform().localPosition().z : v.z);
        o->transform().SetLocalPosition(p);
      }
      continue;
    }
    if (k == L.trackKey[i]) continue;
    L.trackKey[i] = k;
    switch (tr.kind) {
      case AnimTrackKind::Sprite:
        if (AnimTarget* target = BindTarget(tr.binding)) {
          if (ks < tr.frames.size())
            target->SetLoadedSpriteFrame(tr.sprites[ks], tr.frames[ks]);
          else
            target->SetSpriteFrame(tr.sprites[ks]);
        }
        break;
      case AnimTrackKind::Active:
        if (Object* o = BindObject(tr.binding)) o->SetActive(tr.flags[ks] != 0);
        break;
      case AnimTrackKind::Enabled:
        if (Component* c = BindComponent(tr.binding)) c->SetEnabled(tr.flags[ks] != 0);
        break;
      default:
        break;
    }
  }
}

void Animator::CaptureDefaults() {
  // Done once per controller, when WriteDefaults first needs the values. That is before the state
  // being entered writes its tracks, so the values are those the object had until then.
  defaultsCaptured_ = true;
  for (size_t i = 0; i < props_.size(); ++i) {
    const AnimProperty& p = ctl_->properties[i];
    PropertyRt& rt = props_[i];
    // A property whose object or component cannot be found stays uncaptured, and WriteDefaults
    // then leaves it alone.
    rt.captured = false;
    if (!p.Restorable()) continue;
    if (p.kind == AnimTrackKind::Enabled) {
      if (Component* c = BindComponent(p.binding)) rt = {true, Vec4(c->IsEnabled() ? 1.f : 0.f)};
    } else if (Object* o = BindObject(p.binding)) {
      if (p.kind == AnimTrackKind::Active)
        rt = {true, Vec4(o->IsActiveSelf() ? 1.f : 0.f)};
      else
        rt = {true, Vec4(o->transform().localPosition(), 0.f)};
    }
  }
}

void Animator::WriteDefaults(size_t l) {
  const AnimLayer& def = ctl_->layers[l];
  if (def.properties.empty()) return;
  if (!defaultsCaptured_) CaptureDefaults();
  const AnimState& s = def.states[static_cast<size_t>(layers_[l].state)];
  const uint64_t gen = gen_;
  for (int pi : def.properties) {
    if (gen != gen_) return;
    // Properties the new state animates are skipped, since its own tracks will write them. The
    // search needs s.properties to be sorted.
    if (std::binary_search(s.properties.begin(), s.properties.end(), pi)) continue;
    const AnimProperty& p = ctl_->properties[static_cast<size_t>(pi)];
    const PropertyRt& rt = props_[static_cast<size_t>(pi)];
    if (!rt.captured) continue;
    if (p.kind == AnimTrackKind::Enabled) {
      if (Component* c = BindComponent(p.binding)) c->SetEnabled(rt.value.x != 0.f);
    } else if (Object* o = BindObject(p.binding)) {
      if (p.kind == AnimTrackKind::Active)
        o->SetActive(rt.value.x != 0.f);
      else if (o->transform().localPosition() != Vec3(rt.value))
        o->transform().SetLocalPosition(Vec3(rt.value));
    }
  }
}

}  // namespace eng
