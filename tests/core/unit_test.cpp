/*
 * Puts stub fighters through hits, death, healing, regeneration, evasion, tints and knockback
 * flights, and compares health, floating numbers, sounds and the hooks that ran. The fighter and
 * its shield write into one log, so a case can check the order of events across both. Hit cases
 * take the hitters' two steps, IsDamageable and then GetDamage; the later tests call GetDamage
 * directly and so skip the defences. Timed tests step the runtime slightly past or short of a
 * deadline, because effects only show on whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/unit_shield.h"
#include "engine/ui/image.h"
#include "shell/data/options_sl.h"
#include "shell/hud/ui_slider.h"
#include "tests/core/combat_fixture.h"

namespace {

// A fighter that writes down which hooks ran, and whose defence is the three tests in a row.
class Dummy : public Unit {
 public:
  // Hooks in the order they ran; a LoggingShield on the same fighter appends here too.
  std::vector<std::string> log;
  int deaths = 0;
  // The health figures expected below start from this 100, and the clip gives a normal hit a sound
  // to be counted.
  void Upgrade() override {
    MaximumHP = 100;
    _damageSfx = eng::AudioClip::Load("Audio/damagePlayer");
  }
  // The && stops at the first defence that blocks, so a blocked hit gets one reaction: evasion is
  // not tried once the ice or the sword knight shield has refused it.
  bool Damageable(eng::Vec2 a, int) override {
    return heckVanillaIceDefense() && CheckSwordKnightShield(a) && IsEvasionDef();
  }
  void GetDamageAnim() override { log.push_back("anim"); }
  void GetDamageDash() override { log.push_back("dash"); }
  void GetDamageThenV2(eng::Vec2, int dmg) override { log.push_back("then" + std::to_string(dmg)); }
  void GetDamagePlayer(int dmg) override { log.push_back("player" + std::to_string(dmg)); }
  void Deathrattle() override {
    // Counted apart from the log, so that a test can clear the log and still know how often death
    // ran.
    ++deaths;
    log.push_back("death");
  }
};

class LoggingShield : public UnitShield {
 public:
  // Borrowed from the fighter. It must be set before the shield's value changes, because the hooks
  // write through it.
  std::vector<std::string>* log = nullptr;
  // The values are fractions of the full shield: 20 points left of 30 are logged as 0.6666667.
  void OnShieldValueChanged(float o, float n) override {
    log->push_back("shield " + eng::FormatFloat(o) + "->" + eng::FormatFloat(n));
  }
  void OnBroken() override { log->push_back("broken"); }
};

struct HitCase {
  const char* name;
  int shield;  // points of a raised 30-point shield; -1: none, -2: 30 points but deactivated
  bool ward;
  bool vanillaIce, swordKnight, evasion;
  float attackerX;  // the fighter stands at 0 facing right
  int damage;
  int wantHP;
  // Texts of the floating numbers, including the words MISS and GUARD; empty when the hit shows
  // nothing.
  std::vector<std::string> wantNumbers;
  std::vector<std::string> wantLog;
  int wantSounds;  // hit sound plus shield sounds
};
// GoogleTest finds this by its signature and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

class HitRoad : public test::Combat, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitRoad, ShieldWardAndDefencesComeInOrder) {
  const HitCase& c = GetParam();
  MakeManagers();
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  if (c.shield != -1) {
    auto* sh = u->object().Add<LoggingShield>();
    sh->log = &u->log;
    // The full size comes first and the points left after it, so a case with 20 points starts at
    // 20 of 30. This setup adds nothing to the log: the expected logs begin with the hit itself.
    sh->SetValueUpdateValue(30);
    sh->currentShieldValue = c.shield < 0 ? 30 : c.shield;
    // The -2 case has all 30 points but is switched off, so a hit of 10 goes whole to health and
    // leaves 90.
    sh->isShieldEnabled = c.shield != -2;
    u->ShieldInit(sh, false);
  }
  if (c.ward) u->IamWards(100);
  if (c.vanillaIce) u->EnableVanillaIceDefense();
  if (c.swordKnight) u->EnableSwordKnightShield();
  // An evasion of 1 makes the miss certain, so the case does not depend on chance.
  if (c.evasion) u->_evasion = 1.f;

  // The hitters' road: the target test, then the damage.
  eng::Vec2 a(c.attackerX, 0);
  if (u->IsDamageable(a, c.damage))
    u->GetDamage(a, c.damage, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, true);

  EXPECT_EQ(u->CurrentHP, c.wantHP);
  EXPECT_EQ(test::Combat::Numbers(), c.wantNumbers);
  EXPECT_EQ(u->log, c.wantLog);
  EXPECT_EQ(se->playingOneShots(), c.wantSounds);
}

// The number, the hooks and health work with what is left after the shield: 50 against 30 points
// shows 20 and leaves 80. A hit absorbed whole, or one of 0, still runs the survivor hooks with 0
// and plays the sound but shows no number. A ward turns 50 into a loss of 1, also without a
// number. An evaded hit is silent, while the ice and the sword knight shield each make one sound.
// The sword knight shield covers only the front, so an attacker at -5 lands the full 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitRoad,
    ::testing::Values(
        HitCase{"plain",
                -1,
                false,
                false,
                false,
                false,
                5,
                30,
                70,
                {"30"},
                {"anim", "dash", "then30", "player30"},
                1},
        HitCase{"shieldBreaks",
                30,
                false,
                false,
                false,
                false,
                5,
                50,
                80,
                {"20"},
                {"shield 1->0", "broken", "anim", "dash", "then20", "player20"},
                1},
        HitCase{"shieldAbsorbsAll",
                30,
                false,
                false,
                false,
                false,
                5,
                10,
                100,
                {},
                {"shield 1->0.6666667", "anim", "dash", "then0", "player0"},
                1},
        HitCase{"zeroOnShield",
                20,
                false,
                false,
                false,
                false,
                5,
                0,
                100,
                {},
                {"shield 0.6666667->0.6666667", "anim", "dash", "then0", "player0"},
                1},
        HitCase{"shieldDeactivated",
                -2,
                false,
                false,
                false,
                false,
                5,
                10,
                90,
                {"10"},
                {"anim", "dash", "then10", "player10"},
                1},
        HitCase{"wardLosesOne",
                -1,
                true,
                false,
                false,
                false,
                5,
                50,
                99,
                {},
                {"anim", "dash", "then1", "player1"},
                1},
        HitCase{"evasion", -1, false, false, false, true, 5, 30, 100, {"MISS"}, {}, 0},
        HitCase{"vanillaIce", -1, false, true, false, false, 5, 30, 100, {}, {}, 1},
        HitCase{"swordKnightFront", -1, false, false, true, false, 5, 30, 100, {"GUARD"}, {}, 1},
        HitCase{"swordKnightBehind",
                -1,
                false,
                false,
                true,
                false,
                -5,
                30,
                70,
                {"30"},
                {"anim", "dash", "then30", "player30"},
                1},
        // The shield is spent before the ward rule: a ward behind a shield still loses 1.
        HitCase{"wardBehindShield",
                30,
                true,
                false,
                false,
                false,
                5,
                10,
                99,
                {},
                {"shield 1->0.6666667", "anim", "dash", "then1", "player1"},
                1},
        // An attacker exactly at the fighter's x is in front of one facing right.
        HitCase{"swordKnightSameX", -1, false, false, true, false, 0, 30, 100, {"GUARD"}, {}, 1},
        // Killed through a breaking shield: the number shows what got through, the
        // survivor hooks never run.
        HitCase{"killedThroughShield",
                30,
                false,
                false,
                false,
                false,
                5,
                140,
                0,
                {"110"},
                {"shield 1->0", "broken", "anim", "death"},
                1}),
    [](const auto& info) { return std::string(info.param.name); });

using UnitLife = test::Combat;

TEST_F(UnitLife, DeathRunsOnceWhateverComesAfter) {
  MakeManagers();
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  u->GetDamage({1, 0}, 150, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, true);
  EXPECT_EQ(u->CurrentHP, 0);
  EXPECT_EQ(u->deaths, 1);
  // With the log emptied and the sounds and numbers counted, the second hit and KillInstant must
  // leave no trace at all.
  u->log.clear();
  int sounds = se->playingOneShots();
  size_t numbers = Numbers().size();
  u->GetDamage({1, 0}, 10, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal, true);
  u->KillInstant();
  EXPECT_EQ(u->deaths, 1);
  EXPECT_TRUE(u->log.empty());
  EXPECT_EQ(se->playingOneShots(), sounds);
  EXPECT_EQ(Numbers().size(), numbers);

  // Health driven to 0 by UpdateHP alone is not death; the next hit is.
  auto* v = MakeFighter<Dummy>("Other", {5, 0});
  // Exactly the full health, so it reaches 0 without passing through the damage path that runs
  // Deathrattle.
  v->UpdateHP(-100);
  EXPECT_EQ(v->deaths, 0);
  v->GetDamage({1, 0}, 1, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  EXPECT_EQ(v->deaths, 1);
  // Refilled, it can die again.
  v->InitHP();
  v->KillInstant();
  EXPECT_EQ(v->deaths, 2);
}

TEST_F(UnitLife, RegenerationTicksAtOnceThenEverySecond) {
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  u->UpdateHP(-50);
  u->AddHpRegen(5);
  EXPECT_EQ(u->CurrentHP, 55);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(u->CurrentHP, 55);
  // Together with the first half second this makes 1.02 s, just past the one-second tick: 50, 55
  // at once, then 60.
  rt->StepSeconds(0.52f);
  EXPECT_EQ(u->CurrentHP, 60);
  // The rates add up, so taking the same 5 away brings the sum to 0, which ends the loop and
  // leaves its handle empty.
  u->AddHpRegen(-5);
  rt->StepSeconds(3.f);
  EXPECT_EQ(u->CurrentHP, 60);
  EXPECT_FALSE(u->_regenCoroutine);
  u->AddHpRegen(5);  // a fresh loop heals at once again
  EXPECT_EQ(u->CurrentHP, 65);
  // 100 against 65 health kills. Death must also clear the rate, or a later start would count the
  // old 5 again.
  u->GetDamage({0, 0}, 100, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  rt->StepSeconds(2.f);  // death stopped it
  EXPECT_EQ(u->CurrentHP, 0);
  EXPECT_EQ(u->_hpRegen, 0);
}

TEST_F(UnitLife, RegenerationStartsAgainAfterReactivation) {
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  u->UpdateHP(-80);
  u->AddHpRegen(5);
  EXPECT_EQ(u->CurrentHP, 25);
  // Pooled and summoned fighters come back this way; deactivation stopped the loop.
  u->object().SetActive(false);
  u->object().SetActive(true);
  EXPECT_FALSE(u->_regenCoroutine.IsRunning());
  // The earlier rate of 5 survived the deactivation, so the sum is now 10: 25 becomes 35 at once
  // and 45 a second later. A start that trusted the old, stopped handle would never heal.
  u->AddHpRegen(5);
  EXPECT_EQ(u->CurrentHP, 35);
  rt->StepSeconds(1.02f);
  EXPECT_EQ(u->CurrentHP, 45);
  EXPECT_TRUE(u->_regenCoroutine.IsRunning());
}

TEST_F(UnitLife, HealthFractionsWithoutMaximumAreZero) {
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  auto* bar = eng::CreateObject("Bar")->Add<UISlider>();
  auto* fill = eng::CreateObject("Fill")->Add<eng::ui::Image>();
  bar->fillImage = fill;
  u->SetHpSlider(bar);
  std::vector<float> heard;
  // Records the current health of each event. The three expected values are the health after
  // UpdateHP(0), SetMaxHp(40) and the heal of 100, which is capped at 40.
  u->onHPChanged.Join([&](float cur, float) { heard.push_back(cur); });
  u->MaximumHP = 0;
  u->UpdateHP(0);
  // A plain division would be 0 by 0, giving NaN, which would then reach the bar's fill.
  EXPECT_EQ(u->GetHpPercent(), 0.f);
  EXPECT_EQ(fill->fillAmount(), 0.f);
  u->SetMaxHp(40);
  u->Heal(100, false);
  EXPECT_EQ(u->CurrentHP, 40);
  EXPECT_FLOAT_EQ(u->GetHpPercent(), 1.f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
  u->InitHP();  // a refill raises no event
  EXPECT_EQ(heard, (std::vector<float>{0, 0, 40}));
}

TEST_F(UnitLife, TemporaryEvasionLastsFromTheLastCall) {
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  u->_baseEvasion = 0.25f;
  u->SetTemporaryEvasion(1.f);
  rt->StepSeconds(0.5f);
  u->SetTemporaryEvasion(1.f);
  // 1.4 s after the first call but 0.9 s after the second. If the first timer were still alive, it
  // would have ended the evasion at 1.0 s.
  rt->StepSeconds(0.9f);
  EXPECT_EQ(u->_evasion, 1.f);
  rt->StepSeconds(0.2f);
  // It falls back to the base value, not to zero.
  EXPECT_EQ(u->_evasion, 0.25f);
}

TEST_F(UnitLife, TintsRevertAfterTheirTimer) {
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  eng::SpriteRenderer* sr = u->GetSpriteRenderer();
  const eng::Color ice = u->color32ice.ToColor(), fire = u->color32fire.ToColor();
  u->SetSpriteColorDur(2, 3.f);
  EXPECT_EQ(sr->color(), fire);
  rt->StepSeconds(1.f);
  u->SetSpriteColorDur(1, 3.f);  // the first timer never fires
  // Now at 3.5 s: the fire tint's timer would have run out at 3.0 s and wiped the ice. The ice
  // began at 1.0 s and lasts until 4.0 s, so it is gone at the 4.1 s check.
  rt->StepSeconds(2.5f);
  EXPECT_EQ(sr->color(), ice);
  rt->StepSeconds(0.6f);
  EXPECT_EQ(sr->color(), eng::Color::White());

  u->SetSpriteColorDur(3, -1.f);  // kept until ReColor
  rt->StepSeconds(5.f);
  EXPECT_EQ(sr->color(), u->color32haze.ToColor());
  // The default decides what ReColor returns to; number 4 is a fully transparent one.
  u->SetDefaultColor(4);
  u->ReColor();
  EXPECT_EQ(sr->color().a, 0.f);

  // The hit flash swaps the material for one flicker.
  u->SetDefaultColor(5);
  u->GetDamage({1, 0}, 1, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, true);
  EXPECT_EQ(sr->material(), eng::Material::White());
  rt->StepSeconds(0.1f);
  EXPECT_EQ(sr->material(), eng::Material::Default());

  u->object().SetActive(false);
  u->SetSpriteColorDur(2, 0.1f);  // inactive: colour changes, no timer starts
  u->object().SetActive(true);
  rt->StepSeconds(0.5f);
  EXPECT_EQ(sr->color(), fire);
}

TEST_F(UnitLife, KnockbackFlightBouncesOnceAndLands) {
  MakeGround(-50, 50, 0);
  MakeBox({3.5f, 5.f}, {1.f, 10.f}, "AirWall");  // a wall whose face is at x 3
  struct Flyer : Dummy {
    int finished = 0;
    std::vector<std::string> states;
    void OnKnockbackFinish() override { ++finished; }
  };
  auto* u = MakeFighter<Flyer>("Flyer", {0, 1});  // standing: its feet at 0
  // The flag is raised by whoever starts the flight and lowered by the flight when it ends, so the
  // loop below can use it as its end condition.
  u->isKnockbacking = true;
  u->StartRoutine(u->IEKnockback({8, 16}));
  std::string last;
  float maxY = 1.f;
  // The frame limit turns a flight that never lands into a failed check instead of a hang.
  for (int i = 0; i < 400 && u->isKnockbacking; ++i) {
    rt->StepFrames(1);
    maxY = std::max(maxY, u->transform().position().y);
    const std::string& s = u->animator->CurrentStateName();
    // Stored only when the state changes, so the list is the sequence of animations, not one entry
    // per frame.
    if (s != last) u->states.push_back(last = s);
  }
  EXPECT_FALSE(u->isKnockbacking);
  EXPECT_EQ(u->finished, 1);
  EXPECT_EQ(u->states, (std::vector<std::string>{"Damage1", "Damage1_1", "Damage1_2"}));
  eng::Vec3 p = u->transform().position();
  EXPECT_NEAR(p.y, 1.f, 1e-4f);    // ground top + groundOffset
  EXPECT_NEAR(p.x, 2.95f, 1e-4f);  // stopped 0.05 short of the wall, then fell straight down
  // Shows that the fighter really rose from its standing height of 1 and did not just slide to the
  // wall.
  EXPECT_GT(maxY, 2.f);
}

// Knockback flights: where a wall stops them and how high the bounce goes. The bounce speed
// comes from the throw (half its upward speed, kept within 5..10), never from the landing.
struct FlightCase {
  const char* name;
  eng::Vec2 throwVelocity;
  float wallFace;  // x of a wall's face on the way; 0: no wall
  float wantX;     // where it comes to rest; NaN: not checked
  float wantBounceSpeed;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}

class KnockbackFlight : public test::Combat, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(KnockbackFlight, StopsAtWallsAndBouncesByTheThrow) {
  const FlightCase& c = GetParam();
  MakeGround(-60, 60, 0);
  // The box is 1 wide, so its centre goes half a unit beyond the face: a face at -3 needs a centre
  // at -3.5, and one at 3 needs 3.5.
  if (c.wallFace != 0.f) MakeBox({c.wallFace + (c.wallFace > 0 ? 0.5f : -0.5f), 5.f}, {1.f, 10.f}, "AirWall");
  struct Flyer : Dummy {
    int finished = 0;
    void OnKnockbackFinish() override { ++finished; }
  };
  auto* u = MakeFighter<Flyer>("Flyer", {0, 1});  // standing: its feet on the ground
  u->isKnockbacking = true;
  u->StartRoutine(u->IEKnockback(c.throwVelocity));
  bool bounced = false;
  float apex = 0.f;
  for (int i = 0; i < 600 && u->isKnockbacking; ++i) {
    rt->StepFrames(1);
    float y = u->transform().position().y;
    // The animation state is the only sign of the bounce used here, so the check and the apex
    // depend on its name. The landing frame itself is tested for height and left out of the apex.
    if (!bounced && u->animator->CurrentStateName() == "Damage1_2") {
      bounced = true;
      EXPECT_NEAR(y, 1.f, 1e-4f);  // set on the ground, not moved in the landing frame
    } else if (bounced) {
      apex = std::max(apex, y - 1.f);
    }
  }
  // Without a bounce the apex would stay 0 and the height check below would fail with a misleading
  // number.
  ASSERT_TRUE(bounced);
  EXPECT_EQ(u->finished, 1);
  eng::Vec3 p = u->transform().position();
  EXPECT_NEAR(p.y, 1.f, 1e-4f);
  if (!std::isnan(c.wantX)) {
    EXPECT_NEAR(p.x, c.wantX, 1e-4f);
  }
  // The rise of a frame-stepped throw at speed v under gravity g: about v^2/2g - v*dt/2.
  const float v = c.wantBounceSpeed, g = u->knockbackGravity, dt = 0.02f;
  // The v*dt/2 term is what whole-frame steps lose against the smooth curve. At speed 8 it is
  // 0.08, four times the tolerance, so it cannot be left out.
  EXPECT_NEAR(apex, v * v / (2.f * g) - v * dt / 2.f, 0.02f);
}

// Half of 16 is 8, inside the limits; half of 4 is 2, raised to 5; half of 30 is 15, lowered to
// 10. The wall rows rest 0.05 short of the face on either side, and the others leave x unchecked.
INSTANTIATE_TEST_SUITE_P(Cases, KnockbackFlight,
                         ::testing::Values(FlightCase{"intoRightWall", {8, 16}, 3.f, 2.95f, 8.f},
                                           FlightCase{"intoLeftWall", {-8, 16}, -3.f, -2.95f, 8.f},
                                           FlightCase{"lowThrowBouncesAtFive", {2, 4}, 0.f, NAN, 5.f},
                                           FlightCase{"highThrowBouncesAtTen", {2, 30}, 0.f, NAN, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers that come out of float products: rounded half to even.
struct RoundCase {
  const char* name;
  int maxHP;
  float percent;
  int wantHeal;
};
void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.name;
}

class HalfToEven : public test::Combat, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(HalfToEven, HealPercent) {
  const RoundCase& c = GetParam();
  auto* u = MakeFighter<Dummy>("Dummy", {0, 0});
  u->SetMaxHp(c.maxHP);
  // Empties the fighter without killing it, so the health after the heal is exactly the rounded
  // amount.
  u->UpdateHP(-c.maxHP);
  u->HealPercent(c.percent);
  EXPECT_EQ(u->CurrentHP, c.wantHeal);
}

// Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and 0.5 gives 0. Rounding
// halves up would give 13 and 1, and cutting off would give 13 for 13.5, so the rows tell the
// three ways apart. 33.3 is the ordinary case.
INSTANTIATE_TEST_SUITE_P(Cases, HalfToEven,
                         ::testing::Values(RoundCase{"r12_5", 25, 0.5f, 12}, RoundCase{"r13_5", 27, 0.5f, 14},
                                           RoundCase{"r2_5", 5, 0.5f, 2}, RoundCase{"r3_5", 7, 0.5f, 4},
                                           RoundCase{"r0_5", 1, 0.5f, 0}, RoundCase{"r7_5", 30, 0.25f, 8},
                                           RoundCase{"r33_3", 100, 0.333f, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
