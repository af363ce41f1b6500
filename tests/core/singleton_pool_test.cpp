#include <gtest/gtest.h>

#include "core/object_pooler.h"
#include "core/singleton.h"
#include "tests/support/headless.h"

namespace {

class TestManager : public Singleton<TestManager> {};
class TestPersistent : public PersistentSingleton<TestPersistent> {};

class Pools : public test::Headless {
 protected:
  SimpleObjectPooler* MakePool(const std::string& name, bool mutualize = false, bool withTemplate = true) {
    eng::Object* o = eng::CreateObject(name);
    o->SetActive(false);  // fields are set before the creation hook, as on a scene object
    auto* p = o->Add<SimpleObjectPooler>();
    p->MutualizeWaitingPools = mutualize;
    if (withTemplate)
      p->GameObjectToPool = eng::Template("Spark", [](eng::Object&, const nlohmann::json&) {});
    o->SetActive(true);
    return p;
  }
};

TEST_F(Pools, CopiesAreNamedInOrderAndReusedAfterDeactivation) {
  auto* pool = MakePool("Sparks");
  eng::Object* a = pool->GetPooledGameObject();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Spark-0");
  EXPECT_FALSE(a->IsActiveSelf());
  EXPECT_EQ(a->parent(), pool->GetWaitingPool());
  EXPECT_EQ(pool->GetWaitingPool()->name(), "[SimpleObjectPooler] Sparks");
  a->SetActive(true);
  eng::Object* b = pool->GetPooledGameObject();
  EXPECT_EQ(b->name(), "Spark-1");
  b->SetActive(true);
  a->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), a);
}

TEST_F(Pools, ActiveCopyUnderInactiveParentIsFree) {
  auto* pool = MakePool("Sparks");
  eng::Object* a = pool->GetPooledGameObject();
  a->SetActive(true);
  pool->GetWaitingPool()->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), a);
}

// A pool spanning several 64-copy words: whatever order copies go idle, die or come back, the copy handed
// out is the first free one in the pool's order, and dead copies before it are dropped.
TEST_F(Pools, FirstFreeCopyInOrderAcrossManyCopies) {
  auto* pool = MakePool("Sparks");
  std::vector<eng::Object*> c;
  for (int i = 0; i < 150; ++i) {
    c.push_back(pool->GetPooledGameObject());
    c.back()->SetActive(true);
  }
  ASSERT_EQ(pool->PooledCount(), 150u);
  c[140]->SetActive(false);
  c[70]->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), c[70]);
  EXPECT_EQ(pool->GetPooledGameObject(), c[70]);  // not taken: still the first free one
  c[70]->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject(), c[140]);
  c[140]->SetActive(true);

  // A dead copy after the free one stays listed; one before it is dropped.
  eng::Destroy(c[100]);
  c[90]->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), c[90]);
  EXPECT_EQ(pool->PooledCount(), 150u);
  c[90]->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject()->name(), "Spark-149");  // named by the count after the drop
  EXPECT_EQ(pool->PooledCount(), 150u);
  rt->StepFrames(1);

  // Slots shift after the drop; a copy going idle still reports under its new place.
  c[130]->SetActive(false);
  c[3]->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), c[3]);
  c[3]->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject(), c[130]);
  c[130]->SetActive(true);

  // The whole waiting pool going inactive frees every copy at once.
  pool->GetWaitingPool()->SetActive(false);
  EXPECT_EQ(pool->GetPooledGameObject(), c[0]);
  pool->GetWaitingPool()->SetActive(true);
  c[0]->SetActive(true);
  EXPECT_EQ(pool->GetPooledGameObject()->name(), "Spark-149");  // the spare added above, still free
}

TEST_F(Pools, WaitingPoolsAreSharedOnlyWhenMutualized) {
  auto* p1 = MakePool("Same", true);
  auto* p2 = MakePool("Same", true);
  EXPECT_EQ(p1->GetWaitingPool(), p2->GetWaitingPool());
  auto* p3 = MakePool("Other");
  auto* p4 = MakePool("Other");
  EXPECT_NE(p3->GetWaitingPool(), p4->GetWaitingPool());
  EXPECT_EQ(p3->GetWaitingPool()->name(), p4->GetWaitingPool()->name());
}

TEST_F(Pools, MissingTemplateWarnsAndDestroyedCopiesAreSkipped) {
  eng::LogCapture cap;
  auto* empty = MakePool("Nothing", false, false);
  EXPECT_EQ(empty->GetPooledGameObject(), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning,
                           "The Nothing ObjectPooler doesn't have any GameObjectToPool defined."));

  auto* pool = MakePool("Sparks");
  eng::Object* a = pool->GetPooledGameObject();
  eng::Destroy(a);  // someone broke the rule and destroyed a copy
  rt->StepFrames(1);
  eng::Object* b = pool->GetPooledGameObject();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(eng::Ref<eng::Object>(b), eng::Ref<eng::Object>());
  EXPECT_EQ(pool->PooledCount(), 1u);
}

TEST_F(Pools, SingletonIsFoundAgainAfterASceneChange) {
  eng::Scenes::Register("SingleA", 50, [] { eng::CreateObject("m")->Add<TestManager>(); });
  rt->LoadSceneNow("SingleA");
  eng::Ref<TestManager> first(TestManager::Instance());
  ASSERT_TRUE(first);
  rt->LoadSceneNow("SingleA");
  EXPECT_FALSE(first);  // the old scene's manager is gone
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->object().IsActiveInScene());
}

TEST_F(Pools, SingletonMissingLogsTheTypeName) {
  eng::LogCapture cap;
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Singleton of type TestManager not found in the scene."));
}

TEST_F(Pools, DuplicatesDestroyTheirOwnObject) {
  eng::Object* m1 = eng::CreateObject("m1");
  m1->Add<TestManager>();
  eng::Object* m2 = eng::CreateObject("m2");
  m2->Add<TestManager>();
  eng::Object* p1 = eng::CreateObject("p1");
  p1->Add<TestPersistent>();
  eng::Object* p2 = eng::CreateObject("p2");
  p2->Add<TestPersistent>();
  eng::Ref<eng::Object> r1(m1), r2(m2), rp1(p1), rp2(p2);
  rt->StepFrames(1);
  EXPECT_TRUE(r1);
  EXPECT_FALSE(r2);
  EXPECT_TRUE(rp1);
  EXPECT_FALSE(rp2);
  EXPECT_TRUE(p1->IsPersistent());
  eng::Scenes::Register("SingleB", 51, [] {});
  rt->LoadSceneNow("SingleB");
  EXPECT_TRUE(rp1);
  EXPECT_FALSE(r1);
  EXPECT_EQ(TestPersistent::Instance(), p1->Get<TestPersistent>());
}

}  // namespace
