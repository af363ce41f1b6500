// The emerald turret on its real templates: its reach, its one volley per life, its ten seconds,
// the single hit that breaks it, and the side a boss gives it.
#include "characters/kakyoin/kakyoin_emerald.h"

#include <string>

#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "tests/characters/player_fixture.h"

namespace {

class Foe : public AI {
 public:
  void Upgrade() override { MaximumHP = 1000; }
};

class EmeraldStage : public test::PlayerStage {
 protected:
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }

  SimpleObjectPooler* Pool(const char* name, const char* tpl) {
    auto* p = eng::CreateObject(name)->Add<SimpleObjectPooler>();
    p->GameObjectToPool = eng::Templates::Find(tpl);
    return p;
  }
  // A turret taken from a pool the way its owners do: placed, armed, then switched on.
  KakyoinEmerald* Drop(eng::Vec2 at, int dmg, const char* tpl = KakyoinEmerald::kPlayerTemplate,
                       const char* bullet = KakyoinEmerald::kPlayerBullet) {
    if (!turrets) turrets = Pool("Turrets", tpl);
    eng::Object* o = turrets->GetPooledGameObject();
    o->transform().SetPosition(eng::Vec3(at, 0.f));
    auto* k = o->Get<KakyoinEmerald>();
    k->SetPooler(bullet ? Pool("Bullets", bullet) : nullptr);
    k->SetDmg(dmg);
    o->SetActive(true);
    return k;
  }
  Foe* MakeFoe(float x) { return MakeFighter<Foe>("Foe", {x, kStandY}); }

  SimpleObjectPooler* turrets = nullptr;
};

// The foe is two units tall and one wide: its near edge is half a unit short of its centre.
struct ReachCase {
  const char* name;
  float foeX;
  int lost;
};

TEST_F(EmeraldStage, ItShootsOnlyAFoeWhoseBodyComesWithinTwo) {
  const ReachCase cases[] = {
      {"edge at 1.95: one volley of three shots of 7", 2.45f, 21},
      {"edge at 2.05: out of reach", 2.55f, 0},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    Foe* foe = MakeFoe(c.foeX);
    KakyoinEmerald* k = Drop({0.f, kStandY}, 7);
    Seconds(1.f);
    EXPECT_EQ(Lost(foe), c.lost);
    Seconds(3.f);
    EXPECT_EQ(Lost(foe), c.lost) << "one volley per life";
    k->object().SetActive(false);
    eng::Destroy(&foe->object());
    Frames(1);
  }
}

TEST_F(EmeraldStage, WithNoFoeItWaitsAndVanishesOnItsTenthSecond) {
  KakyoinEmerald* k = Drop({0.f, kStandY}, 7);
  Seconds(5.f);
  Foe* foe = MakeFoe(1.5f);  // walks in late
  Seconds(1.f);
  EXPECT_EQ(Lost(foe), 21) << "a foe arriving later is still shot";
  Seconds(3.9f);
  EXPECT_TRUE(k->object().IsActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(k->object().IsActiveSelf()) << "back to its pool at ten seconds";

  KakyoinEmerald* again = Drop({0.f, kStandY}, 7);
  EXPECT_EQ(again, k) << "the pool hands the same turret out again";
  Seconds(1.f);
  EXPECT_EQ(Lost(foe), 42) << "a new life, a new volley";
}

TEST_F(EmeraldStage, AHandedPoolNeverReplacesTheOneItHas) {
  KakyoinEmerald* k = Drop({0.f, kStandY}, 7);
  SimpleObjectPooler* first = k->gunnerVelocity->objectPooler.get();
  k->SetPooler(Pool("Other", KakyoinEmerald::kPlayerBullet));
  EXPECT_EQ(k->gunnerVelocity->objectPooler.get(), first);
}

TEST_F(EmeraldStage, ABossTurretShootsThePlayersSideAndOneHitBreaksATurret) {
  KakyoinEmerald* mine = Drop({0.f, kStandY}, 7, KakyoinEmerald::kPlayerTemplate, nullptr);  // unarmed
  turrets = nullptr;
  KakyoinEmerald* boss =
      Drop({1.5f, kStandY}, 50, KakyoinEmerald::kEnemyTemplate, KakyoinEmerald::kEnemyBullet);
  Seconds(0.2f);
  EXPECT_EQ(boss->AlertTarget.get(), &mine->object()) << "a boss's turret looks for the player's side";
  Seconds(0.5f);
  EXPECT_FALSE(mine->object().IsActiveSelf()) << "a shot of 50 counts as one point, and it has one";
}

}  // namespace
