/*
 * Turns the JSON text of an animator controller into the tables, linked by index, that an Animator
 * steps through. Parse creates the controller and lets a Reader fill it: parameters first, then
 * each layer with its states before its transitions, because names become indices by searching
 * what has already been read. Bindings and properties are shared by the whole controller, while
 * states and transitions belong to their layer. When a layer's transitions are in, the candidate
 * transitions and the idle bound of each state are worked out from them. Faulty parts are logged
 * and then dropped or given a default, and Parse returns null when the text is no JSON object, a
 * JSON exception is thrown or no layer has states.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/json_read.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {
using nlohmann::json;

// Fills one controller in place. The field readers (Str, Num, Int, Bool) stay silent about a
// missing field and log one of the wrong kind, so callers can use the result without checking it.
class Reader {
 public:
  explicit Reader(AnimatorController& c) : c_(c) {}

  // The message is part of the once-only key, so each different text is logged once per controller
  // path and reading the same bad field again adds no noise.
  void Warn(const std::string& what) {
    Log::WarningOnce("anim:load:" + c_.path + ":" + what, "Animator controller '" + c_.path + "': " + what);
  }

  // Present with the wrong kind (or out of range): logged once, and the fallback is used.
  void Wrong(const json& j, const char* key, const char* wanted) {
    // The owner's name is added when it has one, giving "field 'speed' of 'Run' is ...". The key
    // must be present in j, because operator[] on a const json object may not be used with a
    // missing key.
    auto name = j.find("name");
    std::string owner = name != j.end() && name->is_string() ? " of '" + name->get<std::string>() + "'" : "";
    Warn(std::string("field '") + key + "'" + owner + " is " + JsonRead::Describe(j[key]) + ", not " +
         wanted + "; the default is used");
  }
  std::string Str(const json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    Wrong(j, key, "a string");
    return fallback;
  }
  float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (auto v = JsonRead::Float(*it)) return *v;
    Wrong(j, key, "a number in the float range");
    return fallback;
  }
  int Int(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (auto v = JsonRead::Int(*it)) return *v;
    Wrong(j, key, "a whole number in the int range");
    return fallback;
  }
  bool Bool(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    Wrong(j, key, "true or false");
    return fallback;
  }

  // Has to run before any layer is read: conditions store an index into params and are refused
  // when the name is not there yet.
  void Params(const json& arr) {
    if (!arr.is_array()) return;
    for (const auto& p : arr) {
      std::string name = p.is_object() ? Str(p, "name") : std::string();
      if (name.empty()) {
        Warn("a parameter without a name is skipped");
        continue;
      }
      std::string type = Str(p, "type");
      AnimParamDef d;
      d.name = name;
      if (type == "trigger") {
        d.kind = AnimParamKind::Trigger;
      } else if (type == "bool") {
        d.kind = AnimParamKind::Bool;
        d.b = Bool(p, "default", false);
      } else if (type == "int" || type == "integer") {
        d.kind = AnimParamKind::Int;
        d.i = Int(p, "default", 0);
      } else if (type == "float") {
        d.kind = AnimParamKind::Float;
        d.f = Num(p, "default", 0.f);
      } else {
        Warn("parameter '" + name + "' has unknown type '" + type + "'");
        continue;
      }
      // Uniqueness is per name and kind, so a trigger and a bool may both be called "Jump". Of two
      // with the same kind, the first declaration stays.
      if (c_.FindParam(name, d.kind) >= 0) {
        Warn(std::string("parameter '") + name + "' (" + AnimParamKindName(d.kind) + ") is declared twice");
        continue;
      }
      c_.params.push_back(std::move(d));
    }
  }

  // Returns the index of an equal binding or appends a new one. A sprite track and a color track
  // on the same path therefore share one Target binding, also across states and layers.
  int Binding(AnimBinding::Kind kind, const std::string& path, const std::string& component) {
    for (size_t i = 0; i < c_.bindings.size(); ++i) {
      const auto& b = c_.bindings[i];
      if (b.kind == kind && b.path == path && b.component == component) return static_cast<int>(i);
    }
    c_.bindings.push_back({kind, path, component});
    return static_cast<int>(c_.bindings.size()) - 1;
  }

  // A property is one kind of value on one binding. Tracks in different states that write the same
  // thing get the same index, which is what Track compares to find duplicates.
  int Property(int binding, AnimTrackKind kind) {
    for (size_t i = 0; i < c_.properties.size(); ++i)
      if (c_.properties[i].binding == binding && c_.properties[i].kind == kind) return static_cast<int>(i);
    c_.properties.push_back({binding, kind});
    return static_cast<int>(c_.properties.size()) - 1;
  }

  // Reads minN to 4 numbers. Components the array does not give keep the value out came in with,
  // and on failure both out and n are left untouched.
  static bool Vector(const json& v, int minN, Vec4& out, int& n) {
    if (!v.is_array() || static_cast<int>(v.size()) < minN || v.size() > 4) return false;
    // Work on a copy, so that a bad number in the middle, as in [1, "x", 0], does not leave out
    // half written.
    Vec4 read = out;
    for (size_t k = 0; k < v.size(); ++k) {
      auto x = JsonRead::Float(v[k]);
      if (!x) return false;
      read[static_cast<int>(k)] = *x;
    }
    n = static_cast<int>(v.size());
    out = read;
    return true;
  }

  // Adds one track to the state. Bad keys are dropped one by one, and the track itself is dropped
  // when its type is unknown, its component is missing, no key is left or the state already has a
  // track for that property.
  void Track(AnimState& s, const json& t) {
    const std::string where = "state '" + s.name + "': ";
    if (!t.is_object()) {
      Warn(where + "a track is not an object");
      return;
    }
    std::string type = Str(t, "type");
    std::string path = Str(t, "path");
    AnimTrack tr;
    if (type == "sprite") {
      tr.kind = AnimTrackKind::Sprite;
      tr.binding = Binding(AnimBinding::Kind::Target, path, {});
    } else if (type == "color") {
      tr.kind = AnimTrackKind::Color;
      tr.binding = Binding(AnimBinding::Kind::Target, path, {});
    } else if (type == "position") {
      tr.kind = AnimTrackKind::Position;
      tr.binding = Binding(AnimBinding::Kind::Object, path, {});
    } else if (type == "active") {
      tr.kind = AnimTrackKind::Active;
      tr.binding = Binding(AnimBinding::Kind::Object, path, {});
    } else if (type == "enabled") {
      tr.kind = AnimTrackKind::Enabled;
      std::string comp = Str(t, "component");
      if (comp.empty()) {
        Warn(where + "an enabled track needs a component kind");
        return;
      }
      tr.binding = Binding(AnimBinding::Kind::Component, path, comp);
    } else {
      Warn(where + "unknown track type '" + type + "'");
      return;
    }
    tr.property = Property(tr.binding, tr.kind);
    tr.step = Bool(t, "step", false);
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array()) {
      Warn(where + type + " track without keys");
      return;
    }
    // The value starts at 0, 0, 0, 1 so that a color of three numbers gets alpha 1: [1, 0.5, 0]
    // becomes 1, 0.5, 0, 1.
    struct Key {
      float t;
      std::string s;
      Vec4 v{0, 0, 0, 1};
      char flag = 0;
    };
    std::vector<Key> ks;
    for (const auto& k : *keys) {
      // A key must be an array of exactly two elements. The size is tested before k[0] is read,
      // and k[1] below relies on the same test.
      std::optional<float> time = k.is_array() && k.size() == 2 ? JsonRead::Float(k[0]) : std::nullopt;
      if (!time) {
        Warn(where + type + " track: a key is not [time, value]");
        continue;
      }
      Key key{*time, {}};
      const json& v = k[1];
      bool ok = true;
      int n = 0;
      switch (tr.kind) {
        case AnimTrackKind::Sprite:
          ok = v.is_string();
          if (ok) key.s = v.get<std::string>();
          break;
        case AnimTrackKind::Color:
          ok = Vector(v, 3, key.v, n);
          break;
        case AnimTrackKind::Position:
          ok = Vector(v, 2, key.v, n) && n <= 3;
          // One key with only x and y sets this for the whole track, even if its other keys give a
          // z.
          if (ok && n == 2) tr.keepZ = true;
          break;
        case AnimTrackKind::Active:
        case AnimTrackKind::Enabled:
          ok = v.is_boolean();
          if (ok) key.flag = v.get<bool>() ? 1 : 0;
          break;
      }
      if (!ok) {
        Warn(where + type + " track: bad key value");
        continue;
      }
      ks.push_back(std::move(key));
    }
    // Tested before the duplicate check and the push, so a stored track has at least one key, and
    // a track without usable keys does not block a later one for the same property.
    if (ks.empty()) return;
    for (const auto& other : s.tracks)
      if (other.property == tr.property) {
        Warn(where + "two " + type + " tracks for '" + path + "'; the second is skipped");
        return;
      }
    // Keys may be written in any order. The stable sort keeps keys with equal times in file order.
    std::stable_sort(ks.begin(), ks.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    // Split the keys into parallel arrays: times grows with every key, and exactly one of sprites,
    // values and flags grows with it, so index i means the same key in both.
    for (auto& k : ks) {
      tr.times.push_back(k.t);
      if (tr.kind == AnimTrackKind::Sprite) tr.sprites.push_back(std::move(k.s));
      if (tr.kind == AnimTrackKind::Color || tr.kind == AnimTrackKind::Position) tr.values.push_back(k.v);
      if (tr.kind == AnimTrackKind::Active || tr.kind == AnimTrackKind::Enabled) tr.flags.push_back(k.flag);
    }
    s.tracks.push_back(std::move(tr));
  }

  // Reads a state and appends it to the layer. Its own "transitions" are left for Layer, since
  // they may lead to states further down the list.
  void State(AnimLayer& layer, const json& j) {
    AnimState s;
    s.name = j.is_object() ? Str(j, "name") : std::string();
    if (s.name.empty()) {
      Warn("layer '" + layer.name + "': a state without a name is skipped");
      return;
    }
    if (layer.FindState(s.name) >= 0) {
      Warn("layer '" + layer.name + "': state '" + s.name + "' is declared twice");
      return;
    }
    s.length = Num(j, "length", 1.f);
    // Written as a negated comparison so that NaN would fail too. Later steps multiply exit times
    // by the length and need it above 0.
    if (!(s.length > 0.f)) {
      Warn("state '" + s.name + "': length must be above 0; 1 s is used");
      s.length = 1.f;
    }
    s.loop = Bool(j, "loop", false);
    s.speed = Num(j, "speed", 1.f);
    if (!(s.speed >= 0.f)) {
      Warn("state '" + s.name + "': negative speed; 0 is used");
      s.speed = 0.f;
    }
    if (auto b = j.find("behaviours"); b != j.end() && b->is_array()) {
      for (const auto& e : *b) {
        AnimBehaviourSpec spec;
        if (e.is_string()) {
          spec.name = e.get<std::string>();
        } else if (e.is_object()) {
          spec.name = Str(e, "name");
          // Kept as a copy, and copying recurses once per level: a deep value is refused.
          if (auto p = e.find("params"); p != e.end() && JsonRead::Depth(*p) > JsonRead::kMaxDepth)
            Warn("state '" + s.name + "': behaviour '" + spec.name + "' has params nested deeper than " +
                 std::to_string(JsonRead::kMaxDepth) + " levels; none are kept");
          else if (p != e.end() && !p->is_null())
            spec.params = std::make_shared<const json>(*p);
        }
        // From here params is never null: a plain string entry, a missing or null value and a
        // refused deep one all get an empty object.
        if (!spec.params) spec.params = std::make_shared<const json>(json::object());
        if (spec.name.empty()) {
          Warn("state '" + s.name + "': a behaviour without a name is skipped");
          continue;
        }
        s.behaviours.push_back(std::move(spec));
      }
    }
    if (auto ev = j.find("events"); ev != j.end() && ev->is_array()) {
      for (const auto& e : *ev) {
        AnimEvent a;
        a.method = e.is_object() ? Str(e, "method") : std::string();
        if (a.method.empty()) {
          Warn("state '" + s.name + "': an event without a method is skipped");
          continue;
        }
        a.time = Num(e, "time", 0.f);
        // Only a looping state limits events at the top: with length 2, an event at 2.5 moves to 2
        // when the state loops and stays at 2.5 when it does not. A negative time becomes 0 in
        // both cases.
        if (a.time < 0.f || (s.loop && a.time > s.length)) {
          Warn("state '" + s.name + "': event '" + a.method + "' lies outside the clip; moved to its edge");
          a.time = Clamp(a.time, 0.f, s.length);
        }
        a.arg.i = Int(e, "int", 0);
        a.arg.f = Num(e, "float", 0.f);
        a.arg.s = Str(e, "string");
        s.events.push_back(std::move(a));
      }
      // Sorted after the clamping, which can change the order. Events at the same time keep their
      // file order.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    if (auto tr = j.find("tracks"); tr != j.end() && tr->is_array())
      for (const auto& t : *tr) Track(s, t);
    for (const auto& t : s.tracks) {
      // The state gets its own list, free of duplicates because Track refuses them, and the layer
      // gets the union over its states in the order first seen.
      s.properties.push_back(t.property);
      if (std::find(layer.properties.begin(), layer.properties.end(), t.property) == layer.properties.end())
        layer.properties.push_back(t.property);
    }
    std::sort(s.properties.begin(), s.properties.end());
    layer.states.push_back(std::move(s));
  }

  // Reads one condition. The kind is chosen by the first key present in the order trigger, bool,
  // int, float, and false tells Transition to give up the whole transition.
  bool Condition(const std::string& where, const json& j, AnimCondition& out) {
    using Mode = AnimCondition::Mode;
    if (!j.is_object()) return false;
    auto param = [&](const char* key, AnimParamKind kind) {
      std::string name = Str(j, key);
      out.param = c_.FindParam(name, kind);
      if (out.param < 0) Warn(where + "unknown " + AnimParamKindName(kind) + " parameter '" + name + "'");
      return out.param >= 0;
    };
    if (j.contains("trigger")) {
      out.mode = Mode::Trigger;
      return param("trigger", AnimParamKind::Trigger);
    }
    if (j.contains("bool")) {
      // Without "value" the condition waits for true, so {"bool": "Grounded"} and {"bool":
      // "Grounded", "value": true} mean the same.
      out.mode = Bool(j, "value", true) ? Mode::True : Mode::False;
      return param("bool", AnimParamKind::Bool);
    }
    bool isInt = j.contains("int");
    if (!isInt && !j.contains("float")) {
      Warn(where + "a condition names no parameter");
      return false;
    }
    if (!param(isInt ? "int" : "float", isInt ? AnimParamKind::Int : AnimParamKind::Float)) return false;
    // The order of this table decides, not the order in the file, and one condition holds one
    // comparison: {"greater": 1, "less": 5} becomes just "greater 1". A range takes two
    // conditions.
    static const std::pair<const char*, Mode> kModes[] = {{"equals", Mode::Equals},
                                                          {"notEqual", Mode::NotEqual},
                                                          {"greater", Mode::Greater},
                                                          {"less", Mode::Less}};
    for (const auto& [key, mode] : kModes) {
      auto it = j.find(key);
      if (it == j.end()) continue;
      auto value = JsonRead::Float(*it);
      if (!value) {
        Wrong(j, key, "a number in the float range");
        continue;
      }
      // Equality is not offered for floats. Leaving the loop here leads to the warning below and
      // refuses the condition, even if it also has "greater" or "less".
      if (!isInt && (mode == Mode::Equals || mode == Mode::NotEqual)) break;
      out.mode = mode;
      out.f = *value;
      // The threshold is kept in both forms: 2.6 is stored as 2.6 in f and as 3 in i.
      out.i = RoundToInt(out.f);
      return true;
    }
    Warn(where + "a condition has no usable comparison");
    return false;
  }

  // Checks everything before it appends, so a refused transition leaves no trace in the index
  // lists. An implicitFrom of 0 or more is the state the transition was written in, and a "from"
  // field is then not read; -1 means the field decides.
  void Transition(AnimLayer& layer, const json& j, int implicitFrom) {
    if (!j.is_object()) return;
    AnimTransition t;
    std::string from =
        implicitFrom >= 0 ? layer.states[static_cast<size_t>(implicitFrom)].name : Str(j, "from");
    std::string to = Str(j, "to");
    std::string where = "transition '" + from + "' -> '" + to + "': ";
    if (implicitFrom >= 0) {
      t.from = implicitFrom;
    } else if (from == "Any") {
      // -1 marks a transition that can start from any state. The word is compared exactly and
      // before the state names are searched.
      t.from = -1;
    } else {
      t.from = layer.FindState(from);
      if (t.from < 0) {
        Warn(where + "unknown state '" + from + "'");
        return;
      }
    }
    t.to = layer.FindState(to);
    if (t.to < 0) {
      Warn(where + "unknown state '" + to + "'");
      return;
    }
    // The exit time counts in clip lengths, not seconds, and a negative one becomes 0. A value
    // that is no number counts as having none, so the transition then needs a condition to be
    // kept.
    if (auto e = j.find("exitTime"); e != j.end()) {
      if (auto v = JsonRead::Float(*e)) {
        t.hasExitTime = true;
        t.exitTime = std::max(0.f, *v);
      } else {
        Wrong(j, "exitTime", "a number in the float range");
      }
    }
    t.toSelf = Bool(j, "toSelf", false);
    if (auto cs = j.find("conditions"); cs != j.end() && cs->is_array()) {
      for (const auto& cj : *cs) {
        AnimCondition c;
        // One bad condition drops the whole transition: without it the transition would fire too often.
        if (!Condition(where, cj, c)) return;
        t.conditions.push_back(c);
      }
    }
    // With neither of them nothing would hold the transition back, and it could fire as soon as
    // its source state is current.
    if (!t.hasExitTime && t.conditions.empty()) {
      Warn(where + "needs a condition or an exit time");
      return;
    }
    layer.transitions.push_back(std::move(t));
    // The other lists refer to transitions by position in layer.transitions, so entries must not
    // be removed or reordered once they are added.
    int idx = static_cast<int>(layer.transitions.size()) - 1;
    const AnimTransition& added = layer.transitions.back();
    if (added.from < 0)
      layer.anyTransitions.push_back(idx);
    else
      layer.states[static_cast<size_t>(added.from)].transitions.push_back(idx);
  }

  // Builds a layer in a local variable and stores it when complete. The index only serves the
  // default name: 0 gives "Base Layer", 1 gives "Layer 1".
  void Layer(const json& j, int index) {
    AnimLayer layer;
    layer.name = Str(j, "name", index == 0 ? "Base Layer" : "Layer " + std::to_string(index));
    if (auto st = j.find("states"); st != j.end() && st->is_array())
      for (const auto& s : *st) State(layer, s);
    if (layer.states.empty()) {
      Warn("layer '" + layer.name + "' has no states and is skipped");
      return;
    }
    std::string def = Str(j, "defaultState");
    if (!def.empty()) {
      layer.defaultState = layer.FindState(def);
      if (layer.defaultState < 0) {
        Warn("layer '" + layer.name + "': unknown default state '" + def + "'; the first state is used");
        layer.defaultState = 0;
      }
    }
    // All states exist by now, so a transition may name one declared after it. Transitions of the
    // layer's own list come before those written inside states, and that order carries over into
    // each state's candidates.
    if (auto ts = j.find("transitions"); ts != j.end() && ts->is_array())
      for (const auto& t : *ts) Transition(layer, t, -1);
    // Transitions written inside a state start from it.
    if (auto st = j.find("states"); st != j.end() && st->is_array())
      for (const auto& s : *st) {
        if (!s.is_object()) continue;
        auto ts = s.find("transitions");
        if (ts == s.end() || !ts->is_array()) continue;
        int from = layer.FindState(Str(s, "name"));
        if (from < 0) continue;
        for (const auto& t : *ts) Transition(layer, t, from);
      }
    // Needs the final transition lists; one added after this call would be missing from picks,
    // exits and idleBefore.
    Candidates(layer);
    c_.layers.push_back(std::move(layer));
  }

  // Merges the Any transitions and the state's own into candidate lists per state, Any first, so
  // that the Any transitions come first whenever the lists are searched in order.
  static void Candidates(AnimLayer& layer) {
    for (size_t si = 0; si < layer.states.size(); ++si) {
      AnimState& s = layer.states[si];
      auto add = [&](int idx) {
        const AnimTransition& t = layer.transitions[static_cast<size_t>(idx)];
        // An Any transition does not lead back into the state it points to unless told to.
        if (t.from < 0 && t.to == static_cast<int>(si) && !t.toSelf) return;
        // In a looping state a transition with an exit time goes into exits alone, to be found by
        // the clip time crossing its point. In a state that plays once it goes into both lists.
        if (!t.hasExitTime || !s.loop) s.picks.push_back(idx);
        // The exit point is stored as a fraction and in clip seconds: exit time 0.75 in a clip of
        // 2 s gives 1.5 s.
        if (t.hasExitTime) s.exits.push_back({idx, t.exitTime, t.exitTime * s.length});
      };
      for (int idx : layer.anyTransitions) add(idx);
      for (int idx : s.transitions) add(idx);
      s.idleBefore = IdleBefore(layer, s);
    }
  }

  // Gives the clip time below which a step of this state has nothing to do but add time, judged
  // from the controller's data alone. Minus infinity means never, because no time is below it;
  // plus infinity means the state sets no limit.
  static float IdleBefore(const AnimLayer& layer, const AnimState& s) {
    constexpr float kNever = -std::numeric_limits<float>::infinity();
    // Far from the float range's ends, so that the margin below holds as relative error.
    constexpr float kTiny = 1e-30f;
    // A step ending below this fraction of a point has crossed it, and a step starting below it
    // has time / length below it, despite rounding.
    constexpr float kMargin = 1.f - 1.f / 1024.f;
    constexpr float kMax = std::numeric_limits<float>::max();
    // Any event rules the state out, wherever it lies in the clip.
    if (!s.events.empty()) return kNever;
    for (const AnimTrack& t : s.tracks)
      if (t.kind == AnimTrackKind::Color || t.kind == AnimTrackKind::Position) return kNever;  // moves
    // A looping state qualifies only with no transition at all. Its limit is then just short of
    // the wrap, where the time has to start over: a length of 1 s gives about 0.999.
    if (s.loop) {
      if (!s.picks.empty() || !s.exits.empty() || !(s.length >= kTiny)) return kNever;
      return std::min(s.length, kMax) * kMargin;  // short of the wrap
    }
    // A transition without an exit time depends on parameters, which can change between any two
    // steps. Those with an exit time are covered by the loop over exits below.
    for (int idx : s.picks)
      if (!layer.transitions[static_cast<size_t>(idx)].hasExitTime) return kNever;  // may fire any time
    float first = std::numeric_limits<float>::infinity();
    for (const AnimState::Exit& e : s.exits) {
      // An exit time of 0 is already reached on entry, so there is no idle stretch before it.
      // Values this tiny would also spoil the relative margin.
      if (!(e.exitTime >= kTiny && e.clip >= kTiny)) return kNever;
      first = std::min(first, e.clip);
    }
    // No events, no moving values and no transitions: a state that plays once can idle at any clip
    // time.
    if (s.exits.empty()) return first;
    // Exit times 0.5 and 2 in a clip of 2 s lie at 1 s and 4 s, so the limit is about 0.999.
    // Capping at kMax first keeps the limit finite when a product of exit time and length has
    // overflowed to infinity.
    return std::min(first, kMax) * kMargin;
  }

 private:
  AnimatorController& c_;
};
}  // namespace

const char* AnimParamKindName(AnimParamKind kind) {
  switch (kind) {
    case AnimParamKind::Trigger:
      return "trigger";
    case AnimParamKind::Bool:
      return "bool";
    case AnimParamKind::Int:
      return "int";
    case AnimParamKind::Float:
      return "float";
  }
  // Reached only by a value outside the enum; it also gives the function a result on every path.
  return "?";
}

// Exact match, -1 when there is none. State refuses a second state of the same name, so at most
// one can match.
int AnimLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// The kind is part of the lookup, so asking for a bool does not find a trigger of the same name.
int AnimatorController::FindParam(std::string_view name, AnimParamKind kind) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].kind == kind && params[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns a complete controller or null. The path is not opened here; it is stored and used to
// label log messages, which is why it is set before the Reader is made.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string path, std::string_view text) {
  auto c = std::make_shared<AnimatorController>();
  c->path = std::move(path);
  Reader r(*c);
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw, and the
  // next test catches it.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    r.Warn("not a JSON object");
    return nullptr;
  }
  // Guards the reading as well: should a json call throw on data the checks did not foresee, the
  // half-filled controller is given up.
  try {
    c->writeDefaults = r.Bool(root, "writeDefaults", true);
    if (auto p = root.find("parameters"); p != root.end()) r.Params(*p);
    auto layers = root.find("layers");
    if (layers != root.end() && layers->is_array()) {
      int i = 0;
      for (const auto& l : *layers)
        if (l.is_object()) r.Layer(l, i++);
    } else {
      r.Layer(root, 0);  // one layer written at the top level
    }
  } catch (const json::exception& e) {
    r.Warn(std::string("unreadable: ") + e.what());
    return nullptr;
  }
  // Layers without states were skipped, so "layers" can be a filled array and still leave nothing.
  // A controller that is returned has at least one layer, and each layer at least one state.
  if (c->layers.empty()) {
    r.Warn("no layer with states");
    return nullptr;
  }
  return c;
}

// The AnimatorSystem service does the loading, so it has to be registered with the Runtime before
// this is called. Resources::LoadController takes the same route.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  return Runtime::Get().GetService<AnimatorSystem>().LoadController(path);
}

std::shared_ptr<const AnimatorController> Resources::LoadController(std::string_view path) {
  return AnimatorController::Load(path);
}

}  // namespace eng
