// The risk-card weapons on a real character with the real HUD: which card gives what, the HUD
// slot each claims, when they fire, what they follow, and the healer's thresholds.
#include <filesystem>
#include <string>

#include "characters/weapons/natures_attendants.h"
#include "characters/weapons/weapon.h"
#include "core/gunner_velocity.h"
#include "engine/ui/image.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "shell/hud/slider_player.h"
#include "tests/characters/player_fixture.h"

namespace {

class Foe : public AI {
 public:
  // The large pool keeps a foe alive through repeated shots, so lost health can be compared with
  // whole multiples of one hit.
  void Upgrade() override { MaximumHP = 1000; }
};

class WeaponStage : public test::PlayerStage {
 protected:
  void SetUp() override {
    PlayerStage::SetUp();
    namespace fs = std::filesystem;
    // The weapons' animator files are copied into the runtime's asset folder before a card can
    // make a weapon that plays them.
    test::CopyAssets(fs::path(SB_ASSETS_DIR) / "Animators" / "Weapons",
                     rt->assetsRoot() / "Animators" / "Weapons");
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));
    Floor();
    // The player comes after the HUD and the floor, since his weapons claim HUD slots, and the
    // three frames let him settle before a test starts.
    player = Spawn();
    Frames(3);
  }
  Foe* MakeFoe(float x) { return MakeFighter<Foe>("Foe", {x, kStandY}); }
  static SliderPlayer& Hud() { return *SliderPlayer::Instance(); }
  template <class W>
  W* Give(int card) {
    // The weapon reference holds the newest weapon, so a test that gives two cards must keep the
    // first result itself. The result is null when the card gives nothing or the weapon is not of
    // the type asked for.
    player->GetRiskCard(card);
    eng::Object* w = player->weaponGO.get();
    return w ? w->Get<W>() : nullptr;
  }
  static int Lost(Unit* u) { return u->MaximumHP - u->CurrentHP; }

  PlayerControl* player = nullptr;
};

// ---- what each card gives ----

struct CardCase {
  const char* name;
  int card;
  bool gives;
  // An index into the HUD's list of cooldown icons; like the cooldown it goes unread when the card
  // gives no weapon.
  int icon;
  float cooldown;
};

class RiskCards : public WeaponStage, public ::testing::WithParamInterface<CardCase> {
 protected:
  static PlayerCD* SlotOf(eng::Object* w) {
    // The attack weapons share one base type but the healer stands apart from it, so the slot is
    // looked for in two places.
    if (auto* a = w->Get<Weapon>()) return a->playerCD.get();
    if (auto* h = w->Get<NaturesAttendants>()) return h->playerCD.get();
    return nullptr;
  }
};

TEST_P(RiskCards, ACardMakesItsWeaponAtHisCentreInTheNextFreeHudSlot) {
  const CardCase& c = GetParam();
  // This takes slot 0, so a weapon that simply used the first slot would fail the check for slot 1
  // below.
  Hud().GetPlayercdSetIcon(3, 1.f);  // his own skill took the first slot
  player->GetRiskCard(c.card);
  eng::Object* w = player->weaponGO.get();
  if (!c.gives) {
    EXPECT_EQ(w, nullptr);
    // The count stays at the one slot taken above.
    EXPECT_EQ(Hud().curplayerCd, 1) << "no slot is taken";
    return;
  }
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parent(), &player->object());
  EXPECT_EQ(w->transform().localPosition(), eng::Vec3(0.f));
  PlayerCD* slot = SlotOf(w);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot, Hud().playerCd[1].get());
  EXPECT_FLOAT_EQ(slot->cooldown, c.cooldown);
  EXPECT_EQ(slot->icon->sprite(), Hud().playerCdIcon[static_cast<size_t>(c.icon)]);
}

