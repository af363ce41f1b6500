// Character 1 on his real template, with the HUD handing out his cooldown slots: the damage table,
// the slots each pick and unlock asks for, the spirit's bullets, the stunning ground skill and the
// vine assist's one long combo, the air skills, the double jump's turrets and the mines.
#include "characters/kakyoin/kakyoin.h"

#include <string>
#include <vector>

#include "characters/kakyoin/hermit_purple.h"
#include "characters/kakyoin/kakyoin_emerald.h"
#include "characters/kakyoin/mines.h"
#include "characters/kakyoin/stand_h_green.h"
#include "core/ai_action_controller.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"
#include "shell/stage/dialogue_box.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// The health is large enough for the burst and the repeated volleys, so the foe stays alive and
// Lost keeps adding up.
class Foe : public AI {
 public:
  void Upgrade() override { MaximumHP = 1000; }
};

class KakyoinStage : public test::KitStage<Kakyoin, Kakyoin::kCharacterID> {
 protected:
  // The HUD has to stand before a kit is spawned, because the kit asks it for cooldown slots. Its
  // content is registered first so that the template can be found.
  void SetUp() override {
    KitStage::SetUp();
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
  }
  // The choices are stored before Ready spawns the kit, which goes by them and by the unlocks.
  // Slots that are not listed are left alone: Pick({6}, {15, 16}) changes slot 6 and nothing else.
  Kakyoin* Pick(std::vector<int> slotsAtOne, std::vector<int> unlocked = {}) {
    for (int s : slotsAtOne) TempData::SetSlotIndex(s, 1);
    return Ready(0, std::move(unlocked));
  }
  Foe* MakeFoe(float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>("Foe", {x, y});
    f->object().SetTag("AI");
    return f;
  }
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  // K is held for 0.12 s and then let go for a frame. He is still in the air afterwards, and the
  // next press of K counts as a new one, which the double jump needs.
  void Jump() {
    Press(KeyCode::K);
    Frames(6);
    Release(KeyCode::K);
    Frames(1);
  }
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }
  static float StunLeft(AI* a) { return a->actionController->controlFalseTimer; }
  // Reads only the first curplayerCd entries, the slots handed out so far, so the list shows both
  // their number and the order in which they were asked for.
  static std::vector<float> SlotSeconds() {
    std::vector<float> out;
    SliderPlayer* sp = SliderPlayer::Instance();
    for (int i = 0; i < sp->curplayerCd; ++i) out.push_back(sp->playerCd[static_cast<size_t>(i)]->cooldown);
    return out;
  }
  static size_t TurretsOut() { return eng::FindAll<KakyoinEmerald>().size(); }
};

// An attack of 5 is chosen for its halves. Always rounding up would turn 2.5 into 3 and always
// rounding down would turn 7.5 into 7; the pair 2 and 8 fits only half to even.
TEST_F(KakyoinStage, AnAttackOfFiveGivesTheTableOfDamagesRoundedHalfToEven) {
  Kakyoin* k = Ready();
  k->SetCharAtk(5);
  EXPECT_EQ(k->standHGreen->gunnerBullet->damage, 2) << "2.5 rounds to 2";
  EXPECT_EQ(k->standHGreen->gunnerBulletM->damage, 8) << "7.5 rounds to 8";
  EXPECT_EQ(k->emeraldDmg, 2);
  EXPECT_EQ(k->roadRollerDmg->damage, 75);
  EXPECT_EQ(k->mines->dmg, 8);
}

struct SlotCase {
  const char* name;
  // The slots set to their second choice. A choice counts only with its skill unlocked: slot 6
  // gives the slam with 16 and falls back to the barrage without it.
  std::vector<int> slots;
  std::vector<int> unlocked;
  std::vector<float> seconds;  // the HUD's slots in the order asked
  bool slam, barrage, bigBullet;
};

class KakyoinSlots : public KakyoinStage, public ::testing::WithParamInterface<SlotCase> {};

