// Character 2 on his real template, with the HUD handing out the clone slot: the damage table, the
// guard that the skill button is without mana, the shooting buff, the fire helper's first long
// combo and the doubled blades, the shrunk mode's one block, and the clones.
#include "characters/polnareff/polnareff.h"

#include <string>
#include <vector>

#include "characters/avdol/flame_guard.h"
#include "characters/polnareff/avdol_spt.h"
#include "characters/polnareff/stand_silver_c.h"
#include "characters/polnareff/wukongs_command.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/slider_player.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

class Foe : public AI {
 public:
  // A thousand health lets a foe outlast each hit dealt here, so the health it has lost is the
  // exact sum of the strikes.
  void Upgrade() override { MaximumHP = 1000; }
};

class PolnareffStage : public test::KitStage<Polnareff, Polnareff::kCharacterID> {
 protected:
  void SetUp() override {
    KitStage::SetUp();
    // The content is registered before the HUD template is looked up by name, and the HUD stands
    // before a test calls Ready(), because the character takes his clone slot from it.
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
  }
  Foe* MakeFoe(float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>("Foe", {x, y});
    f->object().SetTag("AI");
    return f;
  }
  // The key is held over one frame and let go over another, so a later Tap of the same key counts
  // as a fresh press. What a test reads after a Tap is therefore two frames old.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  static StandSilverC& Spirit(Polnareff* p) { return *p->standSilver.get(); }
  static std::string SpiritState(Polnareff* p) { return Spirit(p).animator->CurrentStateName(); }
  // The values keep the order of the damager list: the first three are the main blades, which the
  // fire helper doubles, and the last two stay outside that doubling.
  static std::vector<int> Blades(Polnareff* p) {
    std::vector<int> out;
    for (const auto& d : Spirit(p).damager) out.push_back(d->damage);
    return out;
  }
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }
  static size_t ClonesOut() { return eng::FindAll<SilverChariotJumpJump>().size(); }
};

TEST_F(PolnareffStage, AnAttackOfFiveGivesTheTableOfDamagesRoundedHalfToEven) {
  Polnareff* p = Ready();
  p->SetCharAtk(5);
  // The factors are 0.5, 2 and 2.5 of the attack value: 5 gives 2.5, 10 and 12.5. The last two
  // blades show 1 at attack 10 and 2 at attack 20, so at 5 their half rounds to the even 0.
  EXPECT_EQ(Blades(p), (std::vector<int>{2, 10, 12, 0, 0})) << "2.5 and 12.5 round to even";
  EXPECT_EQ(Spirit(p).gunnerSpell->damage, 10);
  EXPECT_EQ(p->wukongsCommand->dmg, 12);
  // These are the undoubled values of the three main blades, which the end of the fire buff puts
  // back.
  EXPECT_EQ(Spirit(p).initDmg, (std::array<int, 3>{2, 10, 12}));
}

TEST_F(PolnareffStage, ShortOfManaTheSkillGuardsAtMostOncePerSecondAndBlocksOnlyFromTheFront) {
  Polnareff* p = Ready();
  // With no mana the skill button takes the guard branch instead of casting.
  p->playerMP->CurrentMP = 0;
  Tap(KeyCode::I);
  EXPECT_EQ(SpiritState(p), "Guard");
  EXPECT_FALSE(p->guardEnable);
  const eng::Vec2 ahead = p->Position2D() + eng::Vec2(2.f, 0.f);
  const eng::Vec2 behind = p->Position2D() - eng::Vec2(2.f, 0.f);
  EXPECT_FALSE(p->Damageable(ahead, 10)) << "blocked while the guard state lasts";
  // The guard state is the same as on the line above; the side the hit comes from is all that
  // differs.
  EXPECT_TRUE(p->Damageable(behind, 10));
  Seconds(0.9f);  // the guard clip is over
  EXPECT_TRUE(p->Damageable(ahead, 10));
  // This press falls after the guard clip but still inside the one second counted from the first
  // guard, so the clip's end alone does not free the next guard. The further 0.2 s carries the
  // third press past that second.
  Tap(KeyCode::I);
  EXPECT_NE(SpiritState(p), "Guard") << "the second guard waits out its second";
  Seconds(0.2f);
  Tap(KeyCode::I);
  EXPECT_EQ(SpiritState(p), "Guard");
  // Mana has grown back a little but is still short of the cost, which proves that the third press
  // also went the guard way.
  EXPECT_LT(p->playerMP->CurrentMP, p->MpCost) << "guarding is free";
}

