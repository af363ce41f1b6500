// Character 3 on his real template: the damage table, the skill's fire ankh, the burning that the
// collection unlock lends all his fire, the walking candle and the fire companion of the double
// jump, the strengthened punch of the skill slot, and the four-ball fire shield.
#include "characters/avdol/avdol.h"

#include <cmath>
#include <string>
#include <vector>

#include "characters/avdol/bedlam.h"
#include "characters/avdol/fire_candle.h"
#include "characters/avdol/flame_guard.h"
#include "characters/avdol/stand_m_red.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/player_arena_scene.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// A plain target for him to hit. Its 1000 HP are far above the largest loss compared exactly here,
// 50, so damage can be read straight from the HP it has lost.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
  }
};

class AvdolStage : public test::KitStage<Avdol, Avdol::kCharacterID> {
 protected:
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    return f;
  }
  // One frame down and one frame up, so two frames have passed when it returns, and two calls in a
  // row count as two separate presses.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  // Up, then a second jump at the top of the first.
  void DoubleJump() {
    // K is held for six frames and let go for one. Without that gap the closing Tap would be the
    // same long press and no second jump would start.
    Press(KeyCode::K);
    Frames(6);
    Release(KeyCode::K);
    Frames(1);
    Tap(KeyCode::K);
  }
  // Dereferences the character's reference to the spirit unchecked, so call it on a character that
  // Ready has already set up.
  static StandMRed& Spirit(Avdol* a) { return *a->standMRed.get(); }
  static std::string SpiritState(Avdol* a) { return Spirit(a).animator->CurrentStateName(); }
  // Counted from full health, not from the last call: losses add up over a test.
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }
  // The effect's presence on the object is the whole test, so a fire counts as out once its
  // component has gone.
  static bool Burning(Unit* u) { return u->object().Get<BurningEffect>() != nullptr; }
  // The summon list also keeps entries whose candle has gone out. Null and inactive ones are
  // skipped, so the size of the result is the number of candles now lit.
  static std::vector<FireCandle*> CandlesOut(Avdol* a) {
    std::vector<FireCandle*> out;
    for (const auto& r : a->gunnerSummon->list)
      if (eng::Object* o = r.get(); o && o->IsActiveSelf()) out.push_back(o->Get<FireCandle>());
    return out;
  }
};

TEST_F(AvdolStage, AnAttackOfFiveGivesTheTableOfDamagesRoundedHalfToEven) {
  Avdol* a = Ready();
  // An odd attack puts two products exactly on a half: 5 x 1.5 = 7.5 must become 8 and 5 x 0.5 =
  // 2.5 must become 2. Rounding halves up would give 3 for the second, and cutting off the
  // fraction would give 7 for the first, so the two together pin the rule.
  a->SetCharAtk(5);
  EXPECT_EQ(Spirit(a).damager[0]->damage, 10);
  EXPECT_EQ(Spirit(a).damager[1]->damage, 10);
  EXPECT_EQ(Spirit(a).gunnerSpell->damage, 25);
  EXPECT_EQ(a->fireCandleDmg, 8) << "7.5 rounds to 8";
  EXPECT_EQ(a->bedlamDmg, 5);
  EXPECT_EQ(a->burningExecutor->damage, 2) << "2.5 rounds to 2";
}

TEST_F(AvdolStage, TheSkillPaysThenTheSpiritThrowsAnAnkhWhileHeStaysFreeToMove) {
  Avdol* a = Ready();
  Foe* foe = MakeFoe("Foe", 5.f);
  Frames(2);
  // Read just before the press, so the comparison after it shows the cost alone.
  const int mp = a->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(a->playerMP->CurrentMP, mp - a->MpCost);
  EXPECT_EQ(State(a), "Spell");
  EXPECT_EQ(SpiritState(a), "Spell");
  EXPECT_FALSE(a->IsInvulnerable()) << "no casting bracket";
  EXPECT_FALSE(Locks(a).IsCastingSkill);
  Seconds(0.6f);
  EXPECT_EQ(Lost(foe), 50) << "one ankh of 5 x 10";
  EXPECT_FALSE(Burning(foe)) << "no burning while skill 70 is locked";
}

