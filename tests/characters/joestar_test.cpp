// Character 7 on his real template, in both forms: the damage table, the returning clacker, the
// gun held down, the grenades of the double jump, the plane, the assist soldier with its lines,
// and the dodge that makes a hit miss.
#include "characters/joestar/joestar.h"

#include <string>

#include "characters/joestar/aircraft.h"
#include "characters/joestar/clacker_volley.h"
#include "characters/joestar/runaway.h"
#include "characters/joestar/stroheim.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_parts.h"
#include "engine/prefs/prefs.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "shell/stage/dialogue_box.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// A target with 1000 health, far more than the largest loss checked in these tests (150), so
// Lost() reads a damage total and not a death.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
  }
};

// Adds a HUD and a tagged camera to the shared kit stage. The dodge test reads a cooldown slot,
// and the plane's start height is checked against the camera's height of 4.
class JoestarStage : public test::KitStage<Joestar, Joestar::kCharacterID> {
 protected:
  void SetUp() override {
    KitStage::SetUp();
    // The HUD content is registered before its template is looked up by path on the next line;
    // keep this order.
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
    eng::Object* camera = eng::CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(eng::Vec3(0.f, 4.f, -10.f));
  }
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    return f;
  }
  // Takes two frames, one down and one up, so a second Tap of the same key is again a new press.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  // Six frames with K held carry him off the floor. The frame after the release makes the second K
  // a new press and not the same one still held.
  void DoubleJump() {
    Press(KeyCode::K);
    Frames(6);
    Release(KeyCode::K);
    Frames(1);
    Tap(KeyCode::K);
  }
  // An enemy blow over him, one hit per switch-on.
  void Hit(Joestar* j) {
    eng::Object* o = eng::CreateObject("Punch");
    o->SetLayer(eng::Layers::NameToLayer("Player2"));
    // Off until damage, mask and position are set, so the one hit of the switch-on is dealt with
    // finished values.
    o->SetActive(false);
    auto* d = o->Add<Damager>();
    d->damage = 20;
    d->Layers = SideMask(Side::Player);
    o->transform().SetPosition(j->object().transform().position());
    o->SetActive(true);
    Frames(1);
    // Each call builds and destroys its own object, so a later call is a new switch-on and can hit
    // again.
    eng::Destroy(o);
  }
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }
  static float X(const eng::Component* c) { return c->transform().position().x; }
  // Counts the MISS texts on show at this moment, not all misses so far: once a text has gone it
  // no longer counts.
  static int Misses() {
    int n = 0;
    for (const std::string& s : Numbers()) n += s == "MISS";
    return n;
  }
};

// Five is odd, so multiples that end in a half give exact ties: 2.5 x 5 = 12.5 goes down to the
// even 12, while 0.3 x 5 = 1.5 goes up to the even 2. The others are whole, such as 15 x 5 = 75
// for the plane.
TEST_F(JoestarStage, AnAttackOfFiveGivesTheTableOfDamagesRoundedHalfToEven) {
  Joestar* j = Ready();
  j->SetCharAtk(5);
  EXPECT_EQ(j->damagers[0]->damage, 10);
  EXPECT_EQ(j->damagers[1]->damage, 12) << "12.5 rounds to 12";
  EXPECT_EQ(j->clackerVolleyDmg, 10);
  EXPECT_EQ(j->aircraft->damage, 75);
  EXPECT_EQ(j->gunnerBullet->damage, 2) << "1.5 rounds to 2";
  EXPECT_EQ(j->bombDmg, 10);
  EXPECT_EQ(j->stroheim->damage, 2) << "1.5 rounds to 2";
}

TEST_F(JoestarStage, TheClackerFliesTenOutHitsOnBothWaysAndComesBackToHand) {
  Joestar* j = Ready();
  // At 6 the foe stands inside the clacker's reach of 10, so it is crossed on the way out and
  // again on the way back.
  Foe* foe = MakeFoe("Foe", 6.f);
  Frames(2);
  // D is down before J so that he is already walking: the same J without D gives the plain
  // "Attack" further down.
  Press(KeyCode::D);
  Frames(2);
  Press(KeyCode::J);
  Frames(1);
  Release(KeyCode::J);
  Release(KeyCode::D);
  EXPECT_EQ(State(j), "MoveAttack");
  // The state changes at the press, but the clacker leaves the hand a little later, hence the wait
  // before haveClackerVolley is read.
  Seconds(0.2f);
  ASSERT_FALSE(j->haveClackerVolley);
  ClackerVolley* c = j->clackerVolley.get();
  ASSERT_NE(c, nullptr);
  const float turn = c->targetV2.x;
  EXPECT_NEAR(turn, X(j) + 10.f, 0.5f);

  // While it flies the walking attack is a plain one and the jump attack does nothing.
  Seconds(0.3f);
  Tap(KeyCode::J);
  EXPECT_EQ(State(j), "Attack");
  Seconds(1.5f);
  EXPECT_TRUE(j->haveClackerVolley);
  EXPECT_FALSE(c->object().IsActiveSelf());
  // Each pass deals 2 x 10 = 20, so the foe ends at 960. The plain attack made in between adds
  // nothing at this distance.
  EXPECT_EQ(Lost(foe), 2 * 20) << "once out, once back";
}

