// Character 12 on his real template: the twelve-second spell, the stone ward raised when the
// mana is short, the motorcycle mounted in the air, and his damage table.
#include "characters/josuke/josuke.h"

#include <cmath>
#include <string>

#include "characters/josuke/crazy_diamond.h"
#include "characters/josuke/jsk_stone.h"
#include "core/attack_modifiers.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// Tough enough, at 1000 health, that the bike's 30 shows as a loss and not as a kill.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
  }
};

// Needs no HUD or camera of its own: the tests read his parts, his mana and his animator directly.
class JosukeStage : public test::KitStage<Josuke, Josuke::kCharacterID> {
 protected:
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  static CrazyDiamond& Spirit(Josuke* j) { return *j->crazyDiamond.get(); }
  static float Skin(Josuke* j) { return j->animator->GetFloat("Skin"); }
  static float CritChance(Josuke* j) { return Spirit(j).criticalStrike->procChance; }
  static bool Burning(Unit* u) { return u->object().Get<BurningEffect>() != nullptr; }
  // A burn tried on him, as an enemy's fire would.
  static void TryBurn(Josuke* j) {
    // The executor sits on an object of its own and goes straight to AddBuff, so whether the burn
    // takes hold depends on him and not on a hit landing.
    auto* ex = eng::CreateObject("Fire")->Add<BurningExecutor>();
    ex->SetDmg(1);
    ex->AddBuff(j);
  }
  // The child is looked up by name and followed at once, so it has to exist under his template,
  // shown or not.
  static bool BikeShows(Josuke* j) { return j->object().FindChild("Motorcycle")->IsActiveSelf(); }
};

// An attack value and the damage expected of each hit area. The factors are 0.6 for jab, 2.2 for
// slam, 1.5 for punch and 3 for motor, so an attack of 10 gives 6, 22, 15 and 30.
struct DamageCase {
  const char* name;
  int atk;
  int jab, slam, punch, motor;
};

class JosukeDamages : public JosukeStage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(JosukeDamages, EveryHitAreaIsAFixedMultipleOfTheAttackRoundedHalfToEven) {
  const DamageCase& c = GetParam();
  Josuke* j = Ready();
  j->SetCharAtk(c.atk);
  EXPECT_EQ(Spirit(j).damager[0]->damage, c.jab);
  EXPECT_EQ(Spirit(j).damager[1]->damage, c.slam);
  EXPECT_EQ(Spirit(j).damager[2]->damage, c.punch);
  EXPECT_EQ(j->damagerMotor->damage, c.motor);
}

INSTANTIATE_TEST_SUITE_P(Attacks, JosukeDamages,
                         ::testing::Values(DamageCase{"Ten", 10, 6, 22, 15, 30},
                                           // 0.6 x 5 = 3, 2.2 x 5 = 11, 7.5 goes to 8
                                           DamageCase{"Five", 5, 3, 11, 8, 15},
                                           // 1.5 x 15 = 22.5 goes down to the even 22
                                           DamageCase{"Fifteen", 15, 9, 33, 22, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JosukeStage, TheSpellPaysAtItsClipEventAndEmpowersForExactlyTwelveSeconds) {
  Josuke* j = Ready();
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell");
  EXPECT_EQ(j->playerMP->CurrentMP, mp) << "nothing is spent at the press";
  EXPECT_FALSE(j->IsInvulnerable()) << "his skill has no casting bracket";
  // Carries the clip past its event, where the price is taken and the spell begins.
  Seconds(0.3f);
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  // Mana does not refill while the spell lasts; it starts again when the spell ends.
  EXPECT_FALSE(j->playerMP->godsStrengthRegening);
  EXPECT_TRUE(j->IsGhost());
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinGhost);
  EXPECT_FLOAT_EQ(CritChance(j), 0.8f);
  EXPECT_FLOAT_EQ(Spirit(j).criticalStrike->critDamage, 2.f);
  TryBurn(j);
  EXPECT_FALSE(Burning(j)) << "status effects do not take hold";

  Seconds(11.9f);  // 11.9 s after the clip's event
  EXPECT_TRUE(j->debuffImmunity);
  EXPECT_FLOAT_EQ(CritChance(j), 0.8f);
  // Crosses the twelve-second mark: 11.9 + 0.15 = 12.05, so the end is pinned between the two
  // readings.
  Seconds(0.15f);
  EXPECT_FALSE(j->debuffImmunity);
  EXPECT_FALSE(j->IsGhost());
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinNormal);
  EXPECT_FLOAT_EQ(CritChance(j), 0.f);
  EXPECT_TRUE(j->playerMP->godsStrengthRegening);
  // The same burn now takes hold, which shows the earlier one was refused by the spell and not by
  // a faulty trial.
  TryBurn(j);
  EXPECT_TRUE(Burning(j));
}

