// Character 4 on his real template: his time stop and the road roller of his second form, the
// dive slam chosen in his skill slot, the spirit's healing hits, and his set-up by form and stage.
#include "characters/dio/dio.h"

#include <cmath>
#include <string>

#include "characters/dio/stand_the_world.h"
#include "core/attack_modifiers.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "engine/render/sprite_renderer.h"
#include "shell/data/temp_data.h"
#include "shell/scenes/player_arena_scene.h"
#include "shell/stage/time_scale.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// An enemy that only stands and takes what comes.
class Foe : public AI {
 public:
  void Upgrade() override {
    // Lost() counts down from this figure. The heaviest blow landed on a foe here is the road
    // roller's 150, so the foe outlives each test and no damage is cut short by death.
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
  }
};

class DioStage : public test::KitStage<Dio, Dio::kCharacterID> {
 protected:
  // Slot choices and the level are set through static calls, outside the fixture object, so a
  // changed value would carry over into the next test. They go back to 0 before the base class
  // tears down.
  void TearDown() override {
    TempData::SetSlotIndex(Dio::kSlamSlotForm0, 0);
    TempData::SetSlotIndex(Dio::kSlamSlotForm1, 0);
    TempData::InitLevel(0, 0);
    test::KitStage<Dio, Dio::kCharacterID>::TearDown();
  }
  // The height defaults to standing height. Callers run two frames after making a foe before they
  // press a key or move a damager onto it.
  Foe* MakeFoe(float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>("Foe", {x, y});
    f->object().SetTag("AI");
    f->Rebirth();
    return f;
  }
  // The key stays down for one whole frame and up for another, so a second Tap of the same key
  // counts as a new press. One Tap costs two frames, 0.04 s at 50 frames a second.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  // This is the total since full health, not since the last call. A test with earlier hits must
  // take a baseline and subtract it.
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
  // The slam plays on animator layer 1, where the idle state is named "Off".
  static std::string DiveState(Dio* d) { return d->animator->CurrentStateName(1); }
  static StandTheWorld& Spirit(Dio* d) { return *d->standTheWorld.get(); }
};

TEST_F(DioStage, SecondFormDropsOneRoadRollerPerTimeStopWithoutMana) {
  Dio* d = Ready(1);
  Foe* foe = MakeFoe(1.8f);
  Frames(2);
  const int full = d->playerMP->CurrentMP;

  Tap(KeyCode::I);
  EXPECT_EQ(State(d), "Spell");
  EXPECT_TRUE(d->IsInvulnerable());
  EXPECT_EQ(d->playerMP->CurrentMP, full) << "paid by the clip, not by the press";
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  // By now the clip has reached its paying moment. The mana drop, the stop, the held foe and the
  // right to one road roller appear together, and the wind-up's invulnerability has ended.
  Seconds(0.5f);
  EXPECT_EQ(d->playerMP->CurrentMP, full - d->MpCost);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_TRUE(foe->beTheWorld);
  EXPECT_TRUE(d->ableRoadRoller);
  EXPECT_FALSE(d->IsInvulnerable());

  Tap(KeyCode::I);
  EXPECT_EQ(State(d), "Spell1");
  // The press itself uses up ableRoadRoller, before the roller lands. That is what makes the next
  // press a time stop again.
  EXPECT_FALSE(d->ableRoadRoller);
  EXPECT_TRUE(d->IsInvulnerable());
  Seconds(1.3f);
  // With an attack of 10 this is 15 x 10 = 150; a second contact of the same roller would read
  // 300.
  EXPECT_EQ(Lost(foe), 150) << "fifteen times the attack, once";
  EXPECT_FALSE(d->IsInvulnerable());
  EXPECT_EQ(d->playerMP->CurrentMP, full - d->MpCost) << "the road roller is free";

  // A third press in the same stop is a new time stop, paid again, not a second road roller.
  d->playerMP->SetCurMpMax();
  // The bar was refilled just before, so the same subtraction from full must hold for this second
  // payment.
  Tap(KeyCode::I);
  EXPECT_EQ(State(d), "Spell");
  Seconds(0.5f);
  EXPECT_EQ(d->playerMP->CurrentMP, full - d->MpCost);
  EXPECT_TRUE(d->ableRoadRoller);
}