TEST_F(JoestarStage, AClackerWhoseThrowerDiesIsDestroyed) {
  Joestar* j = Ready();
  // Called directly, so the throw needs no key, no walking and no clip timing.
  j->AnimMoveAttack();
  Frames(3);
  // Held as a Ref because it tests false once its object is destroyed; a raw pointer would dangle
  // in the last check.
  eng::Ref<ClackerVolley> c = j->clackerVolley;
  ASSERT_TRUE(c);
  j->CurrentHP = 0;
  Frames(2);
  EXPECT_FALSE(c) << "gone at the end of the frame";
}

TEST_F(JoestarStage, TheGunFiresWhileTheButtonIsHeldAndStopsOnRelease) {
  // The argument 1 puts him in his second form, the one with the gun; Ready() alone gives the
  // first.
  Joestar* j = Ready(1);
  Frames(2);
  Press(KeyCode::J);
  Frames(2);
  EXPECT_TRUE(j->firing);
  EXPECT_EQ(State(j), "Fire");
  Seconds(0.5f);
  // Counts bullets made, not shots fired, and a reused bullet does not raise it. Two volleys of
  // two already give 4, so half a second of fire must reach at least that.
  EXPECT_GE(j->gunnerBullet->objectPooler->PooledCount(), 4u) << "two shots every 0.2 s";
  Release(KeyCode::J);
  Frames(2);
  EXPECT_FALSE(j->firing);
  EXPECT_EQ(State(j), "Idle");
}

TEST_F(JoestarStage, TheSecondFormsDoubleJumpThrowsAGrenadeAtTheNearestFoeAndItBursts) {
  Joestar* j = Ready(1);
  Foe* foe = MakeFoe("Foe", 6.f);
  Frames(2);
  DoubleJump();
  Frames(2);
  EXPECT_EQ(j->gunnerGrenade[1]->go.get() != nullptr, true) << "a foe within 20: the aimed hand";
  EXPECT_EQ(j->gunnerGrenade[0]->go.get(), nullptr);
  // Long enough for the grenade to fly the 6 units and burst; the foe then stands at 980.
  Seconds(1.5f);
  EXPECT_EQ(Lost(foe), 20) << "one burst of 2 x 10";
  EXPECT_NE(j->bombGo.get(), nullptr);
}

TEST_F(JoestarStage, WithNoFoeInViewThePlaneDivesOntoTheFloorBelowHimEvenFromTheAir) {
  Joestar* j = Ready();
  // K stays down until after the skill key, so the skill is used in the air.
  Press(KeyCode::K);
  Frames(6);
  // Read just before the press, so the difference is the price of this one call.
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  Release(KeyCode::K);
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  Aircraft& a = *j->aircraft.get();
  ASSERT_NE(a.currentAircraft.get(), nullptr);
  // With no foe the spot depends on where he is, so the start is checked relative to the target: 2
  // back, and 11 above the camera's height, which is 15.
  const float x = a.targetPosition.x;
  EXPECT_FLOAT_EQ(a.startPosition.x, x - 2.f) << "starts behind him, facing right";
  EXPECT_FLOAT_EQ(a.startPosition.y, 4.f + 11.f);
  EXPECT_FLOAT_EQ(a.targetPosition.y, kFloorTop);
  Seconds(1.f);
  // The plane is switched off and not destroyed, so the pointer can still be followed here.
  EXPECT_FALSE(a.currentAircraft->IsActiveSelf()) << "it crashed";
}

TEST_F(JoestarStage, ThePlaneDivesOnTheFoeInView) {
  Joestar* j = Ready();
  Foe* foe = MakeFoe("Foe", 8.f);
  Frames(2);
  Tap(KeyCode::I);
  Aircraft& a = *j->aircraft.get();
  // The dive is centred on the foe at 8: it starts 1 short of him at 7 and ends 1 beyond at 9, the
  // same slant of 2 as with no foe.
  EXPECT_FLOAT_EQ(a.startPosition.x, 7.f);
  EXPECT_FLOAT_EQ(a.targetPosition.x, 9.f);
  Seconds(1.f);
  // Fifteen times the attack of 10.
  EXPECT_EQ(Lost(foe), 150);
}

TEST_F(JoestarStage, TheAssistSpendsNothingWithoutAFoeAheadOrEnoughMana) {
  Joestar* j = Ready(1);
  Frames(2);
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(j->playerMP->CurrentMP, mp) << "nobody in the 12 x 1 box";
  MakeFoe("Foe", 5.f);
  Frames(2);
  // One point short of the price, with a foe now in the box, so mana is the only thing that can
  // refuse the call.
  j->playerMP->CurrentMP = j->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_EQ(j->playerMP->CurrentMP, j->MpCost - 1);
  EXPECT_EQ(j->stroheim->shmGO.get(), nullptr);
}