TEST_F(JosukeStage, ManaThatFallsShortBeforeTheClipEventIsSpentDownToZero) {
  Josuke* j = Ready();
  Tap(KeyCode::I);
  ASSERT_EQ(State(j), "Spell");
  // Lowered between the press and the clip's event. The choice of the spell was made at the press
  // and stands; a price 10 above what is left takes the bar to 0, not to -10.
  j->playerMP->CurrentMP = j->MpCost - 10;
  Seconds(0.3f);
  EXPECT_EQ(j->playerMP->CurrentMP, 0);
  EXPECT_TRUE(j->IsGhost());
}

TEST_F(JosukeStage, ShortOfManaTheSkillRaisesAStoneForFreeThatTakesSixHitsOfOne) {
  Josuke* j = Ready();
  // One point under the price is enough to turn the skill into the stone.
  j->playerMP->CurrentMP = j->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell_2");
  Frames(4);  // the clip's first event
  EXPECT_EQ(Spirit(j).animator->CurrentStateName(), "slam");
  Seconds(0.5f);
  EXPECT_EQ(j->playerMP->CurrentMP, j->MpCost - 1) << "the stone costs nothing";
  EXPECT_FALSE(j->IsGhost());
  JskStone* stone = j->jskStone.get();
  ASSERT_NE(stone, nullptr);
  EXPECT_TRUE(stone->object().IsActiveInScene());
  // The stone rises where its pooler stands, so the pooler's position is the expected one.
  const eng::Vec3 spawn = j->stonePooler->transform().position();
  EXPECT_FLOAT_EQ(stone->Position2D().x, spawn.x);
  EXPECT_FLOAT_EQ(stone->Position2D().y, spawn.y);
  EXPECT_EQ(stone->CurrentHP, JskStone::kHits);

  // Each blow asks for 300 but takes one point, so five leave the stone with its last one. The
  // sixth asks for 1 and breaks it: the size of a blow makes no difference.
  for (int hit = 1; hit <= 5; ++hit) {
    stone->GetDamage({5.f, 0.f}, 300, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
    EXPECT_EQ(stone->CurrentHP, JskStone::kHits - hit) << "hit " << hit << " counts one";
  }
  EXPECT_TRUE(stone->IsAlive());
  stone->GetDamage({5.f, 0.f}, 1, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  EXPECT_FALSE(stone->IsAlive());
  // The broken stone stays in the scene for a moment, so its leaving is checked only after this
  // wait.
  Seconds(0.4f);
  EXPECT_FALSE(stone->object().IsActiveInScene()) << "a broken stone leaves";
}

TEST_F(JosukeStage, ANewStoneBreaksTheOldOneAndTheSameWardRisesAgainAtFullHealth) {
  Josuke* j = Ready();
  j->playerMP->CurrentMP = 0;
  // With the bar at 0 and refilling off, both presses find too little mana and both raise a stone.
  j->playerMP->SetRegening(false);
  Tap(KeyCode::I);
  Seconds(1.f);
  JskStone* first = j->jskStone.get();
  ASSERT_NE(first, nullptr);
  // One point is knocked off first, so that full health after the second call proves a refill and
  // not an untouched stone.
  first->GetDamage({5.f, 0.f}, 1, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::None, false);
  ASSERT_EQ(first->CurrentHP, JskStone::kHits - 1);

  Tap(KeyCode::I);
  Frames(4);
  EXPECT_EQ(first->animator->CurrentStateName(), "Death") << "the old stone crumbles first";
  Seconds(0.5f);
  EXPECT_EQ(j->jskStone.get(), first) << "one ward, reused";
  EXPECT_TRUE(first->object().IsActiveInScene());
  EXPECT_EQ(first->CurrentHP, JskStone::kHits);
  // The pool still holds a single object, so the second stone was the first one taken out again.
  EXPECT_EQ(j->stonePooler->PooledCount(), 1u);
}

// The throttle is signed: negative drives left, positive right. Mounting sets it afresh from the
// facing, so each mount is checked after a dismount.
TEST_F(JosukeStage, MountingSetsHalfThrottleTheWayHeFaces) {
  Josuke* j = Ready();
  j->SetFacingRight(false);
  j->MotorcycleRideOn();
  EXPECT_FLOAT_EQ(j->speedCur, -0.5f);
  j->MotorcycleRideOff();
  j->SetFacingRight(true);
  j->MotorcycleRideOn();
  EXPECT_FLOAT_EQ(j->speedCur, 0.5f);
}

TEST_F(JosukeStage, InTheAirTheSkillMountsAndTheNextOneDismounts) {
  Josuke* j = Ready();
  const int mp = j->playerMP->CurrentMP;
  Press(KeyCode::K);
  // Off the floor by now, which the assert confirms; on the ground the same key would cast the
  // spell.
  Frames(6);
  ASSERT_FALSE(j->grounded);
  Tap(KeyCode::I);
  EXPECT_TRUE(j->isRidingMotorcycle);
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinMotorcycle);
  // The Skin value changes at the press, but the bike's own object is read a frame later, once the
  // animator has had time to act on it.
  Frames(1);
  EXPECT_TRUE(BikeShows(j));
  EXPECT_EQ(j->playerMP->CurrentMP, mp) << "riding costs nothing";

  Tap(KeyCode::I);
  EXPECT_FALSE(j->isRidingMotorcycle);
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinNormal);
  Frames(1);
  EXPECT_FALSE(BikeShows(j));
  Release(KeyCode::K);
}