TEST_F(AvdolStage, ASkillPressShortOfManaOnlyBlinksTheBar) {
  Avdol* a = Ready();
  Foe* foe = MakeFoe("Foe", 5.f);
  Frames(2);
  // One point short is the highest mana that must still be refused.
  a->playerMP->CurrentMP = a->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_EQ(a->playerMP->CurrentMP, a->MpCost - 1);
  EXPECT_NE(State(a), "Spell");
  EXPECT_NE(SpiritState(a), "Spell");
  // As long as the paid throw gets to reach a foe at the same distance. No loss by now means that
  // nothing was thrown, not that something is still on its way.
  Seconds(0.6f);
  EXPECT_EQ(Lost(foe), 0);
  EXPECT_EQ(Spirit(a).gunnerSpell->go.get(), nullptr) << "no ankh was taken";
}

TEST_F(AvdolStage, WithSkill70TheSpiritsPunchBurnsHalfTheAttackEachSecond) {
  // The first argument picks the facet, the second lists the unlocked skills. Without the second
  // the burning stays off, as the ankh test above shows.
  Avdol* a = Ready(0, {Avdol::kSkillBurning});
  Foe* foe = MakeFoe("Foe", 1.3f);
  Frames(2);
  Tap(KeyCode::J);
  EXPECT_EQ(SpiritState(a), "Attack");
  Seconds(0.3f);
  ASSERT_EQ(Lost(foe), 20) << "a punch of 2 x 10";
  ASSERT_TRUE(Burning(foe));
  Seconds(0.6f);  // just under a second after the punch landed
  // Landing a punch does not tick at once: the first burn comes a full second later.
  EXPECT_EQ(Lost(foe), 20);
  Seconds(0.2f);
  EXPECT_EQ(Lost(foe), 25) << "first tick of 0.5 x 10";
  Seconds(5.f);
  // The 20 of the punch plus 5 ticks of 5 make 45. About six seconds have passed since the press,
  // so a sixth tick would show as 50.
  EXPECT_EQ(Lost(foe), 45) << "five ticks in 5.5 s, then it goes out";
  EXPECT_FALSE(Burning(foe));
}

// ---- unlocks and skill slots ----

struct UnlockCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must differ from case to case.
  const char* name;
  std::vector<int> unlocked;
  // Picks written to TempData before the character is made.
  int slot7, slot8;
  // Expected outcomes, not inputs: which parts should differ once he is set up with the picks
  // above.
  bool burning, strongPunch, companion;
};

// The stage is already a fixture, so only the parameter interface is added to it. TEST_P needs
// both.
class AvdolUnlocks : public AvdolStage, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(AvdolUnlocks, EachUnlockAndSlotChangesItsPart) {
  const UnlockCase& c = GetParam();
  // Both slots are stored before Ready, because the checks right after it expect the character to
  // be set up by them.
  TempData::SetSlotIndex(Avdol::kSlotStrongSpirit, c.slot7);
  TempData::SetSlotIndex(Avdol::kSlotDoubleJump, c.slot8);
  Avdol* a = Ready(0, c.unlocked);
  // Null when no burning is expected, so one comparison serves both kinds of case. It compares
  // pointers: every fire must share his one executor, and an equal copy would fail.
  BurningExecutor* burn = c.burning ? a->burningExecutor.get() : nullptr;
  EXPECT_EQ(a->card70, c.burning);
  EXPECT_EQ(a->burningEnable, c.burning);
  for (const auto& d : Spirit(a).damager) EXPECT_EQ(d->buffExecutor.get(), burn);
  EXPECT_EQ(Spirit(a).gunnerSpell->buff, c.burning);
  // Exactly one of the two punch damagers may be active, and the slot decides which.
  EXPECT_EQ(Spirit(a).damager[0]->object().IsActiveSelf(), !c.strongPunch);
  EXPECT_EQ(Spirit(a).damager[1]->object().IsActiveSelf(), c.strongPunch);

  // The ankh carries the burning too.
  Tap(KeyCode::I);
  Seconds(0.3f);
  eng::Object* ankh = Spirit(a).gunnerSpell->go.get();
  // An ASSERT, since the next line dereferences the ankh.
  ASSERT_NE(ankh, nullptr);
  EXPECT_EQ(ankh->Get<Damager>()->buffExecutor.get(), burn);
  Seconds(0.5f);

