/*
 * Checks that FindComponent<T> gives the same pointer as Object::Get<T>, whatever mix and order of
 * components an object holds. A table of component lists drives the first test: each list is built
 * on an inactive object, one component may be marked by Destroy, and four types are looked up. The
 * second test marks a component between two lookups, so an answer remembered from the first has to
 * be given up.
 */
#include "core/component_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bullet_damageable.h"
#include "core/unit.h"
#include "tests/support/headless.h"

namespace {

class ComponentLookup : public test::Headless {};

enum Kind { kCollider, kHit, kDamageable, kIce, kUnit };

struct LookupCase {
  const char* name;
  std::vector<Kind> kinds;
  int destroyed;  // index of a component marked for destruction, or -1
};

const LookupCase kCases[] = {
    {"NothingOfTheKind", {kCollider}, -1},
    {"BaseBeforeSubclass", {kCollider, kHit, kIce}, -1},
    {"SubclassBeforeBase", {kIce, kDamageable, kHit}, -1},
    {"MarkedOneIsSkipped", {kDamageable, kCollider, kIce, kUnit}, 0},
    {"OnlyOneMarked", {kUnit}, 0},
};

eng::Component* AddKind(eng::Object& o, Kind k) {
  switch (k) {
    case kCollider:
      return o.Add<eng::BoxCollider>(eng::Vec2(1, 1));
    case kHit:
      return o.Add<BulletHit>();
    case kDamageable:
      return o.Add<BulletDamageable>();
    case kIce:
      return o.Add<BulletDamageableIceBroken>();
    case kUnit:
      return o.Add<Unit>();
  }
  return nullptr;
}

template <class T>
void ExpectSameAsGet(const eng::Object& o, const char* what) {
  // Twice: the first call may fill the memo, the second reads it.
  EXPECT_EQ(FindComponent<T>(o), o.Get<T>()) << what;
  EXPECT_EQ(FindComponent<T>(o), o.Get<T>()) << what;
}

TEST_F(ComponentLookup, FindsWhatGetFinds) {
  for (const LookupCase& c : kCases) {
    eng::Object* o = eng::CreateObject(c.name);
    o->SetActive(false);  // no hooks: the lookup alone is under test
    std::vector<eng::Component*> added;
    for (Kind k : c.kinds) added.push_back(AddKind(*o, k));
    // No frame runs before the lookups, so the component is marked but has not been swept away
    // yet. In MarkedOneIsSkipped, index 0 is the plain BulletDamageable, and its lookup has to
    // move on to the ice one at index 2.
    if (c.destroyed >= 0) eng::Destroy(added[static_cast<size_t>(c.destroyed)]);
    ExpectSameAsGet<Unit>(*o, c.name);
    ExpectSameAsGet<BulletHit>(*o, c.name);
    ExpectSameAsGet<BulletDamageable>(*o, c.name);
    ExpectSameAsGet<BulletDamageableIceBroken>(*o, c.name);
  }
}

TEST_F(ComponentLookup, AMarkedComponentGivesWayToTheNextOfItsKind) {
  eng::Object* o = eng::CreateObject("Shot");
  o->SetActive(false);
  auto* first = o->Add<BulletDamageable>();
  auto* second = o->Add<BulletDamageableIceBroken>();
  EXPECT_EQ(FindComponent<BulletDamageable>(*o), first);
  eng::Destroy(first);
  // Same object and type as the lookup before Destroy, so a memo that still handed out first would
  // show here.
  EXPECT_EQ(FindComponent<BulletDamageable>(*o), second);
  EXPECT_EQ(FindComponent<Unit>(*o), nullptr);
}

}  // namespace
