/*
 * Fires visual effects in a headless world and checks where they appear, how long they stay and
 * whether their copies are reused. Tests that go through effects call MakeManagers first, since it
 * creates the CommonEffectGunner. Pooled copies carry a base name and a running number, such as
 * "Hit-0", which is how the tests find them. A finished copy goes inactive instead of being
 * destroyed, and that makes it free for the next request.
 */
#include <gtest/gtest.h>

#include "core/artistic_gunner.h"
#include "tests/core/combat_fixture.h"

namespace {

class Target : public Unit {
 public:
  void Upgrade() override { MaximumHP = 100; }
};

using Effects = test::Combat;

TEST_F(Effects, CommonEffectsPlayOnceAndGoBackToTheirPool) {
  MakeManagers();
  effects->Hit({2, 3});
  eng::Object* spark = eng::FindByName("Hit-0");
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->IsActiveInScene());
  EXPECT_EQ(spark->transform().position(), eng::Vec3(2, 3, 0));
  rt->StepSeconds(0.3f);  // its animation ended: ActiveFalse put it back
  EXPECT_FALSE(spark->IsActiveInScene());
  effects->Hit({0, 0});
  // The first spark was idle, so the second Hit took it again; a pool that built a new copy would
  // count 2.
  EXPECT_EQ(effects->poolerHit->PooledCount(), 1u);

  // The dust trails behind the dasher: mirrored exactly when it faces left.
  effects->Dash({0, 0}, false);
  EXPECT_TRUE(eng::FindByName("Dash-0")->Get<eng::SpriteRenderer>()->flipX());

  // The beam plays "intro"; an unknown id leaves the parts' colours alone.
  effects->RockmanIntro({0, 0}, 7);
  eng::Object* beam = eng::FindByName("RockmanIntro-0");
  rt->StepFrames(1);
  EXPECT_EQ(beam->Get<eng::Animator>()->CurrentStateName(), "intro");
  EXPECT_EQ(beam->Get<RockmanIntro>()->part[0]->color(), eng::Color::White());
  rt->StepSeconds(0.6f);
  EXPECT_FALSE(beam->IsActiveInScene());
  // Looks at the same beam object afterwards: the exit has to draw the idle copy left by the intro
  // and recolour its parts for id 0.
  effects->RockmanExit({0, 0}, 0);
  EXPECT_EQ(beam->Get<RockmanIntro>()->part[0]->color(), (Color32{64, 96, 248, 255}.ToColor()));
}

TEST_F(Effects, CustomEffectsShareOnePoolPerTemplate) {
  MakeManagers();
  eng::Template a("Spark", [](eng::Object&, const nlohmann::json&) {});
  eng::Template b("Flash", [](eng::Object&, const nlohmann::json&) {});
  effects->SpawnCustomEffect(a, {0, 0}, {});
  effects->SpawnCustomEffect(a, {1, 0}, {});
  effects->SpawnCustomEffect(b, {2, 0}, {});
  ASSERT_NE(eng::FindByName("DynamicPool_Spark"), nullptr);
  ASSERT_NE(eng::FindByName("DynamicPool_Flash"), nullptr);
  // No frame runs between the spawns, so the first Spark is still in use and the second needs its
  // own copy. Asking for the pool again returns the existing one, hence still two pools below.
  EXPECT_EQ(effects->GetOrCreateDynamicPool(a)->PooledCount(), 2u);
  EXPECT_EQ(effects->_dynamicEffectPools.size(), 2u);
}

// Two templates of one name in different folders get a pool each and spawn their own copies.
TEST_F(Effects, CustomEffectsOfTheSameNameKeepSeparatePools) {
  MakeManagers();
  eng::Templates::Register("TestFxA/Spark", [](eng::Object& o, const nlohmann::json&) { o.SetTag("A"); });
  eng::Templates::Register("TestFxB/Spark", [](eng::Object& o, const nlohmann::json&) { o.SetTag("B"); });
  eng::Template a = eng::Resources::LoadTemplate("TestFxA/Spark");
  eng::Template b = eng::Resources::LoadTemplate("TestFxB/Spark");
  effects->SpawnCustomEffect(a, {0, 0}, {});
  effects->SpawnCustomEffect(b, {1, 0}, {});
  // Loads the template anew instead of reusing b. The copy must still land in b's pool, giving 1
  // copy for A and 2 for B, so the pool depends neither on the Template variable nor on the bare
  // name "Spark".
  effects->SpawnCustomEffect(eng::Resources::LoadTemplate("TestFxB/Spark"), {2, 0}, {});
  EXPECT_EQ(effects->_dynamicEffectPools.size(), 2u);
  SimpleObjectPooler* pa = effects->GetOrCreateDynamicPool(a);
  SimpleObjectPooler* pb = effects->GetOrCreateDynamicPool(b);
  ASSERT_NE(pa, pb);
  EXPECT_EQ(pa->PooledCount(), 1u);
  EXPECT_EQ(pb->PooledCount(), 2u);
  EXPECT_EQ(eng::FindAllWithTag("A").size(), 1u);
  EXPECT_EQ(eng::FindAllWithTag("B").size(), 2u);
}