// Card 60 sits among the numbers of real weapon cards and gives nothing, so its icon and cooldown
// are just fillers.
INSTANTIATE_TEST_SUITE_P(Cards, RiskCards,
                         ::testing::Values(CardCase{"Death13", 59, true, 15, 2.f},
                                           CardCase{"NaturesAttendants", 64, true, 14, 30.f},
                                           CardCase{"Shockwave", 65, true, 17, 5.f},
                                           CardCase{"SplinterBlast", 66, true, 16, 3.f},
                                           CardCase{"AnyOtherCard", 60, false, 0, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponStage, ASecondCardAddsAWeaponInTheSlotAfterTheFirstAndBothStay) {
  Weapon* first = Give<Weapon>(66);
  Weapon* second = Give<Weapon>(59);
  ASSERT_TRUE(first && second);
  // No skill has claimed a slot in this test, so the weapons start at slot 0.
  EXPECT_EQ(first->playerCD.get(), Hud().playerCd[0].get());
  EXPECT_EQ(second->playerCD.get(), Hud().playerCd[1].get());
  // The reference has moved on to the second weapon, while the first stays active in the scene
  // without it.
  EXPECT_EQ(player->weaponGO.get(), &second->object());
  EXPECT_TRUE(first->object().IsActiveInScene());
}

// ---- the attack weapons ----

struct AttackCase {
  const char* name;
  int card;
  float cooldown;
  // The second value is the damage at attack 10.5: a factor of one gives 10.5, which rounds to the
  // even 10, and the shockwave's factor of two gives exactly 21.
  int damageAt10, damageAt10Half;
};

class AttackWeapons : public WeaponStage, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackWeapons, NoFoeWithinFifteenKeepsTheSlotReadyThenOneShotPerCooldown) {
  const AttackCase& c = GetParam();
  Weapon* w = Give<Weapon>(c.card);
  ASSERT_NE(w, nullptr);
  // The reach is measured to the foe's edge: 15.6 less half its width of 1 is 15.1, just over the
  // limit of 15.
  Foe* foe = MakeFoe(15.6f);  // its near edge 15.1 away
  Seconds(3.f);
  EXPECT_TRUE(w->playerCD->spellEnable) << "out of reach: the cooldown does not start";
  EXPECT_EQ(Lost(foe), 0);

  foe->transform().SetPosition(eng::Vec3(5.f, kStandY, 0.f));
  // The weapon looks for foes in cycles rather than on each frame, so a few frames are allowed
  // before the slot must be cooling.
  Frames(6);  // the next cycle sees it
  EXPECT_FALSE(w->playerCD->spellEnable);
  Seconds(c.cooldown - 0.3f);
  EXPECT_EQ(Lost(foe), c.damageAt10) << "one shot while the slot cools";
  // This ends about 0.7 s after the second shot is due and well before the third. With a cooldown
  // of 2 s the check falls near 2.8 s, and a third shot could not come before 4 s.
  Seconds(1.f);
  EXPECT_EQ(Lost(foe), 2 * c.damageAt10) << "the next as soon as it is ready";
}

TEST_P(AttackWeapons, TheDamageFollowsTheAttackValueRoundedHalfToEven) {
  const AttackCase& c = GetParam();
  Weapon* w = Give<Weapon>(c.card);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gunnerVelocity->damage, c.damageAt10);
  player->charAtk = 10.5f;
  // Writing the attack value directly tells the weapon nothing. Adding zero changes no number but
  // sends the notice on which the weapon works out its damage again.
  player->SetCharAtkPlus(0);  // announces the new value
  EXPECT_EQ(w->gunnerVelocity->damage, c.damageAt10Half);
}

TEST_P(AttackWeapons, ACooldownBonusShortensItsSlot) {
  const AttackCase& c = GetParam();
  Weapon* w = Give<Weapon>(c.card);
  ASSERT_NE(w, nullptr);
  player->CooldownReduction(20);
  // Twenty percent off turns 2 s into 1.6, 3 s into 2.4 and 5 s into 4.
  EXPECT_FLOAT_EQ(w->playerCD->cooldown, c.cooldown * 0.8f);
}