TEST_F(PolnareffStage, InTheAirTheSkillDoesNothing) {
  Polnareff* p = Ready();
  p->playerMP->CurrentMP = 0;
  Press(KeyCode::K);
  // The jump key is held for six frames so that he has left the ground before the skill is
  // pressed.
  Frames(6);
  Release(KeyCode::K);
  Tap(KeyCode::I);
  // The flag still being set shows that the press did not even start the one-second wait.
  EXPECT_TRUE(p->guardEnable);
  EXPECT_NE(SpiritState(p), "Guard");
}

TEST_F(PolnareffStage, TheShootingBuffPaysOnItsFrameAndLetsTheBladesShootForTenSeconds) {
  // The choice is stored before Ready() builds the character: 0 in this slot is the shooting buff,
  // 1 the fire helper.
  TempData::SetSlotIndex(Polnareff::kSlotAssist, 0);
  Polnareff* p = Ready();
  const int mp = p->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(p), "Spell");
  EXPECT_EQ(p->playerMP->CurrentMP, mp) << "not paid yet";
  Seconds(0.3f);
  EXPECT_EQ(p->playerMP->CurrentMP, mp - p->MpCost);
  EXPECT_TRUE(Spirit(p).spellShoot);
  // Mana regeneration rests for as long as the buff runs, and its return below marks the buff's
  // end.
  EXPECT_FALSE(p->playerMP->godsStrengthRegening);
  Seconds(0.5f);
  Foe* foe = MakeFoe(6.f);
  Frames(2);
  Tap(KeyCode::J);
  Seconds(0.5f);
  EXPECT_EQ(Lost(foe), 20) << "out of the blades' reach, only the shot of 2 x 10 lands";
  // Since the check of the payment the waits add up to 0.5 + 0.5 + 8.8 = 9.8 s and a few frames.
  // The 0.25 s that follows takes the total over ten.
  Seconds(8.8f);  // just short of ten seconds after the paying frame
  EXPECT_TRUE(Spirit(p).spellShoot);
  Seconds(0.25f);
  EXPECT_FALSE(Spirit(p).spellShoot);
  EXPECT_TRUE(p->playerMP->godsStrengthRegening);
}

TEST_F(PolnareffStage, TheHelpersFirstCallIsALongComboUnderATimeStopThenTheBladesBurnDouble) {
  TempData::SetSlotIndex(Polnareff::kSlotAssist, 1);
  Polnareff* p = Ready();
  Tap(KeyCode::I);
  EXPECT_EQ(State(p), "Combo");
  EXPECT_FALSE(p->firstTime);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_EQ(p->avdolSpt->object().Get<eng::Animator>()->CurrentStateName(), "combo");
  EXPECT_TRUE(p->flameGuard->IsActive());
  EXPECT_EQ(p->flameGuard->currentShieldValue, Polnareff::kFireShield);
  // The two waits bracket the release: 2.1 s is before it and 2.3 s after it.
  Seconds(2.1f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.2f);  // the clip's release at 2.2 s
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  Seconds(0.1f);
  // At attack 10 the base is 5, 20, 25, 1, 1.
  EXPECT_EQ(Blades(p), (std::vector<int>{10, 40, 50, 1, 1})) << "the three main blades doubled";

  // A new attack value during the buff: the doubling is lost until the end restores the new base.
  p->SetCharAtk(20);
  // The plain table for 20 equals the doubled table for 10 in its first three values, so the last
  // two, going from 1 to 2, show that the blades were rewritten.
  EXPECT_EQ(Blades(p), (std::vector<int>{10, 40, 50, 2, 2}));
  Seconds(10.f);
  // The end of the buff restores the stored base rather than halving what it finds, which would
  // leave 5, 20 and 25.
  EXPECT_EQ(Blades(p), (std::vector<int>{10, 40, 50, 2, 2}));

  // Without a full bar the press could end in a guard instead of a second call.
  p->playerMP->SetCurMpMax();
  Tap(KeyCode::I);
  EXPECT_EQ(State(p), "Spell_1") << "later calls are short";
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_EQ(p->avdolSpt->object().Get<eng::Animator>()->CurrentStateName(), "spell");
}

TEST_F(PolnareffStage, ACutShortComboStillLiftsItsTimeStop) {
  TempData::SetSlotIndex(Polnareff::kSlotAssist, 1);
  Polnareff* p = Ready();
  Tap(KeyCode::I);
  ASSERT_TRUE(timeScale->GetTheWorldIng());
  // Leaving the combo clip early means that its release at 2.2 s is not reached, so the time limit
  // has to lift the stop.
  p->animator->Play("Idle");  // as a hit reaction would
  Seconds(2.9f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.2f);
  EXPECT_FALSE(timeScale->GetTheWorldIng()) << "three seconds at most";
}

