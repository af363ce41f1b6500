#pragma once
// Scene objects: a name, tag, layer, activity, a transform in a hierarchy, and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng {

class World;

// Told when a watched object stops being usable in the scene: deactivated in its hierarchy, marked for
// destruction, or destroyed. Lets an owner keep a list of idle objects without scanning them all.
class IdleWatch {
 public:
  virtual void OnIdle(uint32_t slot) = 0;

 protected:
  ~IdleWatch() = default;
};

class Object : public Trackable {
 public:
  Object(World& world, std::string name, uint64_t seq);
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Counts layer changes of every object, so an index by layer knows when to rebuild.
  static uint64_t LayerChanges() { return layerChanges_; }

  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInScene() const { return activeInHierarchy_ && !destroyPending_; }
  bool IsPersistent() const;
  // One watcher per object; the watcher must clear itself (nullptr) before it goes away.
  void SetIdleWatch(IdleWatch* watch, uint32_t slot) {
    idleWatch_ = watch;
    idleSlot_ = slot;
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  void SetParent(Object* parent, bool keepWorld = true);
  // Direct child by name, or a '/'-separated path of names.
  Object* FindChild(std::string_view path) const;
  Object* root();

  template <class T, class... A>
  T* Add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->template TakeStepsOf<T>();
    Attach(std::move(c));
    return raw;
  }
  // First component of T or a subclass, skipping those marked for destruction.
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetInParents() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  // Self first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Object* c : children_)
      if (!c->IsDestroyPending())
        if (T* t = c->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  World& world() const { return world_; }
  uint64_t seq() const { return seq_; }

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (Object* c : children_)
      if (!c->IsDestroyPending()) c->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool deferred_ = false;  // created inside a template or scene build; hooks wait for its end
  bool persistent_ = false;
  uint64_t seq_;
  IdleWatch* idleWatch_ = nullptr;
  uint32_t idleSlot_ = 0;
  void NotifyIdle() {
    if (idleWatch_) idleWatch_->OnIdle(idleSlot_);
  }
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