// In the first form the stop grants no road roller, so a press during it is judged as an ordinary
// time stop: refused when mana is short, paid in full otherwise.
TEST_F(DioStage, FirstFormPressInsideTheStopStartsAnotherStopOnly) {
  Dio* d = Ready(0);
  Tap(KeyCode::I);
  Seconds(0.5f);
  ASSERT_TRUE(timeScale->GetTheWorldIng());
  const int left = d->playerMP->CurrentMP;
  // This is a precondition of the refusal below. If the rest of the bar covered another stop, the
  // next press would start one and show nothing about missing mana.
  ASSERT_LT(left, d->MpCost);
  // Without this wait the state could still be "Spell" from the first press, and the check for a
  // refused press would fail for the wrong reason.
  Seconds(0.4f);  // the wind-up is over

  Tap(KeyCode::I);  // too little mana: nothing but the bar's blink
  EXPECT_NE(State(d), "Spell1");
  EXPECT_NE(State(d), "Spell");
  d->playerMP->SetCurMpMax();
  Tap(KeyCode::I);
  EXPECT_EQ(State(d), "Spell");
  Seconds(0.5f);
  EXPECT_EQ(d->playerMP->CurrentMP, d->playerMP->MaximumMP - d->MpCost);
}

struct StopCase {
  const char* name;
  int form;
  // The bonus is a percentage: 10 turns the first form's 5 s into 5.5 s. At 0 DurationAmp is not
  // called, so the plain cases read the form's own duration.
  int durationBonus;
  float seconds;
};

