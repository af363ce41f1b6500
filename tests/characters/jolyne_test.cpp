// Character 6 on her real template: the damage table, the dodge counter and its decoy, the web
// strand of the double jump and the screen-wide web of the ground skill, the lightning assist
// with its first-time time stop, and the air assist's figure.
#include "characters/jolyne/jolyne.h"

#include <string>

#include "characters/jolyne/lightning_bolt.h"
#include "characters/jolyne/plunging_inside.h"
#include "characters/jolyne/spinners_snare.h"
#include "characters/jolyne/stand_stone_free.h"
#include "core/attack_modifiers.h"
#include "core/control_effects.h"
#include "core/damager.h"
#include "core/template_parts.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// Health of 1000 leaves room for every loss measured below, the largest lower bound being 80.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
  }
};

class JolyneStage : public test::KitStage<Jolyne, Jolyne::kCharacterID> {
 protected:
  // Shared by the camera and the check on the strand, which hangs at this height; change it here
  // and both follow.
  static constexpr float kCameraY = 4.f;

  void SetUp() override {
    KitStage::SetUp();
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
    camera = eng::CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(eng::Vec3(0.f, kCameraY, -10.f));
  }
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    return f;
  }
  // An enemy blow over her, one hit per switch-on.
  Damager* Punch(Jolyne* j) {
    eng::Object* o = eng::CreateObject("Punch");
    o->SetLayer(eng::Layers::NameToLayer("Player2"));
    // Handed back still switched off. Hit() turns it on, so one punch can serve several blows at
    // chosen times.
    o->SetActive(false);
    auto* d = o->Add<Damager>();
    d->size = {1.f, 1.f};
    d->damage = 20;
    d->Layers = SideMask(Side::Player);
    // The place is taken once, when the punch is made; it does not follow her if she moves before
    // a later Hit().
    o->transform().SetPosition(j->object().transform().position());
    return d;
  }
  void Hit(Damager* d) {
    d->object().SetActive(true);
    Frames(1);
    // Off again after its frame, because only a new switch-on gives a new hit.
    d->object().SetActive(false);
  }
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  void DoubleJump() {
    Press(KeyCode::K);
    Frames(6);
    Release(KeyCode::K);
    Frames(1);
    Tap(KeyCode::K);
  }
  static StandStoneFree& Spirit(Jolyne* j) { return *j->standStoneFree.get(); }
  static PlungingInside& Counter(Jolyne* j) { return *j->plungingInside.get(); }
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }
  static eng::Vec3 At(const eng::Object* o) { return o->transform().position(); }
  // False for an object never made, one destroyed and one merely switched off. The null test comes
  // first, so an empty Ref is never followed.
  static bool Up(const eng::Ref<eng::Object>& r) { return r && r->IsActiveSelf(); }
  // Only the GUARD texts on show now are counted, so two blocks far enough apart each read as 1.
  static int Blocks() {
    int n = 0;
    for (const std::string& s : Numbers()) n += s == "GUARD";
    return n;
  }

  eng::Object* camera = nullptr;
};

// Ties at an attack of 5 go to the even side: 0.5 x 5 = 2.5 gives 2 and 0.9 x 5 = 4.5 gives 4. The
// whole products need no rounding, such as 1.8 x 5 = 9 and 2 x 5 = 10 for the lightning.
TEST_F(JolyneStage, AnAttackOfFiveGivesTheTableOfDamagesRoundedHalfToEven) {
  Jolyne* j = Ready();
  j->SetCharAtk(5);
  StandStoneFree& s = Spirit(j);
  EXPECT_EQ(s.damager[0]->damage, 2) << "2.5 rounds to 2";
  EXPECT_EQ(s.damager[1]->damage, 9);
  EXPECT_EQ(s.damager[2]->damage, 4) << "4.5 rounds to 4";
  EXPECT_EQ(s.damager[3]->damage, 2);
  EXPECT_EQ(j->jotaroSpt->dmg, 3);
  EXPECT_EQ(j->lightningBolt->lightningDmg, 10);
  EXPECT_EQ(j->spinnersSnare->weblDmg, 2);
  EXPECT_EQ(j->spinnersSnareEX->weblDmg, 2);
  EXPECT_FLOAT_EQ(s.criticalStrike->procChance, 0.35f);
  EXPECT_FLOAT_EQ(s.criticalStrike->critDamage, 1.5f);
}

