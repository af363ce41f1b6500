#pragma once
// An animator controller: parameters, layers of states and the transitions between them, read from
// "Animators/<name>.json" (format in engine/anim/README.md). Loaded once per runtime and shared,
// read-only, by every animator that uses it.
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Sprite;

enum class AnimParamKind { Trigger, Bool, Int, Float };
const char* AnimParamKindName(AnimParamKind kind);

struct AnimParamDef {
  std::string name;
  AnimParamKind kind = AnimParamKind::Trigger;
  bool b = false;  // default of a bool
  int i = 0;       // default of an int
  float f = 0.f;   // default of a float
};

struct AnimCondition {
  enum class Mode { Trigger, True, False, Equals, NotEqual, Greater, Less };
  int param = -1;
  Mode mode = Mode::Trigger;
  int i = 0;
  float f = 0.f;
};

struct AnimTransition {
  int from = -1;  // state index, or -1 for Any
  int to = 0;
  bool hasExitTime = false;
  float exitTime = 0.f;  // normalized
  bool toSelf = false;   // an Any transition may re-enter the state it points to
  std::vector<AnimCondition> conditions;
};

struct AnimEvent {
  float time = 0.f;  // seconds into the clip
  std::string method;
  MethodArg arg;
};

enum class AnimTrackKind { Sprite, Color, Position, Active, Enabled };

// What a track writes to, resolved per animator: an object, its AnimTarget or a component by kind name.
struct AnimBinding {
  enum class Kind { Object, Target, Component };
  Kind kind = Kind::Object;
  std::string path;       // child path below the animator's object; empty: the object itself
  std::string component;  // Component: type name of the component
};

// One animated property: a binding and what of it a track writes.
struct AnimProperty {
  int binding = 0;
  AnimTrackKind kind = AnimTrackKind::Sprite;
  // Active, enabled and position can be read back, so states that leave them alone restore them.
  bool Restorable() const { return kind != AnimTrackKind::Sprite && kind != AnimTrackKind::Color; }
};

struct AnimTrack {
  AnimTrackKind kind = AnimTrackKind::Sprite;
  int binding = 0;
  int property = 0;
  bool step = false;   // colour and position: hold each key instead of interpolating
  bool keepZ = false;  // position keys gave only x and y
  std::vector<float> times;
  std::vector<std::string> sprites;  // Sprite
  // Sprite: each key's sprite, loaded with the controller by the runtime that keeps it.
  std::vector<std::shared_ptr<Sprite>> frames;
  std::vector<Vec4> values;  // Color (rgba), Position (xyz)
  std::vector<char> flags;   // Active, Enabled
};

struct AnimBehaviourSpec {
  std::string name;
  std::shared_ptr<const nlohmann::json> params;  // always set once loaded; an object at least
};

struct AnimState {
  std::string name;
  float length = 1.f;
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimBehaviourSpec> behaviours;
  std::vector<AnimEvent> events;  // sorted by time
  std::vector<AnimTrack> tracks;
  std::vector<int> transitions;  // indices into the layer's transitions, in file order
  std::vector<int> properties;   // animated by this state's tracks

  // Worked out once the layer is read, so that a step looks only at what can fire from here.
  // Tested as a step begins: the layer's Any transitions that may lead here, then this state's own,
  // in file order; exit-time ones only if the state does not loop (a loop's exit is a moment).
  std::vector<int> picks;
  struct Exit {
    int transition = 0;
    float exitTime = 0.f;  // normalized
    float clip = 0.f;      // exitTime * length: clip seconds
  };
  // Tested as clip time passes: the exit-time transitions among the same, in the same order.
  std::vector<Exit> exits;
  // While a step ends below this clip time it can do nothing but move the time on (its tracks may
  // still change key: the animator lowers this to the next key): no events, no colour or position
  // tracks, and whatever may leave the state waits for an exit time further on; a looping state
  // has no way out at all and the bound stays short of its end. Kept a little short of the first
  // exit or the end, so that the normalized test and the wrap cannot round either way. Minus
  // infinity where that never holds.
  float idleBefore = -std::numeric_limits<float>::infinity();
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  int defaultState = 0;
  std::vector<AnimTransition> transitions;
  std::vector<int> anyTransitions;  // indices into transitions, in file order
  std::vector<int> properties;      // animated by any state of the layer
  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  std::string path;
  std::vector<AnimParamDef> params;
  std::vector<AnimLayer> layers;
  std::vector<AnimBinding> bindings;
  std::vector<AnimProperty> properties;
  // Entering a state writes the bind-time value of every restorable property of its layer that it
  // does not animate itself (a hitbox switched on by an interrupted attack goes off again).
  bool writeDefaults = true;

  int FindParam(std::string_view name, AnimParamKind kind) const;

  // Reads a controller; problems in the content are logged once with the path and skipped.
  // Null when the text is not a usable controller at all.
  static std::shared_ptr<AnimatorController> Parse(std::string path, std::string_view text);
  // "Test/Example" is assets/Animators/Test/Example.json; cached by the runtime's AnimatorSystem.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
};

}  // namespace eng