TEST_F(Effects, StunBarFollowsItsFighterAndGoesWithIt) {
  MakeManagers();
  auto* t = MakeFighter<Target>("Target", {0, 0});
  t->SetStunBar(2.f);
  eng::Object* bar = t->stunBar.get();
  ASSERT_NE(bar, nullptr);
  t->transform().SetPosition(eng::Vec3(4, 1, 0));
  rt->StepSeconds(1.f);
  EXPECT_EQ(bar->transform().position(), eng::Vec3(4, 1, 0));
  // 1 s of 2 s has passed, so half is left; a frame of 0.02 s moves the value by 0.01, and the
  // tolerance allows three.
  EXPECT_NEAR(bar->Get<StunBar>()->value, 0.5f, 0.03f);
  bar->Get<StunBar>()->Activate(t, &t->transform(), 2.f);  // restarts from the new duration
  // 2.5 s since the stun began, longer than the first 2 s, but 1.5 s into the restarted one, so
  // the bar must still show. KillInstant then ends it with about half a second to go.
  rt->StepSeconds(1.5f);
  EXPECT_TRUE(bar->IsActiveInScene());
  t->KillInstant();
  rt->StepFrames(1);
  EXPECT_FALSE(bar->IsActiveInScene());
}

TEST_F(Effects, ListAutoClearHitsAStandingFighterEveryClearCD) {
  auto* t = MakeFighter<Target>("Target", {0, 0});
  eng::Object* trap = eng::CreateObject("Trap");
  trap->SetActive(false);
  auto* d = trap->Add<DamagerListAutoClear>();
  d->size = {3, 3};
  d->Layers = eng::Layers::GetMask({"Player2"});
  d->damage = 1;
  trap->SetActive(true);
  // Room for four hits, near 0, 1, 2 and 3 s. Even if each of the three waits runs a 0.02 s frame
  // late, the last falls at 3.06 s.
  rt->StepSeconds(3.1f);
  EXPECT_EQ(t->CurrentHP, 96);  // at once, then every second plus up to a frame

  // The hit effect pool of a damager: one parent per template name, copies reused.
  eng::Object* owner = eng::CreateObject("Owner");
  auto* fx1 = owner->Add<DamagerHitEffectGO>();
  auto* fx2 = owner->Add<DamagerHitEffectGO>();
  // Both effects get a template of the same name, so they share the "BloodPool" parent, yet each
  // keeps its own _pool list.
  fx1->hitEffect = fx2->hitEffect = eng::Template("Blood", [](eng::Object&, const nlohmann::json&) {});
  fx1->Fire({1, 1});
  fx2->Fire({2, 2});
  EXPECT_EQ(fx1->_poolParent.get(), fx2->_poolParent.get());
  EXPECT_EQ(fx1->_poolParent->name(), "BloodPool");
  fx1->_pool[0]->SetActive(false);
  eng::Destroy(fx2->_pool[0].get());  // gone behind the pool's back
  rt->StepFrames(1);
  fx1->Fire({3, 3});
  fx2->Fire({4, 4});
  // fx1 reuses its idle copy. fx2 has lost its copy and makes a new one, and the dead entry must
  // not stay beside it, so both lists hold one.
  EXPECT_EQ(fx1->_pool.size(), 1u);
  EXPECT_EQ(fx2->_pool.size(), 1u);
}

TEST_F(Effects, LetteringShowsForItsLifetime) {
  eng::Object* g = eng::Instantiate(eng::Templates::Find("Managers/ArtisticGunner"));
  auto* gun = g->Get<ArtisticGunner>();
  gun->Fire(eng::LoadSprite("Sprites/Effects/Boom"), 1.f, {5, 5});
  eng::Object* cell = eng::FindByName("ArtisticCell-0");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->IsActiveInScene());
  // The two steps bracket the 1 s lifetime: still shown at 0.9 s, gone at 1.1 s.
  rt->StepSeconds(0.9f);
  EXPECT_TRUE(cell->IsActiveInScene());
  rt->StepSeconds(0.2f);
  EXPECT_FALSE(cell->IsActiveInScene());
}

}  // namespace
