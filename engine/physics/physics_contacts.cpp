// Triggers (our own overlap pass), solid contacts, and the queued callbacks delivered after a step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_list.h"

namespace eng {

using namespace physics_detail;

namespace {
Component::PhysicsHook HookOf(int kind) {
  static constexpr Component::PhysicsHook kHooks[] = {Component::kTriggerEnter, Component::kTriggerStay,
                                                      Component::kTriggerExit, Component::kContactEnter,
                                                      Component::kContactExit};
  return kHooks[kind];
}
}  // namespace

// ---- triggers ----

// Colliders without a body each get a static body of their own, so "same Box2D body" does not
// cover them: without a body on the way, an object and its descendants are one thing.
bool PhysicsWorld::OneStaticHierarchy(const Collider& a, const Collider& b) {
  if (a.link().body || b.link().body) return false;
  return IsSelfOrAncestor(&a.object(), &b.object()) || IsSelfOrAncestor(&b.object(), &a.object());
}

// Any component on the collider's object, or on the object of its body, declaring one of hooks.
bool PhysicsWorld::Hears(const Collider& self, const Body* body, uint8_t hooks) {
  auto on = [hooks](const Object& o) {
    for (const auto& comp : o.components())
      if (comp->TakesPhysicsHook(static_cast<Component::PhysicsHook>(hooks))) return true;
    return false;
  };
  return on(self.object()) || (body && &body->object() != &self.object() && on(body->object()));
}

// Which trigger hooks anyone on the collider hears, found once per pass: nothing the pass does
// adds or removes components, so the events it queues can read this instead of looking again.
uint8_t PhysicsWorld::TriggerHooks(Collider& c) {
  if (c.link().hearsPass != triggerPass_) {
    c.link().hearsPass = triggerPass_;
    uint8_t heard = 0;
    for (uint8_t hook : {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit})
      if (Hears(c, c.link().body, hook)) heard |= hook;
    c.link().hearsTriggers = heard;
  }
  return c.link().hearsTriggers;
}

bool PhysicsWorld::HearsTriggers(Collider& c) {
  return TriggerHooks(c) != 0;
}

void PhysicsWorld::QueuePassPair(EventKind kind, Collider& a, Collider& b) {
  const uint8_t hook = HookOf(static_cast<int>(kind));
  if (TriggerHooks(a) & hook) queue_.push_back(Event{kind, &a, &b, a.link().body, b.link().body});
  if (TriggerHooks(b) & hook) queue_.push_back(Event{kind, &b, &a, b.link().body, a.link().body});
}

void PhysicsWorld::TriggerPass() {
  nextPairs_.clear();
  ++triggerPass_;
  IndexLayers();
  // Every fixture a pair may use, with its bounds, once: the pass reads no body or shape twice.
  // Only the set of pairs matters (it is sorted below), so the tests may run in any order.
  PassIndex& index = *pass_;
  index.fixtures.clear();
  index.hearing.clear();
  for (size_t l = 0; l < byLayer_.size(); ++l) {
    index.begin[l] = index.fixtures.size();
    index.hearingBegin[l] = index.hearing.size();
    for (Collider* c : byLayer_[l]) {
      if (c->link().fixtures.empty()) continue;
      const bool hears = HearsTriggers(*c);
      for (b2Fixture* g : c->link().fixtures) {
        const b2Body* body = g->GetBody();
        if (!body->IsEnabled()) continue;  // never in Box2D's tree, so never touching
        index.fixtures.push_back({g->GetAABB(0), TightBounds(*g->GetShape(), body->GetTransform()), g, c});
        if (hears) index.hearing.push_back(index.fixtures.back());
      }
    }
  }
  index.begin[byLayer_.size()] = index.fixtures.size();
  index.hearingBegin[byLayer_.size()] = index.hearing.size();

  for (Collider* t : colliders_) {
    if (!t->isTrigger() || t->link().fixtures.empty()) continue;
    const int layer = t->object().layer();
    const uint32_t touches = matrix_[static_cast<size_t>(ClampLayer(layer))];
    // A trigger nobody hears looks only at colliders with a listener.
    const bool tHears = HearsTriggers(*t);
    const std::vector<PassFixture>& list = tHears ? index.fixtures : index.hearing;
    const auto& begin = tHears ? index.begin : index.hearingBegin;
    for (b2Fixture* f : t->link().fixtures) {
      const b2Body* fBody = f->GetBody();
      const b2Transform& xf = fBody->GetTransform();
      Bounds bounds = TightBounds(*f->GetShape(), xf);
      // Only the layers this one touches: shots crowd one layer and mostly ignore each other.
      for (int l = 0; l < Layers::kCount; ++l) {
        if (!((touches >> l) & 1u)) continue;
        const PassFixture* end = list.data() + begin[static_cast<size_t>(l) + 1];
        for (const PassFixture* e = list.data() + begin[static_cast<size_t>(l)]; e != end; ++e) {
          if (!b2TestOverlap(e->proxy, bounds.box)) continue;
          Collider* c = e->collider;
          if (c == t || e->fixture->GetBody() == fBody) continue;
          if (c->isTrigger() && c->order() < t->order()) continue;  // found from c's side
          if (OneStaticHierarchy(*t, *c)) continue;
          // Tight bounds settle most pairs before an exact test.
          const b2Shape& gShape = *e->fixture->GetShape();
          if (!Overlaps(bounds, *f->GetShape(), xf, e->tight, gShape, e->fixture->GetBody()->GetTransform()))
            continue;
          nextPairs_.push_back(t->order() < c->order() ? Pair{t, c} : Pair{c, t});
        }
      }
    }
  }
  auto less = [](const Pair& x, const Pair& y) {
    return x.a->order() < y.a->order() || (x.a == y.a && x.b->order() < y.b->order());
  };
  std::sort(nextPairs_.begin(), nextPairs_.end(), less);
  nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());

  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < nextPairs_.size()) {
    if (j == nextPairs_.size() || (i < pairs_.size() && less(pairs_[i], nextPairs_[j]))) {
      QueuePassPair(EventKind::TriggerExit, *pairs_[i].a, *pairs_[i].b);
      ++i;
    } else if (i == pairs_.size() || less(nextPairs_[j], pairs_[i])) {
      QueuePassPair(EventKind::TriggerEnter, *nextPairs_[j].a, *nextPairs_[j].b);
      ++j;
    } else {
      QueuePassPair(EventKind::TriggerStay, *nextPairs_[j].a, *nextPairs_[j].b);
      ++i;
      ++j;
    }
  }
  pairs_.swap(nextPairs_);
}