TEST_F(JosukeStage, AGroundSkillWhileRidingLeavesHimOnTheBike) {
  Josuke* j = Ready();
  // Mounted by a direct call, because on the ground the skill key gives the spell and not the
  // bike.
  j->MotorcycleRideOn();
  Tap(KeyCode::I);
  Seconds(0.3f);
  EXPECT_TRUE(j->isRidingMotorcycle);
  EXPECT_TRUE(j->IsGhost());
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinMotorcycle) << "the bike still shows under the spell";
  // Past the spell's twelve seconds, so its end has run. It must leave the riding skin alone and
  // not set the normal one.
  Seconds(12.f);
  EXPECT_FLOAT_EQ(Skin(j), Josuke::kSkinMotorcycle) << "the spell's end does not hide the bike";
}

TEST_F(JosukeStage, TheBikesFrontHitsWhatItRidesInto) {
  Josuke* j = Ready();
  Foe* foe = MakeFighter<Foe>("Foe", {1.5f, kStandY});
  foe->object().SetTag("AI");
  // Facing right, he sets off at half throttle toward the foe 1.5 away, and 0.2 s is enough to
  // reach it. No key is pressed.
  j->MotorcycleRideOn();
  Seconds(0.2f);
  EXPECT_EQ(foe->MaximumHP - foe->CurrentHP, 30) << "three times his attack of 10";
}

// ---- the arena ----

class JosukeArena : public test::KitArena<Josuke::kCharacterID> {};

// Played from the keyboard: close in and punch, spending the bar on the spell. Nothing of his
// content is missing from the log.
TEST_F(JosukeArena, BeatsTheSlimeWithPunchesAndTheSpell) {
  // Capturing starts before the scene loads, so warnings raised during loading are seen too.
  eng::LogCapture log;
  rt->LoadSceneNow(PlayerArenaScene::kName);
  auto* director = eng::FindFirst<PlayerArenaDirector>();
  ASSERT_NE(director, nullptr);
  // Null if the arena spawned some other character, which the assert below catches along with a
  // missing slime.
  auto* j = dynamic_cast<Josuke*>(director->player.get());
  ArenaSlime* slime = director->slime.get();
  ASSERT_TRUE(j && slime);

  // Remembers that the spell was on at any frame, since it may have run out by the time the slime
  // falls.
  bool ghost = false;
  // Ends when either one falls or after 2000 frames, so a fight that gets stuck fails the checks
  // below and does not hang.
  for (int frame = 0; frame < 50 * 40 && j->IsAlive() && slime->IsAlive(); ++frame) {
    // Every key is let go first, so each frame holds at most one key and J can be pressed anew
    // every second frame.
    for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::J, KeyCode::I}) eng::Input::Release(k);
    const float dx = slime->Position2D().x - j->Position2D().x;
    // Farther than 2 he walks toward the slime. Closer, every 40th frame tries the skill and the
    // other even frames punch: frame 80 presses I, 81 nothing, 82 J. The 40 is tested before the
    // 2, or the skill would never get its turn.
    if (std::fabs(dx) > 2.f)
      eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
    else if (frame % 40 == 0)
      eng::Input::Press(KeyCode::I);
    else if (frame % 2 == 0)
      eng::Input::Press(KeyCode::J);
    ghost = ghost || j->IsGhost();
    rt->StepFrames(1);
  }
  EXPECT_FALSE(slime->IsAlive()) << "the slime fell first";
  EXPECT_TRUE(ghost);
  for (const eng::LogLine& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
}

}  // namespace