// The order is fixed: the air skill's 30 s first, then 2 s for the big bullet and 4 s for the
// second turret, and the mines' 5 s last. The mines ask in each case, so the list is never empty.
TEST_P(KakyoinSlots, EachPickAndUnlockAsksForItsCooldownSlotInTheHudsOrder) {
  const SlotCase& c = GetParam();
  Kakyoin* k = Pick(c.slots, c.unlocked);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(SlotSeconds(), c.seconds);
  // A handle stays null when its skill was not granted. Slam and barrage share one place, so at
  // most one of the two is set.
  EXPECT_EQ(k->slamPlayerCD.get() != nullptr, c.slam);
  EXPECT_EQ(k->spellAirPlayerCD.get() != nullptr, c.barrage);
  EXPECT_EQ(k->standHGreen->bulletM, c.bigBullet);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, KakyoinSlots,
    ::testing::Values(
        SlotCase{"NothingPickedOrUnlockedMinesOnly", {}, {}, {5.f}, false, false, false},
        SlotCase{"BarrageWithSkill15", {}, {15}, {30.f, 5.f}, false, true, false},
        SlotCase{"Slot6WithSkill16TheSlamInstead", {6}, {15, 16}, {30.f, 5.f}, true, false, false},
        SlotCase{"Slot6With16LockedBackToTheBarrage", {6}, {15}, {30.f, 5.f}, false, true, false},
        SlotCase{"BigBulletAndSecondTurret", {3, 4}, {13, 15}, {30.f, 2.f, 4.f, 5.f}, false, true, true},
        SlotCase{"Slot3With13LockedNoBigBullet", {3}, {}, {5.f}, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KakyoinStage, TheSpiritsSwingShootsOneBulletFromEachHand) {
  Kakyoin* k = Ready();
  Foe* foe = MakeFoe(5.f);
  Frames(2);
  Tap(KeyCode::J);
  Seconds(0.8f);
  EXPECT_EQ(Lost(foe), 2 * 5) << "two small bullets of half the attack of 10";
  EXPECT_FALSE(k->standHGreen->bulletM);
}

// Each shot asks the slot for itself. The first finds it ready, deals 1.5 x 10 = 15 and starts the
// two seconds; the second, in the same swing, falls back to 0.5 x 10 = 5. Two swings make 40.
TEST_F(KakyoinStage, WithTheBigBulletEveryShotWhoseSlotIsReadyIsBig) {
  Kakyoin* k = Pick({Kakyoin::kSlotBigBullet}, {Kakyoin::kSkillBigBullet});
  Foe* foe = MakeFoe(5.f);
  Frames(2);
  Tap(KeyCode::J);
  Seconds(0.8f);
  EXPECT_EQ(Lost(foe), 15 + 5) << "the first shot is big, the second finds its slot cooling";
  // The cooldown starts with the big shot, a little after the tap. The next swing comes 0.8 + 1.5
  // = 2.3 s after the first, which leaves room for that delay.
  Seconds(1.5f);  // the two seconds are over
  Tap(KeyCode::J);
  Seconds(0.8f);
  EXPECT_EQ(Lost(foe), 2 * (15 + 5));
  (void)k;
}

// Both foes stand inside the box, which ends at 8.5, so distance alone decides between them.
TEST_F(KakyoinStage, TheGroundSkillStunsTheNearestFoeAheadAndTheSpiritBurstsAtIt) {
  Kakyoin* k = Ready();
  Foe* near = MakeFoe(3.f);
  Foe* far = MakeFoe(7.f);
  Frames(2);
  const int mp = k->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(k->playerMP->CurrentMP, mp - k->MpCost);
  EXPECT_EQ(State(k), "Spell");
  EXPECT_EQ(k->alertTarget.get(), &near->object());
  EXPECT_NEAR(StunLeft(near), Kakyoin::kPlainStun, 0.05f);
  EXPECT_LE(StunLeft(far), 0.f) << "only the nearest";
  EXPECT_TRUE(k->IsInvulnerable()) << "inside the casting bracket";
  Seconds(1.f);
  EXPECT_FALSE(k->IsInvulnerable()) << "the clip let go";
  Seconds(1.f);
  // The bound is loose on purpose: how many bullets of 5 meet the foe depends on the spray, but
  // more than ten must.
  EXPECT_GT(Lost(near), 10 * 5) << "the burst sprays a bullet every 0.05 s";
}

// Both keys go down in the same frame and the skill has to win. The end of its clip lifts the
// casting lock, so a swing that replaced the clip would leave him locked.
TEST_F(KakyoinStage, ASwingPressedWithTheSkillNeitherCutsTheClipNorLeavesHimLocked) {
  Kakyoin* k = Ready();
  MakeFoe(3.f);
  Frames(2);
  Press(KeyCode::J);
  Press(KeyCode::I);
  Frames(1);
  Release(KeyCode::J);
  Release(KeyCode::I);
  Frames(2);
  EXPECT_EQ(State(k), "Spell");
  Seconds(1.f);
  EXPECT_FALSE(Locks(k).IsCastingSkill);
}

// The target is chosen before the mana is checked. One point short, he keeps the target but pays
// nothing, plays nothing and stuns nobody.
TEST_F(KakyoinStage, TheGroundSkillShortOfManaOnlyBlinksButStillRemembersItsTarget) {
  Kakyoin* k = Ready();
  Foe* foe = MakeFoe(3.f);
  Frames(2);
  k->playerMP->CurrentMP = k->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_EQ(k->playerMP->CurrentMP, k->MpCost - 1);
  EXPECT_NE(State(k), "Spell");
  EXPECT_EQ(k->alertTarget.get(), &foe->object());
  EXPECT_LE(StunLeft(foe), 0.f) << "no stun";
}

TEST_F(KakyoinStage, WithNoFoeInTheBoxTheSkillStillPaysAndPlays) {
  Kakyoin* k = Ready();
  // The foe is one unit wide, so its near edge is at 9.1 - 0.5 = 8.6, a tenth beyond the box.
  MakeFoe(9.1f);  // its near edge just past the box's far end at 8.5
  Frames(2);
  const int mp = k->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(k->playerMP->CurrentMP, mp - k->MpCost);
  EXPECT_EQ(State(k), "Spell");
  EXPECT_EQ(k->alertTarget.get(), nullptr);
}

TEST_F(KakyoinStage, TheVineAssistsFirstUseIsALongComboUnderATimeStopWithItsLines) {
  // The box is reached through its Instance, so it has to be in the scene before the combo speaks
  // its first line.
  eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath));
  Kakyoin* k = Pick({Kakyoin::kSlotVine});
  Foe* foe = MakeFoe(3.f);
  Frames(2);
  DialogueBox* box = DialogueBox::Instance();
  ASSERT_NE(box, nullptr);
  Tap(KeyCode::I);
  EXPECT_EQ(State(k), "Combo");
  EXPECT_FALSE(k->firstTime);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  ASSERT_TRUE(k->hermitPurple->josGo);
  EXPECT_TRUE(k->hermitPurple->josGo->IsActiveSelf()) << "the vine figure steps in";
  Seconds(1.2f);
  EXPECT_EQ(box->text, DialogueBox::Line(361)->text);
  // That makes 1.2 + 1.75 = 2.95 s, the last look before the spell frame: the second line is up
  // and time still stands. The next wait ends at 3.15 s, when the stop is over and the stun has
  // just begun.
  Seconds(1.75f);
  EXPECT_EQ(box->text, DialogueBox::Line(363)->text);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.2f);  // the clip's spell frame at 3.1 s
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_NEAR(StunLeft(foe), Kakyoin::kVineStun, 0.1f);

  // The combo runs out and the mana is filled again, so the cleared firstTime is what makes this
  // use the short one.
  Seconds(4.f);
  k->playerMP->SetCurMpMax();
  Tap(KeyCode::I);
  EXPECT_EQ(State(k), "Spell") << "later uses are the short version";
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_NEAR(StunLeft(foe), Kakyoin::kVineStun, 0.05f);
  EXPECT_EQ(k->hermitPurple->josGo->Get<eng::Animator>()->CurrentStateName(), "JosAttack");
}