class DioTimeStop : public DioStage, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DioTimeStop, LastsItsFormsTimeWithManaRegenerationHeld) {
  const StopCase& c = GetParam();
  Dio* d = Ready(c.form);
  if (c.durationBonus) d->DurationAmp(c.durationBonus);
  EXPECT_FLOAT_EQ(d->theWorldDur, c.seconds);
  // Eight units is well away from him, so beTheWorld shows that the stop holds a foe he isn't
  // touching.
  Foe* foe = MakeFoe(8.f);
  Frames(2);
  Tap(KeyCode::I);
  Seconds(0.45f);  // the clip's moment of paying
  ASSERT_TRUE(timeScale->GetTheWorldIng());
  // The stop is already running at the assert above. For 5 s the next checks fall 4.85 s and 5.10
  // s after it, so the stop must end inside that quarter of a second.
  Seconds(c.seconds - 0.15f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_TRUE(foe->beTheWorld);
  EXPECT_FALSE(d->playerMP->godsStrengthRegening);
  Seconds(0.25f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_FALSE(foe->beTheWorld);
  EXPECT_TRUE(d->playerMP->godsStrengthRegening);
}

INSTANTIATE_TEST_SUITE_P(Forms, DioTimeStop,
                         ::testing::Values(StopCase{"FirstFormFiveSeconds", 0, 0, 5.f},
                                           StopCase{"SecondFormNineSeconds", 1, 0, 9.f},
                                           StopCase{"FirstFormWithTheDurationUpgrade", 0, 10, 5.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DoubleJumpCase {
  const char* name;
  int form;
  // A value of 1 picks the slam. slot9 is written to the first form's slot and slot10 to the
  // second form's, and the crossed cases show that the other form's choice is ignored.
  int slot9, slot10;
  bool slams;
};

class DioDoubleJump : public DioStage, public ::testing::WithParamInterface<DoubleJumpCase> {};

// Pressed in the air while the attack wait of an air attack runs.
TEST_P(DioDoubleJump, SlamsWhenItsSlotIsChosenEvenDuringTheAttackWait) {
  const DoubleJumpCase& c = GetParam();
  // Both choices are stored before Ready, so he is set up with them in place.
  TempData::SetSlotIndex(Dio::kSlamSlotForm0, c.slot9);
  TempData::SetSlotIndex(Dio::kSlamSlotForm1, c.slot10);
  Dio* d = Ready(c.form);
  Foe* foe = MakeFoe(-0.8f);  // behind him: only the slam reaches it
  Frames(2);
  Press(KeyCode::K);
  Frames(8);
  Release(KeyCode::K);
  ASSERT_FALSE(d->grounded);
  Tap(KeyCode::J);
  // The attack wait must be running, or the case without the slam would simply spend an air jump.
  ASSERT_TRUE(d->_attackCD);
  // Both baselines are taken after the air attack, so what that attack did to the foe isn't
  // counted as slam damage.
  const int jumps = d->curAirJumpTime;
  const int hit = Lost(foe);
  Tap(KeyCode::K);
  EXPECT_EQ(d->curAirJumpTime, jumps) << "a slam keeps the air jump, a refused jump too";
  EXPECT_EQ(DiveState(d), c.slams ? "Slam" : "Off");
  Seconds(0.6f);
  EXPECT_TRUE(d->grounded);
  // Three times an attack of 10 is 30. The foe behind him must lose nothing when the slam isn't
  // chosen.
  EXPECT_EQ(Lost(foe) - hit, c.slams ? 30 : 0) << "three times the attack on landing";
  if (c.slams) {
    ASSERT_NE(d->slamGO.get(), nullptr);
    EXPECT_NEAR(d->slamGO->transform().position().y, d->Position2D().y - 0.6f, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, DioDoubleJump,
                         ::testing::Values(DoubleJumpCase{"FirstFormSlot9", 0, 1, 0, true},
                                           DoubleJumpCase{"FirstFormOnlySlot10", 0, 0, 1, false},
                                           DoubleJumpCase{"SecondFormSlot10", 1, 0, 1, true},
                                           DoubleJumpCase{"SecondFormOnlySlot9", 1, 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// This is the counterpart of the refused jump: with no attack wait running, the second press
// spends one air jump. It relies on both slam slots being 0, the value TearDown restores.
TEST_F(DioStage, WithoutTheSlamTheDoubleJumpWaitsForTheAttackWait) {
  Dio* d = Ready(0);
  Press(KeyCode::K);
  Frames(8);
  Release(KeyCode::K);
  Frames(1);
  const int jumps = d->curAirJumpTime;
  ASSERT_FALSE(d->_attackCD);
  Tap(KeyCode::K);
  EXPECT_EQ(d->curAirJumpTime, jumps - 1);
  EXPECT_EQ(State(d), "JumpJump");
}

TEST_F(DioStage, SpiritHitsHealFifteenPercentAndTheAttackValueSetsEveryDamage) {
  Dio* d = Ready();
  EXPECT_EQ(d->_hpRegen, 1) << "one point above the table's none";
  d->ResetHpRegen();  // so that only the heals move his health below
  Foe* foe = MakeFoe(1.3f);
  Frames(2);
  // Losing 200 first leaves room for the heal; at full health a gain could not be seen.
  d->UpdateHP(-200);
  const int hp = d->CurrentHP;
  // The heavy damager is moved onto the foe and switched on by hand, so the hit doesn't depend on
  // the timing of a clip.
  eng::Object& heavy = Spirit(d).damager[1]->object();
  heavy.transform().SetPosition(foe->object().transform().position());
  heavy.SetActive(true);
  Frames(5);
  heavy.SetActive(false);
  EXPECT_EQ(Lost(foe), 20);
  // Fifteen percent of the 20 damage dealt is 3.
  EXPECT_EQ(d->CurrentHP, hp + 3);

  // The factors are 0.6, 2, 0.4, 3 and 15 times the attack. At 11 the jab's 6.6 becomes 7 and the
  // knife's 4.4 becomes 4.
  struct Expect {
    int atk, jab, heavy, knife, slam, roller;
  };
  // 6.6, 4.4 and 16.5 round half to even.
  for (Expect e : {Expect{10, 6, 20, 4, 30, 150}, Expect{11, 7, 22, 4, 33, 165}}) {
    // No frame runs between this call and the checks, so the new attack must reach each damager at
    // once.
    d->SetCharAtk(e.atk);
    EXPECT_EQ(Spirit(d).damager[0]->damage, e.jab);
    EXPECT_EQ(Spirit(d).damager[1]->damage, e.heavy);
    EXPECT_EQ(d->gunnerKnife->damage, e.knife);
    EXPECT_EQ(d->slamDmg, e.slam);
    EXPECT_EQ(d->roadRollerDmg->damage, e.roller);
  }
}

TEST_F(DioStage, TheAirAttackThrowsAKnife) {
  ASSERT_NE(Ready(), nullptr);
  Foe* foe = MakeFoe(6.f, kStandY + 1.5f);  // beyond the spirit's reach
  Frames(2);
  Press(KeyCode::K);
  Frames(6);
  Release(KeyCode::K);
  Tap(KeyCode::J);
  Seconds(0.4f);
  // One knife does 0.4 x 10 = 4, so a second knife or a touch from the spirit would break the
  // equality.
  EXPECT_EQ(Lost(foe), 4);
}

struct LookCase {
  const char* name;
  int form;
  int stage;
  bool otherRoller;
};

class DioLooks : public DioStage, public ::testing::WithParamInterface<LookCase> {};

TEST_P(DioLooks, TheRoadRollerFollowsFormAndStage) {
  const LookCase& c = GetParam();
  // The stage is set before Ready because the roller's sprite and sound are checked right after
  // set-up, with no frame between.
  TempData::InitLevel(0, c.stage);
  Dio* d = Ready(c.form);
  EXPECT_FLOAT_EQ(d->animator->GetFloat("Skin"), c.form == 1 ? 1.f : 0.f);
  EXPECT_EQ(d->roadRollerAudio, c.otherRoller ? 1 : 0);
  // The comparison works both ways: where otherRoller is false, the sprite must differ from
  // roadRoller1.
  EXPECT_EQ(d->roadRollerSprite->sprite() == d->roadRoller1, c.otherRoller);
}

// Stage 30 belongs to the part of the story with the other road roller; stage 0 does not.
INSTANTIATE_TEST_SUITE_P(Stages, DioLooks,
                         ::testing::Values(LookCase{"SecondFormThatPart", 1, 30, true},
                                           LookCase{"SecondFormElsewhere", 1, 0, false},
                                           LookCase{"FirstFormThatPart", 0, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the arena ----

class DioArena : public test::KitArena<Dio::kCharacterID> {};

// Played from the keyboard: walk up to the slime, punch, stop time when the mana is there.
TEST_F(DioArena, PlaysAgainstTheSlimeAndStopsTime) {
  rt->LoadSceneNow(PlayerArenaScene::kName);
  auto* director = eng::FindFirst<PlayerArenaDirector>();
  ASSERT_NE(director, nullptr);
  // The cast gives null if the arena made some other character, and the assert below stops the
  // test before that pointer is used.
  auto* d = dynamic_cast<Dio*>(director->player.get());
  ArenaSlime* slime = director->slime.get();
  ASSERT_TRUE(d && slime);
  EXPECT_NE(d->standTheWorld->object().Get<eng::SpriteRenderer>()->sprite(), nullptr);

  // This latches, because a stop may run out before the fight ends and the last frame alone would
  // miss it.
  bool stopped = false;
  // The limit is 50 x 30 = 1500 frames, thirty seconds of play, so a fight nobody wins still ends
  // the loop.
  for (int frame = 0; frame < 50 * 30 && d->IsAlive() && slime->IsAlive(); ++frame) {
    // Each frame starts with the four keys released and presses at most one. Within two units,
    // action keys go down on even frames only, so each counts as a fresh press.
    for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::J, KeyCode::I}) eng::Input::Release(k);
    const float dx = slime->Position2D().x - d->Position2D().x;
    if (std::fabs(dx) > 2.f) {
      eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
    } else if (frame % 2 == 0) {
      eng::Input::Press(d->playerMP->CurrentMP >= d->MpCost ? KeyCode::I : KeyCode::J);
    }
    rt->StepFrames(1);
    if (TimeScale* ts = eng::FindFirst<TimeScale>()) stopped = stopped || ts->GetTheWorldIng();
  }
  // The loop also ends at the frame limit or on his death; this check accepts only the slime's
  // defeat.
  EXPECT_FALSE(slime->IsAlive()) << "the slime fell first";
  EXPECT_TRUE(stopped);
}

}  // namespace