TEST_P(AttackWeapons, TheyStopFiringWhenTheCharacterDies) {
  const AttackCase& c = GetParam();
  Weapon* w = Give<Weapon>(c.card);
  ASSERT_NE(w, nullptr);
  Frames(2);
  // He dies before the foe exists, so no shot can already be in the air when it appears.
  player->KillInstant();
  Foe* foe = MakeFoe(5.f);
  Seconds(c.cooldown + 1.f);
  EXPECT_EQ(Lost(foe), 0);
  // A ready slot shows that no shot was fired at all, not merely that one missed.
  EXPECT_TRUE(w->playerCD->spellEnable);
}

INSTANTIATE_TEST_SUITE_P(Weapons, AttackWeapons,
                         ::testing::Values(AttackCase{"Death13", 59, 2.f, 10, 10},
                                           AttackCase{"Shockwave", 65, 5.f, 20, 21},
                                           AttackCase{"SplinterBlast", 66, 3.f, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponStage, TheShockwaveRunsTheWayHeFacesNotAtTheFoe) {
  auto* w = Give<Shockwave>(65);
  ASSERT_NE(w, nullptr);
  player->SetFacingRight(false);
  Foe* ahead = MakeFoe(-5.f);
  Seconds(1.f);
  EXPECT_EQ(Lost(ahead), 20);

  // At 40 away this foe is out of reach, which leaves the one behind him as the sole target that
  // can set off the next shot.
  ahead->transform().SetPosition(eng::Vec3(-40.f, kStandY, 0.f));
  Foe* behind = MakeFoe(5.f);
  Seconds(5.f);
  // The first shot's cooldown of 5 s has run out within the 6 s waited, so a slot that is still
  // cooling proves a second shot.
  EXPECT_FALSE(w->playerCD->spellEnable) << "it fired at the foe behind him";
  EXPECT_EQ(Lost(behind), 0) << "but the wave went left";
}

// ---- the healer ----

class Healer : public WeaponStage {
 protected:
  NaturesAttendants* healer = nullptr;
  void SetUp() override {
    WeaponStage::SetUp();
    healer = Give<NaturesAttendants>(64);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without a check.
    ASSERT_NE(healer, nullptr);
  }
  void SetHealth(float fraction) {
    // UpdateHP takes a change, not a target, so the current health is subtracted; this works both
    // for raising and for lowering it.
    player->UpdateHP(eng::RoundToInt(static_cast<float>(player->MaximumHP) * fraction) - player->CurrentHP);
  }
};

TEST_F(Healer, AtEightyPercentNothingBelowItAFifthOfTheMaximumThenThirtySecondsWait) {
  const int max = player->MaximumHP;
  SetHealth(0.8f);
  Seconds(1.f);
  EXPECT_EQ(player->CurrentHP, eng::RoundToInt(max * 0.8f)) << "exactly 80% is not low";
  EXPECT_TRUE(healer->playerCD->spellEnable);

  SetHealth(0.79f);
  const int low = player->CurrentHP;
  Frames(6);
  // The heal is a share of the maximum, not of what is missing: with a maximum of 100 he would go
  // from 79 to 99.
  EXPECT_EQ(player->CurrentHP, low + eng::RoundToInt(max * 0.2f));
  EXPECT_EQ(healer->anim->CurrentStateName(), "on");

  // Half health is low enough for a heal, so the cooldown is what holds it back. The six frames
  // above and 29.7 s stay just short of thirty seconds, and the next 0.5 s passes them.
  SetHealth(0.5f);
  Seconds(29.7f);
  EXPECT_EQ(player->CurrentHP, eng::RoundToInt(max * 0.5f)) << "the slot still cools";
  Seconds(0.5f);
  EXPECT_EQ(player->CurrentHP, eng::RoundToInt(max * 0.5f) + eng::RoundToInt(max * 0.2f));
}

TEST_F(Healer, ItFollowsTheCooldownBonusAndNeverHealsTheDead) {
  player->CooldownReduction(50);
  EXPECT_FLOAT_EQ(healer->playerCD->cooldown, 15.f);
  player->KillInstant();
  Seconds(1.f);
  // Zero health is below the threshold too, so the healer must check for death as well.
  EXPECT_EQ(player->CurrentHP, 0);
  // The slot is not spent on a dead character either.
  EXPECT_TRUE(healer->playerCD->spellEnable);
}

}  // namespace