void PhysicsWorld::EndPairsOf(Collider& c) {
  for (const Pair& p : pairs_)
    if (p.a == &c || p.b == &c) QueuePair(EventKind::TriggerExit, *p.a, *p.b);
  std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

// ---- contacts ----

void PhysicsWorld::BeginContact(b2Fixture* fa, b2Fixture* fb, Vec2 point, Vec2 normal) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;
  PairKey key = std::minmax(a->order(), b->order());
  auto it = std::lower_bound(contactCounts_.begin(), contactCounts_.end(), key,
                             [](const ContactCount& c, const PairKey& k) { return c.first < k; });
  if (it == contactCounts_.end() || it->first != key) it = contactCounts_.insert(it, {key, 0});
  if (++it->second != 1) return;
  // Box2D's normal points from a to b; each side gets the one pointing at itself.
  Queue(EventKind::ContactEnter, *a, *b, point, -normal);
  Queue(EventKind::ContactEnter, *b, *a, point, normal);
}

void PhysicsWorld::EndContact(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;
  PairKey key = std::minmax(a->order(), b->order());
  auto it = std::lower_bound(contactCounts_.begin(), contactCounts_.end(), key,
                             [](const ContactCount& c, const PairKey& k) { return c.first < k; });
  if (it == contactCounts_.end() || it->first != key || --it->second > 0) return;
  contactCounts_.erase(it);
  Queue(EventKind::ContactExit, *a, *b);
  Queue(EventKind::ContactExit, *b, *a);
}

// ---- delivery ----

void PhysicsWorld::Queue(EventKind kind, Collider& self, Collider& other, Vec2 point, Vec2 normal) {
  if (!Hears(self, self.link().body, HookOf(static_cast<int>(kind))))
    return;  // it would reach only empty hooks
  queue_.push_back(Event{kind, &self, &other, self.link().body, other.link().body, point, normal});
}

void PhysicsWorld::QueuePair(EventKind kind, Collider& a, Collider& b) {
  Queue(kind, a, b);
  Queue(kind, b, a);
}

void PhysicsWorld::FlushRemovalEvents() {
  if (!delivering_ && !queue_.empty()) DeliverQueue();
}

void PhysicsWorld::DeliverQueue() {
  if (delivering_) return;
  delivering_ = true;
  // Callbacks may queue more (a deactivation ends overlaps); those go out in this same pass.
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event e = std::move(queue_[i]);
    Deliver(e);
  }
  queue_.clear();
  delivering_ = false;
}

void PhysicsWorld::Scrub(const void* component) {
  for (Event& e : queue_) {
    if (e.self == component || e.other == component) e.self = e.other = nullptr;
    if (e.selfBody == component) e.selfBody = nullptr;
    if (e.otherBody == component) e.otherBody = nullptr;
  }
}

void PhysicsWorld::ScrubCurrent(const void* component) {
  if (Runtime* rt = Runtime::Current())
    if (PhysicsWorld* w = rt->FindService<PhysicsWorld>()) w->Scrub(component);
}

void PhysicsWorld::Deliver(const Event& e) {
  if (!e.self || !e.other) return;
  Ref<Collider> selfRef(e.self), otherRef(e.other);  // held across the callbacks
  Collider* self = e.self;
  Collider* other = e.other;
  Object* targets[2] = {&self->object(), nullptr};
  if (e.selfBody && &e.selfBody->object() != targets[0]) targets[1] = &e.selfBody->object();
  Contact contact{self, other, e.selfBody, e.otherBody, e.point, e.normal};
  const Component::PhysicsHook hook = HookOf(static_cast<int>(e.kind));
  for (Object* o : targets) {
    if (!o) continue;
    const auto& comps = o->components();
    const size_t n = comps.size();  // components added by a callback wait for the next event
    for (size_t k = 0; k < n && k < comps.size(); ++k) {
      Component* comp = comps[k].get();
      if (!comp->TakesPhysicsHook(hook) || !comp->IsActiveAndEnabled()) continue;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          comp->OnTriggerEnter(*other);
          break;
        case EventKind::TriggerStay:
          comp->OnTriggerStay(*other);
          break;
        case EventKind::TriggerExit:
          comp->OnTriggerExit(*other);
          break;
        case EventKind::ContactEnter:
          comp->OnContactEnter(contact);
          break;
        case EventKind::ContactExit:
          comp->OnContactExit(contact);
          break;
      }
      if (!selfRef || !otherRef) return;
    }
  }
}

}  // namespace eng
