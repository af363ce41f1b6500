#pragma once
// Code attached to animator states by name. Each state of each animator gets its own instance,
// made when the animator loads its controller, so a behaviour may keep fields per state.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class Animator;

// The state a behaviour is called for.
struct StateInfo {
  std::string_view name;
  int layer = 0;
  float length = 1.f;          // clip length in seconds
  float normalizedTime = 0.f;  // grows past 1 while a looping state keeps playing
  float speed = 1.f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  // Fields set in the controller file ({"name": "PlaySE", "params": {...}}); called once after creation.
  virtual void Configure(const nlohmann::json& params) { (void)params; }
  virtual void OnStateEnter(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  virtual void OnStateExit(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  // Every animator step while the state plays (not while frozen).
  virtual void OnStateUpdate(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  // False for a kind registered by type that keeps the empty OnStateUpdate: the animator skips the
  // call, and with it a visit to the behaviour, on every step.
  bool TakesStateUpdate() const { return takesStateUpdate_; }

 private:
  friend class StateBehaviours;
  bool takesStateUpdate_ = true;
};

// Process-wide registry of behaviour kinds by name ("AIAutoDecision").
class StateBehaviours {
 public:
  using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
  static void Register(std::string name, Factory factory);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), [] {
      auto b = std::make_unique<T>();
      using Hook = void (StateBehaviour::*)(Animator&, const StateInfo&);
      static_cast<StateBehaviour&>(*b).takesStateUpdate_ = !std::is_same_v<decltype(&T::OnStateUpdate), Hook>;
      return std::unique_ptr<StateBehaviour>(std::move(b));
    });
  }
  static bool Has(std::string_view name);
  // Null when no kind of that name is registered.
  static std::unique_ptr<StateBehaviour> Create(std::string_view name);
};

}  // namespace eng