TEST_F(JolyneStage, TheCounterTurnsAsideEveryHitForThreeSecondsThenWaitsHalfAMinute) {
  Jolyne* j = Ready();
  Damager* punch = Punch(j);
  const int full = j->CurrentHP;
  PlayerCD* slot = Counter(j).playerCD.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_FLOAT_EQ(slot->cooldown, 30.f);

  Hit(punch);
  EXPECT_EQ(j->CurrentHP, full);
  EXPECT_EQ(Blocks(), 1);
  EXPECT_FALSE(slot->spellEnable) << "the dodge used the slot";
  ASSERT_TRUE(Up(Counter(j).ans));
  // Copied as a value, so the checks do not depend on the decoy staying up. She faces right, so 2
  // behind her means a smaller x.
  const eng::Vec3 decoy = At(Counter(j).ans.get());
  EXPECT_NEAR(decoy.x, At(&j->object()).x - 2.f, 1e-4f);
  EXPECT_NEAR(decoy.y, kFloorTop, 1e-4f) << "on the floor below the counter";

  Seconds(2.8f);
  Hit(punch);
  EXPECT_EQ(j->CurrentHP, full) << "still inside the three seconds";
  EXPECT_EQ(Blocks(), 1) << "a new block, the first long gone";

  // Now about 3.1 s after the first blow: counter and decoy are over, while the 30 s cooldown has
  // hardly begun, so nothing turns the next blow aside.
  Seconds(0.3f);
  EXPECT_FALSE(Up(Counter(j).ans)) << "the decoy is gone after three seconds";
  Hit(punch);
  EXPECT_EQ(j->CurrentHP, full - 20) << "on cooldown the hit lands";
}

TEST_F(JolyneStage, TheDecoyNeverStandsMoreThanTenFromThePicturesCentre) {
  // She is placed at -15, so the floor is laid well past that on both sides.
  Floor(-40.f, 40.f);
  // SpawnKit takes the start position this case needs. Two behind her is -17, and the camera
  // stands at 0, so the limit of ten gives -10.
  Jolyne* j = SpawnKit(0, {}, -15.f);
  Frames(5);
  Hit(Punch(j));
  ASSERT_TRUE(Up(Counter(j).ans));
  EXPECT_FLOAT_EQ(At(Counter(j).ans.get()).x, -10.f) << "-17 is clamped to the centre's -10";
}

TEST_F(JolyneStage, EachDoubleJumpMovesTheOneStrandThatSlowsAndStings) {
  Jolyne* j = Ready();
  // Right where she jumps, so the strand comes up over the foe.
  Foe* foe = MakeFoe("Foe", 0.f);
  Frames(2);
  DoubleJump();
  Frames(2);
  // Kept to compare with the object found after the second double jump: the same address means
  // moved, not made anew.
  eng::Ref<eng::Object> strand = j->spinnersSnare->go;
  ASSERT_TRUE(Up(strand));
  EXPECT_FLOAT_EQ(At(strand.get()).y, kCameraY) << "hung at the picture's centre height";
  Frames(2);
  EXPECT_EQ(Lost(foe), 5) << "half the attack of 10";
  EXPECT_NE(foe->object().Get<UpheavalEffect>(), nullptr) << "the web slows";

  Seconds(2.f);
  // Carried 6 away by hand, so a strand left in its old place would fail the check on x.
  j->transform().SetPosition(eng::Vec3(6.f, kStandY, 0.f));
  Frames(2);
  DoubleJump();
  Frames(2);
  EXPECT_EQ(j->spinnersSnare->go.get(), strand.get()) << "the same strand, moved";
  EXPECT_NEAR(At(strand.get()).x, 6.f, 0.5f);
}

