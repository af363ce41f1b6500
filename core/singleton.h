#pragma once
// Unique manager components.
#include "engine/core/engine.h"

// One per scene, found in the scene on first use.
template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    if (!_instance) {
      _instance = eng::FindFirst<T>();
      if (!_instance) eng::Log::Error("Singleton of type " + eng::TypeName<T>() + " not found in the scene.");
    }
    return _instance.get();
  }

  // The instance if one is active in the scene, without a search or a complaint when there is none.
  static T* IfActive() {
    T* t = _instance.get();
    return t && !t->IsDestroyPending() && t->object().IsActiveInScene() ? t : nullptr;
  }

  void OnCreate() override {
    if (!_instance)
      _instance = static_cast<T*>(this);
    else if (_instance.get() != this)
      eng::Destroy(&object());
  }

 protected:
  static inline eng::Ref<T> _instance;
};

// Registers itself when created and lives across scene loads; never searched for.
template <class T>
class PersistentSingleton : public eng::Component {
 public:
  static T* Instance() { return instance_.get(); }

  void OnCreate() override {
    if (!instance_)
      instance_ = static_cast<T*>(this);
    else if (instance_.get() != this)
      eng::Destroy(&object());
    eng::MarkPersistent(&object());
  }

 private:
  static inline eng::Ref<T> instance_;
};
