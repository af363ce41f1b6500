/*
 * Owns the scene's objects and takes their components through creation, enabling, start, updates
 * and destruction. Activating a component runs OnCreate and OnEnable at once and queues its start;
 * RunPendingStarts later calls OnStart and enters it in the sorted lists that the three update
 * phases walk. Destroy only marks, and ProcessDestroyed runs the last hooks and frees the memory,
 * so raw pointers held by the lists stay usable in between. During a build, the hooks of new
 * objects wait for the outermost EndBuild.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>

#include "engine/core/frame_probe.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scheduler.h"

namespace eng {

World::~World() {
  DestroyAll();
}

Object* World::CreateObject(std::string name) {
  auto obj = std::make_unique<Object>(*this, std::move(name), nextSeq_++);
  Object* raw = obj.get();
  objects_.push_back(std::move(obj));
  if (buildDepth_ > 0) {
    raw->deferred_ = true;
    built_.push_back(raw);
  }
  return raw;
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  // A builder that instantiates another template raises the depth to 2; the inner EndBuild brings
  // it to 1 and leaves the waking to the outer one.
  if (--buildDepth_ > 0) return;
  std::vector<Object*> list;
  // Taken out first, because a hook run below may start a build of its own and fill built_ again.
  list.swap(built_);
  // All flags are cleared before the first hook, so a hook that activates or extends a later
  // object of the list takes effect at once. Activate's created_ and live_ checks keep the second
  // loop from repeating those hooks.
  for (Object* o : list) o->deferred_ = false;
  for (Object* o : list)
    if (o->activeInHierarchy_ && !o->IsDestroyPending()) Awaken(*o);
}

void World::Awaken(Object& o) {
  // Goes by index because a hook may attach components, and stops as soon as a hook deactivates
  // the object.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) Activate(*o.components_[i]);
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.queuedStart_) return;
  c.queuedStart_ = true;
  pendingStart_.push_back(&c);
}

void World::Activate(Component& c) {
  if (c.IsDestroyPending()) return;
  if (!c.created_) {
    c.created_ = true;
    // Queued before OnCreate, so a component starts ahead of those its OnCreate attaches. created_
    // is already set, so a nested Activate cannot run OnCreate twice.
    QueueStart(c);
    c.OnCreate();
  }
  // Everything is tested again, since OnCreate may have disabled, deactivated or destroyed the
  // component. live_ pairs each OnEnable with one OnDisable.
  if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_ && !c.IsDestroyPending()) {
    c.live_ = true;
    c.OnEnable();
  }
}

void World::Deactivate(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
}

void World::OnAttached(Component& c) {
  c.seq_ = nextSeq_++;
  Object& o = *c.object_;
  c.objectActive_ = o.activeInHierarchy_ && !o.destroyPending_;
  // A deferred object's components wait for EndBuild, an inactive object's for the Propagate that
  // activates it.
  if (o.deferred_ || !o.activeInHierarchy_) return;
  Activate(c);
}

void World::SetActive(Object& o, bool active) {
  if (o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  Propagate(o, !o.parent_ || o.parent_->activeInHierarchy_);
}

void World::Propagate(Object& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_;
  // The children depend on this object only through this value, so if it is unchanged the whole
  // subtree can be skipped.
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  if (!now) o.NotifyIdle();
  for (auto& c : o.components_) c->objectActive_ = now && !o.destroyPending_;
  // A deferred object only records its flags; EndBuild reads activeInHierarchy_ to decide whether
  // to wake it.
  if (!o.deferred_) {
    if (now) {
      Awaken(o);
    } else {
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        Deactivate(c);
        scheduler_.StopAll(c);
      }
    }
  }
  // Passes the field and not now, because a hook above may have switched the object again.
  for (size_t i = 0; i < o.children_.size(); ++i) Propagate(*o.children_[i], o.activeInHierarchy_);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  Object& o = *c.object_;
  if (o.deferred_ || !o.activeInHierarchy_ || !c.created_) return;
  if (enabled)
    Activate(c);
  else
    Deactivate(c);
}

void World::Reparent(Object& o, Object* parent, bool keepWorld) {
  if (parent == o.parent_) return;
  // Walks up from the new parent; meeting o on the way means the link would close a loop and later
  // walks up or down the tree would not end.
  for (Object* p = parent; p; p = p->parent_)
    if (p == &o) {
      Log::Error("SetParent would make '" + o.name() + "' its own ancestor; ignored", &o);
      return;
    }
  // Read before the links change, since the world matrix depends on the old parent.
  glm::mat4 world = o.transform_.worldMatrix();
  if (o.parent_) std::erase(o.parent_->children_, &o);
  o.parent_ = parent;
  if (parent) parent->children_.push_back(&o);
  if (keepWorld)
    o.transform_.SetWorldMatrix(world);
  else
    o.transform_.ParentChanged();
  Propagate(o, !parent || parent->activeInHierarchy_);
}

void World::MarkPersistent(Object* obj) {
  if (!obj) return;
  // The flag goes on the root because ClearScene tests only roots; marking a child therefore keeps
  // its whole tree.
  obj->root()->persistent_ = true;
}

void World::MarkTree(Object& o) {
  o.destroyPending_ = true;
  o.NotifyIdle();
  for (auto& c : o.components_) {
    c->destroyPending_ = true;
    c->objectActive_ = false;
  }
  for (Object* ch : o.children_) MarkTree(*ch);
}

void World::Destroy(Object* obj) {
  if (!obj || obj->destroyPending_) return;
  MarkTree(*obj);
  anyDestroyPending_ = true;
}

void World::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyedComponents_.push_back(c);
  anyDestroyPending_ = true;
}

void World::DestroyAfter(Object* obj, float seconds) {
  if (!obj) return;
  timedDestroys_.push_back({Ref<Object>(obj), now + seconds});
}

void World::RunTimedDestroys(double t) {
  if (timedDestroys_.empty()) return;
  for (auto& td : timedDestroys_)
    if (td.obj && t + 1e-5 >= td.due) {
      Destroy(td.obj.get());
      td.obj.reset();
    }
  std::erase_if(timedDestroys_, [](const TimedDestroy& td) { return !td.obj; });
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

const std::vector<Object*>* World::Tagged(std::string_view tag) const {
  // Null means that no list is kept for this tag and the caller must scan objects_; an empty list
  // means that no object has the tag.
  if (tag == kUntagged) return nullptr;
  for (const TagList& t : tagLists_)
    if (t.tag == tag) return &t.objects;
  static const std::vector<Object*> kNone;
  return &kNone;
}

// Expects o.tag_ to hold the new tag already. Each list stays sorted by seq_, so FindWithTag
// returns the earliest created match, as a scan of objects_ would.
void World::Retag(Object& o, std::string_view oldTag) {
  if (oldTag != kUntagged)
    for (TagList& t : tagLists_)
      if (t.tag == oldTag) {
        std::erase(t.objects, &o);
        break;
      }
  if (o.tag_ == kUntagged) return;
  auto list =
      std::find_if(tagLists_.begin(), tagLists_.end(), [&o](const TagList& t) { return t.tag == o.tag_; });
  if (list == tagLists_.end()) list = tagLists_.insert(tagLists_.end(), TagList{o.tag_, {}});
  auto& v = list->objects;
  // Mostly a new object tagged as it is built: it goes last.
  const uint64_t seq = o.seq_;
  v.insert(std::partition_point(v.begin(), v.end(), [seq](const Object* x) { return x->seq_ < seq; }), &o);
}

Object* World::FindWithTag(std::string_view tag) const {
  if (const std::vector<Object*>* tagged = Tagged(tag)) {
    for (Object* o : *tagged)
      if (o->IsActiveInScene()) return o;
    return nullptr;
  }
  for (const auto& o : objects_)
    if (o->IsActiveInScene() && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (const std::vector<Object*>* tagged = Tagged(tag)) {
    for (Object* o : *tagged)
      if (o->IsActiveInScene()) out.push_back(o);
    return out;
  }
  for (const auto& o : objects_)
    if (o->IsActiveInScene() && o->tag_ == tag) out.push_back(o.get());
  return out;
}

Object* World::FindByName(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->IsActiveInScene() && o->name_ == name) return o.get();
  return nullptr;
}

// Keeps the list sorted by UpdateOrder, then by seq_. With (order, seq) entries (0, 3), (0, 12),
// (5, 1), a new (0, 7) goes between the first two.
void World::Insert(List& list, Component& c) {
  int order = c.UpdateOrder();
  auto before = [order, &c](Component* x) {
    int xo = x->UpdateOrder();
    return xo < order || (xo == order && x->seq_ < c.seq_);
  };
  if (list.empty() || before(list.back())) {
    list.push_back(&c);
    return;
  }
  auto it = std::partition_point(list.begin(), list.end(), before);
  list.insert(it, &c);
}

void World::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Swapped out so that components queued by an OnStart wait for the next call and do not disturb
  // this loop.
  startScratch_.swap(pendingStart_);
  for (Component* c : startScratch_) {
    if (c->IsDestroyPending()) {
      c->queuedStart_ = false;
      continue;
    }
    if (!c->IsActiveAndEnabled()) {
      // queuedStart_ stays true, so a later QueueStart does not add it a second time.
      pendingStart_.push_back(c);  // waits for its first enable
      continue;
    }
    c->queuedStart_ = false;
    c->started_ = true;
    c->OnStart();
    // Entered only after OnStart, so no update comes before the start. A component disabled later
    // keeps its place, and RunList skips it.
    if (c->hasUpdate_) Insert(update_, *c);
    if (c->hasLateUpdate_) Insert(lateUpdate_, *c);
    if (c->hasFixedUpdate_) Insert(fixedUpdate_, *c);
  }
  startScratch_.clear();
}

void World::RunList(List& list, void (Component::*hook)()) {
  if (FrameProbe* probe = FrameProbe::current()) {
    RunListTimed(list, hook, *probe);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // Tested right before the call, since an earlier hook in the same pass may have disabled,
    // deactivated or destroyed this component.
    if (!c->enabled_ || !c->objectActive_ || c->destroyPending_) continue;
    (c->*hook)();
  }
}

void World::RunListTimed(List& list, void (Component::*hook)(), FrameProbe& probe) {
  using Clock = std::chrono::steady_clock;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->enabled_ || !c->objectActive_ || c->destroyPending_) continue;
    const Clock::time_point start = Clock::now();
    (c->*hook)();
    probe.OnComponent(*c, std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void World::RunFixedUpdate() {
  RunList(fixedUpdate_, &Component::FixedUpdate);
}
void World::RunUpdate() {
  RunList(update_, &Component::Update);
}
void World::RunLateUpdate() {
  RunList(lateUpdate_, &Component::LateUpdate);
}

void World::Teardown(std::vector<Object*>& dead) {
  // Disable first, then destroy, so OnDestroy sees its siblings already quiet.
  for (Object* o : dead)
    for (size_t i = 0; i < o->components_.size(); ++i) Deactivate(*o->components_[i]);
  for (Object* o : dead)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      scheduler_.StopAll(c);
      // Propagate stops routines but leaves timed calls in place, so they must be dropped here,
      // before their owner pointer dangles.
      scheduler_.ForgetInvokes(c);
      if (c.created_) c.OnDestroy();
    }
}

bool World::ProcessDestroyed() {
  if (!anyDestroyPending_) return false;
  // Hooks may destroy more, which sets the flag again and asks for another round. After 16 rounds
  // the rest waits for the next call.
  for (int round = 0; round < 16 && anyDestroyPending_; ++round) {
    anyDestroyPending_ = false;

    // Taken out, since the hooks below may queue more; its storage comes back at the end.
    std::vector<Component*> comps;
    comps.swap(destroyedComponents_);
    // Teardown handles the components of dying objects; keeping them here as well would run their
    // OnDestroy twice.
    std::erase_if(comps, [](Component* c) { return c->object_->destroyPending_; });
    for (Component* c : comps) {
      Deactivate(*c);
      scheduler_.StopAll(*c);
      scheduler_.ForgetInvokes(*c);
      if (c->created_) c->OnDestroy();
    }

    std::vector<Object*> dead;
    dead.swap(deadScratch_);
    for (auto& o : objects_)
      if (o->destroyPending_) dead.push_back(o.get());
    Teardown(dead);

    auto pending = [](Component* c) { return c->IsDestroyPending(); };
    // These lists hold raw pointers, so they are purged before the components are freed below.
    std::erase_if(update_, pending);
    std::erase_if(lateUpdate_, pending);
    std::erase_if(fixedUpdate_, pending);
    std::erase_if(pendingStart_, pending);

    for (Component* c : comps) {
      auto& v = c->object_->components_;
      std::erase_if(v, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : dead) {
      // A surviving parent must drop its pointer to the dead child; a dying parent goes away with
      // its own list.
      if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
      for (Object* ch : o->children_)
        if (!ch->destroyPending_) {
          ch->parent_ = nullptr;  // moved under a dying parent after the mark: it survives as a root
          ch->transform_.ParentChanged();
          // As a root it has no inactive parent any more, so it becomes active if its own
          // activeSelf_ is set.
          Propagate(*ch, true);
        }
    }
    if (!dead.empty()) {
      std::erase_if(built_, [](Object* o) { return o->destroyPending_; });
      for (TagList& t : tagLists_) std::erase_if(t.objects, [](Object* o) { return o->destroyPending_; });
      std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyPending_; });
    }
    // Keep the lists' storage for the next time, so a steady frame does not allocate.
    dead.clear();
    deadScratch_.swap(dead);
    // If a hook has queued more components, the list is left alone, since the swap would lose
    // them.
    if (destroyedComponents_.empty()) {
      comps.clear();
      destroyedComponents_.swap(comps);
    }
  }
  return true;
}

void World::ClearScene() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_ && !o->destroyPending_) roots.push_back(o.get());
  std::vector<Ref<Object>> refs(roots.begin(), roots.end());
  // All roots are deactivated before any is destroyed, so each OnDisable runs while the other
  // roots are still unmarked. The Refs are tested because those hooks may destroy roots
  // themselves.
  for (auto& r : refs)
    if (r) SetActive(*r, false);
  for (auto& r : refs)
    if (r) Destroy(r.get());
  // Drops every timed destroy, those aimed at persistent objects included.
  timedDestroys_.clear();
  ProcessDestroyed();
}

void World::DestroyAll() {
  // Takes persistent roots too. Several rounds are needed because an OnDestroy may create objects;
  // what remains after four is freed by the clear below.
  for (int round = 0; round < 4 && !objects_.empty(); ++round) {
    for (auto& o : objects_)
      if (!o->parent_) Destroy(o.get());
    ProcessDestroyed();
  }
  tagLists_.clear();
  objects_.clear();
}

// ---- free functions over the current world ----

World& CurrentWorld() {
  return Runtime::Get().world();
}
Object* CreateObject(std::string name) {
  return CurrentWorld().CreateObject(std::move(name));
}
void Destroy(Object* obj) {
  CurrentWorld().Destroy(obj);
}
void Destroy(Component* c) {
  CurrentWorld().Destroy(c);
}
void Destroy(Object* obj, float delaySeconds) {
  CurrentWorld().DestroyAfter(obj, delaySeconds);
}
void MarkPersistent(Object* obj) {
  CurrentWorld().MarkPersistent(obj);
}
Object* FindWithTag(std::string_view tag) {
  return CurrentWorld().FindWithTag(tag);
}
std::vector<Object*> FindAllWithTag(std::string_view tag) {
  return CurrentWorld().FindAllWithTag(tag);
}
Object* FindByName(std::string_view name) {
  return CurrentWorld().FindByName(name);
}

}  // namespace eng