TEST_F(JolyneStage, TheFirstGroundSkillStopsTimeUntilTheLightningStartsThenWebsTheScreen) {
  Jolyne* j = Ready();
  Foe* foe = MakeFoe("Foe", 5.f);
  Frames(2);
  // Puts a strand up first, so that the big web has one to take down later.
  DoubleJump();
  Seconds(1.f);
  ASSERT_TRUE(Up(j->spinnersSnare->go));
  // Read after the double jump and the wait, so only the skill's own price lies between this and
  // the next reading.
  const int mp = j->playerMP->CurrentMP;
  const float x = At(&j->object()).x;
  Tap(KeyCode::I);
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  EXPECT_EQ(State(j), "Combo");
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_TRUE(j->IsInvulnerable());
  ASSERT_TRUE(Up(j->lightningBolt->wet));
  EXPECT_NEAR(At(j->lightningBolt->wet.get()).x, x - 1.f, 1e-3f) << "the figure stands just behind her";
  EXPECT_TRUE(j->lightningBolt->first);

  // The three waits walk through the sequence: time still stopped at 0.9 s, running again by 1.1
  // s, the big web up by 1.3 s.
  Seconds(0.9f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.2f);
  EXPECT_FALSE(timeScale->GetTheWorldIng()) << "her first line ends the stop";
  Seconds(0.2f);
  ASSERT_TRUE(Up(j->spinnersSnareEX->go));
  EXPECT_TRUE(j->spinnersSnareEX->ExIng());
  EXPECT_FALSE(Up(j->spinnersSnare->go)) << "the big web takes the strand down";

  Seconds(1.3f);
  // At least 80, not exactly, since the strand and the webs sting the same foe as well.
  EXPECT_GE(Lost(foe), 4 * 20) << "four bolts of 2 x 10 on the one foe in view";
  EXPECT_FALSE(j->IsInvulnerable());
  DoubleJump();
  Frames(5);
  EXPECT_FALSE(Up(j->spinnersSnare->go)) << "no strand while the big web is up";
  // The web lives 5 s in all, 4.5 up and 0.5 going. It was up by 1.3 s before the last wait, and
  // 1.3 + 4 with the jump's frames goes past that.
  Seconds(4.f);
  EXPECT_FALSE(j->spinnersSnareEX->ExIng()) << "4.5 s up, 0.5 s going";
}

TEST_F(JolyneStage, LaterGroundSkillsCallTheShortVersionAndABoltWithNoFoeFallsBelowTheAssist) {
  Jolyne* j = Ready();
  // With the first-time flag cleared the skill takes "Spell" in place of "Combo", with no time
  // stop.
  j->firstTimeWet = false;
  Frames(2);
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell");
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_FALSE(j->lightningBolt->first);
  // Time for the bolt to be made; its object is looked up only now.
  Seconds(0.4f);
  eng::Object* bolt = j->lightningBolt->lightningGO.get();
  ASSERT_NE(bolt, nullptr);
  EXPECT_NEAR(At(bolt).x, At(&j->lightningBolt->object()).x, 1e-4f);
  EXPECT_NEAR(At(bolt).y, kFloorTop, 1e-4f);
}

TEST_F(JolyneStage, AnAirSkillWithoutAFoePaysAndPoses) {
  Jolyne* j = Ready();
  Press(KeyCode::K);
  // K is kept down through the skill key, so she is still in the air when it is read.
  Frames(6);
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  Release(KeyCode::K);
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  EXPECT_EQ(State(j), "SpellAir");
  // The call is paid for, yet the first-time flag survives, so the full version is still to come
  // when a foe is there.
  EXPECT_TRUE(j->firstTimeJot) << "the first-time figure waits for a foe";
  EXPECT_EQ(j->jotaroSpt->sptJot.get(), nullptr);
}

TEST_F(JolyneStage, TheAirFigureStandsBeyondTheFoeFacingBackAndIsReused) {
  Jolyne* j = Ready();
  Foe* foe = MakeFoe("Foe", 2.f, 3.f);  // no body: it hangs where it is put
  // The body-less foe at height 3 is level with the air she jumps into.
  Press(KeyCode::K);
  Frames(6);
  Tap(KeyCode::I);
  Release(KeyCode::K);
  // Asserted, because everything below depends on the first-time version having been chosen.
  ASSERT_EQ(State(j), "ComboAir");
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  JotaroSptJot* fig = j->jotaroSpt->sptJot.get();
  ASSERT_NE(fig, nullptr);
  // The foe's x plus 2.125, so 4.125: the figure is on the far side, and a turn of 180 about y
  // makes it look left, back to her.
  EXPECT_NEAR(At(&fig->object()).x, 2.f + 2.125f, 1e-4f);
  EXPECT_FLOAT_EQ(fig->transform().localEulerAngles().y, 180.f) << "faces back toward her";
  Seconds(3.f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_GT(Lost(foe), 0);

  // Put back on the same spot, so the second call meets the same foe in the same place whatever
  // the first did to it.
  foe->transform().SetPosition(eng::Vec3(2.f, 3.f, 0.f));
  Seconds(3.f);
  Press(KeyCode::K);
  Frames(6);
  Tap(KeyCode::I);
  Release(KeyCode::K);
  // The first call spent the first-time flag, so this one is the short version, with the same
  // figure object.
  EXPECT_EQ(State(j), "SpellAir");
  EXPECT_EQ(j->jotaroSpt->sptJot.get(), fig) << "the one figure, replayed";
}

}  // namespace
