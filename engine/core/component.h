#pragma once
// Base of every behaviour attached to a scene object.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Object;
class Transform;
class Collider;
struct Contact;
class Routine;
class World;
class Scheduler;
struct RoutineEntry;

// Argument of a method called by name (timed calls and animation events).
struct MethodArg {
  int i = 0;
  float f = 0.f;
  std::string s;
};

// Names a started routine. Ids are never reused, so an old handle cannot name a newer routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
  // Started and neither finished nor stopped (asks the current runtime).
  bool IsRunning() const;
};

namespace detail {
// Numbers component classes from 1 in the order they are first added; 0 once the numbers run out.
uint16_t NextClassId();
template <class T>
uint16_t ClassIdOf() {
  static const uint16_t id = NextClassId();
  return id;
}
}  // namespace detail

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Read from flags mirrored on the component, without a look at the object: frame loops ask this of
  // thousands of components.
  bool IsActiveAndEnabled() const { return enabled_ && objectActive_ && !destroyPending_; }

  // Lower runs first within a frame phase; ties keep creation order.
  virtual int UpdateOrder() const { return 0; }

  // Hooks. A component takes part in Update, LateUpdate and FixedUpdate when its class (or a base
  // of it other than Component) declares them; that is read from the type when the component is
  // added, so an override that calls its base's hook keeps its place.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnContactEnter(const Contact&) {}
  virtual void OnContactExit(const Contact&) {}

  // Routines: run at once up to their first wait; stop with deactivation or destruction.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Methods callable by name, bound once (usually in OnCreate or the constructor).
  template <class C>
  void BindMethod(std::string name, void (C::*m)()) {
    Bind(std::move(name), ArgKind::None, [this, m](const MethodArg&) { (static_cast<C*>(this)->*m)(); });
  }
  template <class C>
  void BindMethod(std::string name, void (C::*m)(int)) {
    Bind(std::move(name), ArgKind::Int, [this, m](const MethodArg& a) { (static_cast<C*>(this)->*m)(a.i); });
  }
  template <class C>
  void BindMethod(std::string name, void (C::*m)(float)) {
    Bind(std::move(name), ArgKind::Float,
         [this, m](const MethodArg& a) { (static_cast<C*>(this)->*m)(a.f); });
  }
  template <class C>
  void BindMethod(std::string name, void (C::*m)(std::string)) {
    Bind(std::move(name), ArgKind::String,
         [this, m](const MethodArg& a) { (static_cast<C*>(this)->*m)(a.s); });
  }
  template <class C>
  void BindMethod(std::string name, void (C::*m)(const std::string&)) {
    Bind(std::move(name), ArgKind::String,
         [this, m](const MethodArg& a) { (static_cast<C*>(this)->*m)(a.s); });
  }
  bool HasMethod(std::string_view name) const;

  // The physics callbacks the component's class declares, read from the type like the per-frame
  // steps: the physics skips calls that would land in the empty base hooks.
  enum PhysicsHook : uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kContactEnter = 8,
    kContactExit = 16,
    kAllPhysicsHooks = 31
  };
  bool TakesPhysicsHook(PhysicsHook h) const { return (physicsHooks_ & h) != 0; }
  // Bodies and colliders say so when built, so the physics sorts a moved object's components
  // without a cast per component.
  enum class PhysicsRole : uint8_t { None, Body, Collider };
  PhysicsRole physicsRole() const { return physicsRole_; }
  // Calls a bound method now; false when this component has none of that name.
  bool CallMethod(std::string_view name, const MethodArg& arg = {});

  // Timed calls by method name, in scaled game time. They keep running while the
  // component is disabled or its object inactive, and die with the component.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 protected:
  explicit Component(PhysicsRole role) : physicsRole_(role) {}

 private:
  friend class Object;
  friend class World;
  friend class Scheduler;
  enum class ArgKind { None, Int, Float, String };
  struct Binding {
    std::string name;
    ArgKind kind;
    // Shared so that a call holds its target without copying it, even if it rebinds the name.
    std::shared_ptr<const std::function<void(const MethodArg&)>> fn;
  };
  void Bind(std::string name, ArgKind kind, std::function<void(const MethodArg&)> fn);
  // The per-frame steps T declares itself. The hooks must be public to be seen here.
  template <class T>
  void TakeStepsOf() {
    classId_ = detail::ClassIdOf<T>();
    using Hook = void (Component::*)();
    hasUpdate_ = !std::is_same_v<decltype(&T::Update), Hook>;
    hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
    hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
    using TriggerHook = void (Component::*)(Collider&);
    using ContactHook = void (Component::*)(const Contact&);
    physicsHooks_ =
        static_cast<uint8_t>((std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ? 0 : kTriggerEnter) |
                             (std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ? 0 : kTriggerStay) |
                             (std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ? 0 : kTriggerExit) |
                             (std::is_same_v<decltype(&T::OnContactEnter), ContactHook> ? 0 : kContactEnter) |
                             (std::is_same_v<decltype(&T::OnContactExit), ContactHook> ? 0 : kContactExit));
  }

  Object* object_ = nullptr;
  uint64_t seq_ = 0;
  bool enabled_ = true;
  bool created_ = false;       // OnCreate ran
  bool live_ = false;          // OnEnable ran without a matching OnDisable
  bool objectActive_ = false;  // the object is active in the scene: active in its hierarchy, not dying
  bool started_ = false;       // OnStart ran
  bool queuedStart_ = false;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool hasFixedUpdate_ = false;
  uint8_t physicsHooks_ = kAllPhysicsHooks;  // until the type is known, everything is delivered
  PhysicsRole physicsRole_ = PhysicsRole::None;
  uint16_t classId_ = 0;  // of its own class, set by Object::Add; 0 when unknown
  int routineCount_ = 0;
  int invokeCount_ = 0;
  RoutineEntry* routines_ = nullptr;  // this component's live routines, linked through their entries
  std::vector<Binding> methods_;

  template <class T>
  friend T* ComponentAs(Component* c);
};

namespace detail {
// Per queried type T, whether a component of class id is a T: 0 not asked yet, then kIsA or kIsNotA.
// Relaxed atomics: two threads asking at once write the same answer.
inline constexpr uint16_t kClassTableSize = 1024;
inline constexpr uint8_t kIsA = 1, kIsNotA = 2;
template <class T>
struct IsATable {
  static inline std::atomic<uint8_t> answers[kClassTableSize];
};
template <class T>
concept DownFromComponent = std::is_base_of_v<Component, T> && requires(Component* c) {
  static_cast<T*>(c);
};
}  // namespace detail

// The component as a T or a subclass of T, else null: what dynamic_cast<T*> answers. Lookups by type
// run thousands of times a frame, so the answer for each pair of classes is asked once and kept.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (detail::DownFromComponent<T>) {
    const uint16_t id = c->classId_;
    if (id != 0 && id < detail::kClassTableSize) {
      std::atomic<uint8_t>& slot = detail::IsATable<T>::answers[id];
      const uint8_t known = slot.load(std::memory_order_relaxed);
      if (known == detail::kIsA) return static_cast<T*>(c);
      if (known == detail::kIsNotA) return nullptr;
      T* t = dynamic_cast<T*>(c);
      slot.store(t ? detail::kIsA : detail::kIsNotA, std::memory_order_relaxed);
      return t;
    }
  }
  return dynamic_cast<T*>(c);
}

}  // namespace eng