struct AirCase {
  const char* name;
  std::vector<int> slots;
  std::vector<int> unlocked;
  const char* state;  // what the air skill plays; empty: nothing
};

class KakyoinAirSkill : public KakyoinStage, public ::testing::WithParamInterface<AirCase> {};

TEST_P(KakyoinAirSkill, IsTheSlamTheBarrageOrNothing) {
  const AirCase& c = GetParam();
  Kakyoin* k = Pick(c.slots, c.unlocked);
  MakeFoe(6.f);
  Frames(2);
  const int mp = k->playerMP->CurrentMP;
  Jump();
  Tap(KeyCode::I);
  EXPECT_EQ(k->playerMP->CurrentMP, mp) << "the air skills cost no mana";
  // When no air skill is expected there is no single state to name, since he is just somewhere in
  // his jump, so both skills' states are ruled out instead.
  if (*c.state)
    EXPECT_EQ(State(k), c.state);
  else
    EXPECT_TRUE(State(k) != "Spell1" && State(k) != "SpellAir") << State(k);
  EXPECT_EQ(timeScale->GetTheWorldIng(), std::string(c.state) == "SpellAir");
}

INSTANTIATE_TEST_SUITE_P(Picks, KakyoinAirSkill,
                         ::testing::Values(AirCase{"Slot6WithSkill16Slams", {6}, {15, 16}, "Spell1"},
                                           AirCase{"Slot6With16LockedIsTheBarrage", {6}, {15}, "SpellAir"},
                                           AirCase{"NeitherUnlockedDoesNothing", {6}, {}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The barrage is what slot 6 holds by default, so the unlock is enough and no pick is made. The
// looks at 1.9 s and 2.1 s lie on both sides of the end of the stop.
TEST_F(KakyoinStage, TheBarrageDropsTurretsAcrossTheScreenAndTheStopEndsAfterTwoSeconds) {
  Kakyoin* k = Ready(0, {Kakyoin::kSkillBarrage});
  Frames(2);
  Jump();
  Tap(KeyCode::I);
  ASSERT_EQ(State(k), "SpellAir");
  Seconds(1.9f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_EQ(TurretsOut(), 6u) << "one at the centre and five around it";
  Seconds(0.2f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  Jump();
  Tap(KeyCode::I);
  EXPECT_NE(State(k), "SpellAir") << "thirty seconds of cooldown";
}

TEST_F(KakyoinStage, TheDoubleJumpLeavesATurretAndTheSecondOneWaitsForItsSlot) {
  Kakyoin* k = Pick({Kakyoin::kSlotSecondTurret});
  Frames(2);
  // Jump leaves him in the air with K released, so the tap is the air jump that drops the turrets.
  auto doubleJump = [&] {
    Jump();
    Tap(KeyCode::K);
    Seconds(0.2f);
  };
  // Both drop points are ready the first time, which gives 2. About two seconds later the second
  // point is still cooling, so one more makes 3 and not 4. The earlier turrets still stand, as
  // each lasts ten seconds.
  doubleJump();
  EXPECT_EQ(TurretsOut(), 2u);
  Seconds(1.5f);
  doubleJump();
  EXPECT_EQ(TurretsOut(), 3u) << "the second drop point waits four seconds";
  EXPECT_EQ(k->go->Get<KakyoinEmerald>()->gunnerVelocity->damage, 5);
}

TEST_F(KakyoinStage, MinesFallEveryFiveSecondsWhileHeStandsAndBurstUnderAFoe) {
  Kakyoin* k = Ready();
  SimpleObjectPooler* pool = k->mines->minesPooler.get();
  // While no mine has burst, none is free to be used again, so the size of the pool is the number
  // laid. It is read before the foe sets them off.
  auto laid = [&] { return pool->PooledCount(); };
  ASSERT_EQ(laid(), 1u) << "one as soon as he stands";
  EXPECT_FLOAT_EQ(k->mines->go->transform().position().y, 1.f);
  Seconds(4.8f);
  EXPECT_EQ(laid(), 1u);
  Seconds(0.3f);
  EXPECT_EQ(laid(), 2u);

  Foe* foe = MakeFoe(0.f);
  Frames(3);
  EXPECT_EQ(Lost(foe), 2 * 15) << "both mines under him burst, each 1.5 times the attack";
  EXPECT_EQ(eng::FindAll<MineFuse>().size(), 0u);
}

TEST_F(KakyoinStage, NoMineIsLaidWhileHeIsOneAndAHalfOrMoreAboveThePlatform) {
  Kakyoin* k = Ready();
  Seconds(5.2f);
  const size_t before = k->mines->minesPooler->PooledCount();
  Jump();  // the slot is ready again, but he is in the air
  Seconds(0.2f);
  EXPECT_EQ(k->mines->minesPooler->PooledCount(), before);
}

TEST_F(KakyoinStage, AMineSitsAtAWholeHeightRoundedHalfToEven) {
  MakeBox({0.f, 2.f}, {6.f, 1.f}, "Platforms");  // its top at 2.5
  // SpawnKit leaves out the usual floor and starts him just above the platform, so the mine takes
  // its height from the platform: its top at 2.5 plus 1 gives 3.5 before rounding.
  Kakyoin* k = SpawnKit(0, {}, 0.f, 3.6f);
  Frames(10);
  ASSERT_TRUE(k->mines->go);
  EXPECT_FLOAT_EQ(k->mines->go->transform().position().y, 4.f) << "3.5 rounds to 4";
}

// The one mine is from before his death. Six seconds are longer than the five between mines, so a
// living Kakyoin would have laid another.
TEST_F(KakyoinStage, TheMinesStopWithHisDeath) {
  Kakyoin* k = Ready();
  k->KillInstant();
  Seconds(6.f);
  EXPECT_EQ(k->mines->minesPooler->PooledCount(), 1u);
}

}  // namespace