TEST_F(PolnareffStage, TheHelpersFansFlyBackwardAndForwardWithinThirtyDegrees) {
  Polnareff* p = Ready();
  AvdolSpt& helper = *p->avdolSpt.get();
  // The facing is fixed because the expected angles are those for a helper looking right.
  helper.isFacingRight = true;
  int low = 999, high = -999, low1 = 999, high1 = -999;
  // Each fan draws from 30 whole angles, 150 to 179 and 30 to 59, so 200 draws are enough to
  // expect both ends of each range. The upper bounds 180 and 60 are themselves left out.
  for (int i = 0; i < 200; ++i) {
    helper.AnimFire();
    helper.AnimFire1();
    low = std::min(low, helper.gunnerFire->shootAngle);
    high = std::max(high, helper.gunnerFire->shootAngle);
    low1 = std::min(low1, helper.gunnerFire1->shootAngle);
    high1 = std::max(high1, helper.gunnerFire1->shootAngle);
  }
  EXPECT_EQ(low, 150);
  EXPECT_EQ(high, 179);
  EXPECT_EQ(low1, 30);
  EXPECT_EQ(high1, 59);
}

TEST_F(PolnareffStage, ShrunkTheSkillDoesNothingTheFirstHitIsBlockedAndTheSecondLands) {
  Polnareff* p = Ready();
  p->facetsSelect = Polnareff::kMiniMode;
  const int mp = p->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(p->playerMP->CurrentMP, mp);
  EXPECT_TRUE(p->guardEnable);
  const eng::Vec2 behind = p->Position2D() - eng::Vec2(2.f, 0.f);
  // The hit comes from behind, where the ordinary guard would let it through, so the block must
  // come from the shrunk mode's own count.
  EXPECT_FALSE(p->Damageable(behind, 10)) << "one block, from any side";
  // The count is used up by that one block, which is why the same hit lands next.
  EXPECT_EQ(p->alessiGuard, 0);
  EXPECT_TRUE(p->Damageable(behind, 10));
}

TEST_F(PolnareffStage, ABossShrinksHimToTenHealthWithoutAManaBarAndASmallSpirit) {
  Polnareff* p = Ready();
  p->BeAlessi();
  Frames(1);
  EXPECT_EQ(p->MaximumHP, 10);
  EXPECT_EQ(p->CurrentHP, 10);
  EXPECT_FLOAT_EQ(p->animator->GetFloat("Skin"), 1.f);
  EXPECT_EQ(State(p), "Intro");
  EXPECT_FLOAT_EQ(Spirit(p).animator->GetFloat("State"), 2.f);
  EXPECT_FALSE(SliderPlayer::Instance()->mpSlider->object().IsActiveSelf());
}

TEST_F(PolnareffStage, TheJumpAttackLungesFiveForwardOncePerAirTime) {
  Polnareff* p = Ready();
  Press(KeyCode::K);
  Frames(6);
  Release(KeyCode::K);
  const float x = p->Position2D().x;
  Tap(KeyCode::J);
  // The zero means that the lunge of this air time is spent.
  EXPECT_EQ(p->curdashTime, 0);
  Frames(3);
  Tap(KeyCode::J);  // still in the air: no second lunge
  Seconds(0.3f);
  // A second lunge would bring the distance near ten, far outside the tolerance.
  EXPECT_NEAR(p->Position2D().x - x, Polnareff::kLungeDistance, 0.7f);
}

TEST_F(PolnareffStage, AClonePerFiveSecondsStrikesAFoeThatComesNearOrFadesAtTen) {
  Polnareff* p = Ready();
  EXPECT_EQ(ClonesOut(), 1u) << "the first within a tenth of a second";
  Seconds(4.8f);
  // At 4.8 s the second clone is not yet due; the next 0.3 s passes the five-second mark.
  EXPECT_EQ(p->wukongsCommand->poller->PooledCount(), 1u);
  Seconds(0.3f);
  EXPECT_EQ(p->wukongsCommand->poller->PooledCount(), 2u);
  // The pool's first child is the clone made first, and it is kept here so that its own tenth
  // second can be watched.
  SilverChariotJumpJump* first =
      p->wukongsCommand->poller->GetWaitingPool()->children().front()->Get<SilverChariotJumpJump>();
  Seconds(4.7f);  // the first clone's tenth second
  EXPECT_FALSE(first->_hasAttacked);
  Seconds(0.2f);
  // No foe has been near, so the fade itself sets the flag that a strike would also set.
  EXPECT_TRUE(first->_hasAttacked);
  EXPECT_EQ(first->_animator->CurrentStateName(), "Death");

  Foe* foe = MakeFoe(2.3f);  // its body within two of the clones at his feet
  Seconds(0.6f);
  // More than one clone may be in reach by now, so the loss is checked as a multiple of 25 rather
  // than as one exact strike.
  EXPECT_EQ(Lost(foe) % 25, 0);
  EXPECT_GE(Lost(foe), 25) << "a clone's strike of 2.5 x 10";
}

}  // namespace