  DoubleJump();
  Frames(3);
  // The double jump gives either the companion or a candle, not both, and whichever comes must
  // carry the same burning as the punch and the ankh.
  if (c.companion) {
    ASSERT_NE(a->bedlam.get(), nullptr);
    EXPECT_TRUE(CandlesOut(a).empty());
    for (const auto& d : a->bedlam->bullet) EXPECT_EQ(d->buffExecutor.get(), burn);
  } else {
    EXPECT_EQ(a->bedlam.get(), nullptr);
    ASSERT_EQ(CandlesOut(a).size(), 1u);
    EXPECT_EQ(CandlesOut(a)[0]->damager->buffExecutor.get(), burn);
  }
}

// Slot 7 strengthens the punch for pick 1 alone, while in slot 8 a pick of 2 calls the companion
// as well. The second row and the last unlock skill 70, so the candle and the companion are each
// also checked with a real executor and not just with null.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvdolUnlocks,
    ::testing::Values(UnlockCase{"NothingUnlocked", {}, 0, 0, false, false, false},
                      UnlockCase{"Skill70SetsEverythingBurning", {70}, 0, 0, true, false, false},
                      UnlockCase{"Slot7PickOneStrengthensThePunch", {}, 1, 0, false, true, false},
                      UnlockCase{"Slot7PickTwoKeepsTheNormalPunch", {}, 2, 0, false, false, false},
                      UnlockCase{"Slot8AnyPickButZeroCallsTheCompanion", {70}, 0, 2, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the candle ----

TEST_F(AvdolStage, TheCandleWalksOnAloneThenRunsAtANearFoeAndBurnsIt) {
  Avdol* a = Ready(0, {Avdol::kSkillBurning});
  DoubleJump();
  Frames(2);
  ASSERT_EQ(CandlesOut(a).size(), 1u);
  FireCandle* c = CandlesOut(a)[0];
  EXPECT_EQ(a->fireCandle.get(), &c->object());
  EXPECT_TRUE(c->isFacingRight);
  EXPECT_EQ(c->damager->damage, 15);
  const float x0 = c->Position2D().x;
  const float y0 = c->Position2D().y;
  // No foe exists yet, so this stretch shows the plain walk: more than 4 units in two seconds, at
  // constant height.
  Seconds(2.f);
  EXPECT_GT(c->Position2D().x, x0 + 4.f) << "a step of 1 at a time, forward";
  EXPECT_FLOAT_EQ(c->Position2D().y, y0);
  EXPECT_EQ(c->AlertTarget.get(), nullptr);

  // A foe within 3 of it: it charges at twice its pace.
  const eng::Vec2 p = c->Position2D();
  // Placed from where the candle is now, not from where it started, because it has walked on in
  // the meantime.
  Foe* foe = MakeFoe("Foe", p.x + 2.5f, p.y);
  Seconds(0.4f);
  EXPECT_EQ(c->AlertTarget.get(), &foe->object());
  EXPECT_EQ(c->animator->CurrentStateName(), "Attack");
  // Stops on the first frame with a loss, so the 15 is read before a burn tick of 5 can be added.
  // The limit of 50 frames turns a candle that never arrives into a failed check instead of an
  // endless loop.
  int frames = 0;
  while (Lost(foe) == 0 && frames++ < 50) Frames(1);
  EXPECT_EQ(Lost(foe), 15) << "its flame, 1.5 x 10";
  EXPECT_TRUE(Burning(foe));
}

TEST_F(AvdolStage, ACandleWhoseFoeGetsMoreThanTenAwayGivesUp) {
  Avdol* a = Ready();
  DoubleJump();
  Frames(2);
  ASSERT_EQ(CandlesOut(a).size(), 1u);
  FireCandle* c = CandlesOut(a)[0];
  const eng::Vec2 p = c->Position2D();
  Foe* foe = MakeFoe("Foe", p.x + 2.9f, p.y);
  Seconds(0.4f);
  // Must hold first: a candle that had never charged would pass the checks for giving up without
  // having given up anything.
  ASSERT_EQ(c->currentAction, AI::Action::attack);

  // Just past the limit of ten, measured from the candle's present place. Moving the foe directly
  // makes the distance jump within one frame.
  foe->object().transform().SetPosition(eng::Vec3(c->Position2D().x + 10.01f, p.y, 0.f));
  Frames(1);
  EXPECT_NE(c->currentAction, AI::Action::attack);
  EXPECT_EQ(c->AlertTarget.get(), nullptr) << "it looked again and found nobody near";
  const float x = c->Position2D().x;
  Seconds(1.f);
  // The lone candle above made more than 4 units in two seconds, so less than 4 in one second fits
  // the walk, whereas a charge goes at twice that pace.
  EXPECT_LT(c->Position2D().x, x + 4.f) << "back to walking, not charging";
}

TEST_F(AvdolStage, CandlesPileUpAndEachGoesOutTenSecondsAfterItsJump) {
  Avdol* a = Ready();
  DoubleJump();
  Seconds(2.f);
  DoubleJump();
  Frames(2);
  // A second jump adds a candle beside the first one, unlike the companion, which is renewed.
  EXPECT_EQ(CandlesOut(a).size(), 2u);
  // The first candle is now just short of ten seconds old: 2 s, the frames of the second jump and
  // 7.7 s. The next 0.4 s take it over the limit while the second is only about eight seconds old.
  Seconds(7.7f);
  EXPECT_EQ(CandlesOut(a).size(), 2u);
  Seconds(0.4f);
  EXPECT_EQ(CandlesOut(a).size(), 1u) << "the first is back in its pool";
  Seconds(2.f);
  EXPECT_TRUE(CandlesOut(a).empty());
}

// ---- the fire companion ----

TEST_F(AvdolStage, TheCompanionRidesWithHimAndADoubleJumpRenewsItsFiveSeconds) {
  TempData::SetSlotIndex(Avdol::kSlotDoubleJump, 1);
  Avdol* a = Ready();
  Foe* foe = MakeFoe("Foe", 1.f);
  DoubleJump();
  Frames(1);
  // Kept to prove identity later on: each new call must bring back this very object.
  Bedlam* b = a->bedlam.get();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->object().IsActiveSelf());
  EXPECT_EQ(b->bullet[0]->damage, 10);
  Seconds(1.f);
  EXPECT_EQ(b->transform().position(), a->transform().position());
  EXPECT_GT(Lost(foe), 0) << "it burns around him";

  Seconds(2.f);
  // Raised between the two calls to show that a renewal also hands over the new damage: 1 x 12
  // instead of 1 x 10.
  a->SetCharAtk(12);
  DoubleJump();  // 3 s in: same companion, new damage, five more seconds
  Frames(1);
  EXPECT_EQ(a->bedlam.get(), b);
  EXPECT_EQ(eng::FindAll<Bedlam>().size(), 1u);
  EXPECT_EQ(b->bullet[1]->damage, 12);
  // Nearly eight seconds after the first call but 4.8 after the second. Still being lit shows that
  // the time was started afresh, and 0.4 s later it has run out.
  Seconds(4.8f);
  EXPECT_TRUE(b->object().IsActiveSelf());
  Seconds(0.4f);
  EXPECT_FALSE(b->object().IsActiveSelf());

  // Called again after it went out: the same object, lit at his side.
  Seconds(1.f);
  DoubleJump();
  Frames(1);
  EXPECT_EQ(a->bedlam.get(), b);
  EXPECT_TRUE(b->object().IsActiveSelf());
  EXPECT_EQ(b->transform().position(), a->transform().position());
}

// ---- the fire-ball shield ----

class FlameGuardTest : public AvdolStage {
 protected:
  // Builds a bare shield without a character. The base set-up goes first because objects are
  // created right after it. A strength of 100 lets each point of damage be read as one percent.
  void SetUp() override {
    AvdolStage::SetUp();
    eng::Object* holder = eng::CreateObject("Holder");
    guard = holder->Add<FlameGuard>();
    // The order matters: balls go out from the end of this list, and ball 0 is the last one left.
    for (int i = 0; i < 4; ++i) guard->fireBalls.emplace_back(eng::CreateObject("Ball" + std::to_string(i)));
    guard->se = eng::AudioClip::Load("Audio/Sfx/coin");
    guard->Active(100);
  }
  std::vector<bool> Lit() const {
    std::vector<bool> out;
    for (const auto& b : guard->fireBalls) out.push_back(b->IsActiveSelf());
    return out;
  }
  FlameGuard* guard = nullptr;
};

TEST_F(FlameGuardTest, OneBigHitPutsOutEveryBallItCrossesEachWithItsSound) {
  EXPECT_TRUE(guard->IsActive());
  // The return value is the damage the shield could not take. Here 100 - 80 leaves 20, under a
  // quarter, so three of the four balls go out in one call.
  EXPECT_EQ(guard->AbsorbDamage(80), 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(se->playingOneShots(), 3);
  EXPECT_EQ(guard->AbsorbDamage(19), 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false})) << "1 % left keeps the last ball";
  // One point was left, so 5 - 1 = 4 comes back to the caller.
  EXPECT_EQ(guard->AbsorbDamage(5), 4) << "the rest goes through";
  EXPECT_EQ(Lit(), (std::vector<bool>(4, false)));
  // The flag therefore does not tell whether any strength is left.
  EXPECT_TRUE(guard->isShieldEnabled) << "breaking leaves the flag alone";
  guard->Active(100);
  EXPECT_EQ(Lit(), (std::vector<bool>(4, true)));
}

