#pragma once
// Owns the scene objects, runs their hooks in the frame's phases and answers finds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Scheduler;
class FrameProbe;

class World {
 public:
  explicit World(Scheduler& scheduler) : scheduler_(scheduler) {}
  ~World();

  Object* CreateObject(std::string name);
  void Destroy(Object* obj);
  void Destroy(Component* c);
  void DestroyAfter(Object* obj, float seconds);
  void MarkPersistent(Object* obj);

  // Template and scene builds: hooks of objects created meanwhile wait until the outermost ends.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* FindByName(std::string_view name) const;
  template <class T>
  T* FindFirst() const {
    for (const auto& o : objects_)
      if (o->IsActiveInScene())
        if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o->IsActiveInScene())
        for (T* t : o->GetAll<T>()) out.push_back(t);
    return out;
  }
  // What FindAll<T> and FindAllWithTag would list, in the same order, handed to f one at a time
  // without building a list; f must not create or destroy objects.
  template <class T, class F>
  void ForEachFound(F&& f) const {
    for (const auto& o : objects_)
      if (o->IsActiveInScene())
        for (const auto& c : o->components())
          if (!c->IsDestroyPending())
            if (auto* t = ComponentAs<T>(c.get())) f(*t);
  }
  template <class F>
  void ForEachWithTag(std::string_view tag, F&& f) const {
    if (const std::vector<Object*>* tagged = Tagged(tag)) {
      for (size_t i = 0; i < tagged->size(); ++i) {
        Object* o = (*tagged)[i];
        if (o->IsActiveInScene() && o->CompareTag(tag)) f(*o);
      }
      return;
    }
    for (const auto& o : objects_)
      if (o->IsActiveInScene() && o->CompareTag(tag)) f(*o);
  }
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // Frame phases.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunTimedDestroys(double now);
  // Deferred destruction; true if anything went.
  bool ProcessDestroyed();
  // Scene switch: disables, then destroys, every object not marked persistent.
  void ClearScene();
  // Runtime teardown.
  void DestroyAll();

  // Internal, used by Object and Component.
  void OnAttached(Component& c);
  void SetActive(Object& o, bool active);
  void SetEnabled(Component& c, bool enabled);
  void Reparent(Object& o, Object* parent, bool keepWorld);
  void Retag(Object& o, std::string_view oldTag);
  Scheduler& scheduler() { return scheduler_; }
  double now = 0;  // scaled time, mirrored by the runtime for delayed destroys

 private:
  void Propagate(Object& o, bool parentActive);
  void Awaken(Object& o);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void MarkTree(Object& o);
  void QueueStart(Component& c);
  void Teardown(std::vector<Object*>& dead);
  using List = std::vector<Component*>;
  void RunList(List& list, void (Component::*hook)());
  void RunListTimed(List& list, void (Component::*hook)(), FrameProbe& probe);
  void Insert(List& list, Component& c);
  // The objects bearing a tag other than the default, in creation order like objects_; null for
  // the default tag, which every untouched object bears and which a find walks everything for.
  const std::vector<Object*>* Tagged(std::string_view tag) const;
  struct TagList {
    std::string tag;
    std::vector<Object*> objects;
  };
  std::vector<TagList> tagLists_;

  Scheduler& scheduler_;
  std::vector<std::unique_ptr<Object>> objects_;
  uint64_t nextSeq_ = 1;
  int buildDepth_ = 0;
  std::vector<Object*> built_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  List update_, lateUpdate_, fixedUpdate_;
  bool listsDirty_ = false;
  bool anyDestroyPending_ = false;
  std::vector<Component*> destroyedComponents_;
  std::vector<Object*> deadScratch_;
  struct TimedDestroy {
    Ref<Object> obj;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
};

// The current runtime's world.
World& CurrentWorld();
Object* CreateObject(std::string name);
void Destroy(Object* obj);
void Destroy(Component* c);
void Destroy(Object* obj, float delaySeconds);
void MarkPersistent(Object* obj);
Object* FindWithTag(std::string_view tag);
std::vector<Object*> FindAllWithTag(std::string_view tag);
Object* FindByName(std::string_view name);
template <class T>
T* FindFirst() {
  return CurrentWorld().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
  return CurrentWorld().FindAll<T>();
}

}  // namespace eng