TEST_F(JoestarStage, TheFirstAssistStopsTimeBehindHimAndStunsTheFoeWhenTheComboEnds) {
  Joestar* j = Ready(1);
  Foe* foe = MakeFoe("Foe", 5.f);
  Frames(2);
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Combo");
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  ASSERT_NE(j->stroheim->shmGO.get(), nullptr);
  EXPECT_FLOAT_EQ(j->stroheim->shmGO->transform().position().x, X(j) - 1.5f);
  // With the 0.6 s further down this brackets the end of the stop: still on at 1.8 s, over by 2.4
  // s.
  Seconds(1.8f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_EQ(Lost(foe), 0) << "its shots hang in the stopped time";
  Seconds(0.6f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_FALSE(j->IsInvulnerable());
  EXPECT_GT(Lost(foe), 0) << "the soldier's burst";
  // The flag is spent by this call, so the next one no longer counts as the first.
  EXPECT_FALSE(j->firstTime);
}

// One call of the soldier and the line expected from it. The name becomes the suffix of the test's
// name.
struct LineCase {
  const char* name;
  int stage;
  bool firstTime, fatal;
  int line;  // -1: none
};

class JoestarLines : public JoestarStage, public ::testing::WithParamInterface<LineCase> {};

TEST_P(JoestarLines, TheSoldierShoutsByStrikeStageAndFirstCall) {
  const LineCase& c = GetParam();
  eng::Prefs::SetInt("stageID", c.stage);
  DialogueBox* box =
      eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath))->GetInChildren<DialogueBox>();
  Joestar* j = Ready(1);
  box->enable = true;
  // Called directly with the case's own flags, so no mana, key or foe health plays a part.
  j->stroheim->Fire(j->Position2D(), true, c.firstTime, c.fatal);
  // The expected text comes from the box's own table, so a reworded line does not break the test.
  const std::string expected = c.line < 0 ? "" : DialogueBox::Line(c.line)->text;
  EXPECT_EQ(box->DialogueText->text(), expected);
}

// Stage 31 is a part-2 stage, stage 0 is not.
INSTANTIATE_TEST_SUITE_P(Lines, JoestarLines,
                         ::testing::Values(LineCase{"FatalInPart2", 31, false, true, 481},
                                           LineCase{"FatalElsewhereFirst", 0, true, true, 482},
                                           LineCase{"FirstNotFatal", 31, true, false, 482},
                                           LineCase{"LaterNotFatal", 31, false, false, -1},
                                           LineCase{"LaterFatalElsewhere", 0, false, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FatalCase {
  int hp;
  bool fatal;
};

class JoestarFatal : public JoestarStage, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(JoestarFatal, AFoeBelow181CountsAsAFatalStrike) {
  eng::Prefs::SetInt("stageID", 31);  // a part-2 stage
  DialogueBox* box =
      eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath))->GetInChildren<DialogueBox>();
  Joestar* j = Ready(1);
  box->enable = true;
  j->firstTime = false;
  Foe* foe = MakeFoe("Foe", 5.f);
  Frames(2);
  // Set last, right before the press, so the strike is judged on exactly this value.
  foe->CurrentHP = GetParam().hp;
  Tap(KeyCode::I);
  EXPECT_EQ(box->DialogueText->text(), GetParam().fatal ? DialogueBox::Line(481)->text : "");
}

INSTANTIATE_TEST_SUITE_P(Health, JoestarFatal, ::testing::Values(FatalCase{180, true}, FatalCase{181, false}),
                         [](const auto& info) { return "Hp" + std::to_string(info.param.hp); });

TEST_F(JoestarStage, TheDodgeMakesEveryHitMissForThreeSecondsAtTopSpeed) {
  Joestar* j = Ready();
  Frames(2);
  PlayerCD* slot = j->runaway->playerCD.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_FLOAT_EQ(slot->cooldown, 20.f);
  const int full = j->CurrentHP;
  const float walk = j->moveSpeed;
  // The blow itself sets off the dodge; no key is pressed.
  Hit(j);
  EXPECT_EQ(j->CurrentHP, full);
  EXPECT_EQ(Misses(), 1);
  EXPECT_GT(j->moveSpeed, walk);
  EXPECT_FALSE(slot->spellEnable);
  Seconds(2.8f);
  Hit(j);
  EXPECT_EQ(j->CurrentHP, full);
  EXPECT_EQ(Misses(), 1) << "a new miss, the first long gone, and no cooldown used";
  // Brings the time since the first blow to just over 3.1 s, past the dodge but far inside the 20
  // s cooldown, so the next blow lands for its 20.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(j->moveSpeed, walk);
  Hit(j);
  EXPECT_EQ(j->CurrentHP, full - 20);
}

}  // namespace