TEST_F(FlameGuardTest, ABallGoesOutOnItsThresholdNotBefore) {
  guard->AbsorbDamage(24);  // 76 %
  EXPECT_EQ(Lit(), (std::vector<bool>(4, true)));
  // 76 - 1 = 75: reaching the threshold is enough, the strength need not fall below it.
  guard->AbsorbDamage(1);  // exactly 75 %
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false}));
}

// ---- the arena ----

class AvdolArena : public test::KitArena<Avdol::kCharacterID> {};

// Played from the keyboard: close in, punch, throw the ankh when the mana is there, and drop a
// candle now and then. Nothing of his content is missing from the log.
TEST_F(AvdolArena, BeatsTheSlimeWithSpiritAnkhAndCandles) {
  // Created before the scene is loaded, so that warnings raised while loading are caught as well.
  eng::LogCapture log;
  rt->LoadSceneNow(PlayerArenaScene::kName);
  auto* director = eng::FindFirst<PlayerArenaDirector>();
  ASSERT_NE(director, nullptr);
  // The cast gives null if the arena spawned another character, which the ASSERT below catches
  // before anything is dereferenced.
  auto* a = dynamic_cast<Avdol*>(director->player.get());
  ArenaSlime* slime = director->slime.get();
  ASSERT_TRUE(a && slime);
  EXPECT_TRUE(a->standMRed->object().IsActiveInScene());

  int ankhs = 0;
  // At most 2000 frames, so a fight that drags on ends in a failed check and not in a hang.
  for (int frame = 0; frame < 50 * 40 && a->IsAlive() && slime->IsAlive(); ++frame) {
    // Every key is let go first, so no key from an earlier frame stays down beside the new choice.
    for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::J, KeyCode::I, KeyCode::K}) eng::Input::Release(k);
    const float dx = slime->Position2D().x - a->Position2D().x;
    // In each round of 150 frames K is down for frames 0 to 7, free from 8 to 13 and down again
    // for 14 and 15. That gap makes the second press a new one.
    const int beat = frame % 150;
    if (beat < 8 || (beat >= 14 && beat < 16)) {
      eng::Input::Press(KeyCode::K);  // a jump, then the second one
    } else if (std::fabs(dx) > 2.f) {
      eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
    } else if (frame % 2 == 0) {
      // Reached on even frames only. The odd frames leave the keys up, so each attack or skill is
      // a fresh press.
      if (a->playerMP->CurrentMP >= a->MpCost) {
        eng::Input::Press(KeyCode::I);
        ++ankhs;
      } else {
        eng::Input::Press(KeyCode::J);
      }
    }
    rt->StepFrames(1);
  }
  EXPECT_FALSE(slime->IsAlive()) << "the slime fell first";
  EXPECT_GT(ankhs, 0);
  // Looks at the list and not at lit candles, since those dropped early may have gone out by the
  // end of the fight.
  EXPECT_FALSE(a->gunnerSummon->list.empty()) << "a double jump dropped a candle";
  for (const eng::LogLine& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
}

}  // namespace
