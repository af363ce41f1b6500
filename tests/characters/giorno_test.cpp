// Character 9 on his real template: the spirit's afterimage stun and the ghost form's factor, the
// skill's routes by slot and mana, the strong moving strike, the bee and the assist.
#include "characters/giorno/giorno.h"

#include <string>
#include <vector>

#include "characters/giorno/giorno_bee.h"
#include "characters/giorno/stand_gold_e.h"
#include "core/ai.h"
#include "core/burning_effect.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/life_shot_effect.h"
#include "core/object_pooler.h"
#include "shell/data/temp_data.h"
#include "shell/hud/hud_content.h"
#include "shell/hud/player_cd.h"
#include "shell/stage/dialogue_box.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

class Foe : public AI {
 public:
  void Upgrade() override {
    // The figure is high enough for a foe to live through the long bee and assist tests, where
    // hits add up and Lost() must keep counting.
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
    Iam3rdUnit();
  }
};

class GiornoStage : public test::KitStage<Giorno, Giorno::kCharacterID> {
 protected:
  // The content is registered before the HUD template is looked up, and the HUD exists before a
  // test calls Ready, so moveAttackCD has a slot to refer to.
  void SetUp() override {
    KitStage::SetUp();
    RegisterHudContent();
    eng::Instantiate(eng::Templates::Find("UI/HUD"));  // the strong strike's cooldown slot
  }
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    f->Rebirth();
    return f;
  }
  // Press and release each get a frame of their own, so repeated taps read as separate presses.
  // State checks right after a Tap look two frames past the press.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
  // The damages are copied in the order of the damager list, so one comparison checks the values,
  // their order and their number.
  static std::vector<int> Spirit(Giorno* g) {
    std::vector<int> out;
    for (auto& r : g->standGoldE->damager) out.push_back(r->damage);
    return out;
  }
  // The spirit has its own animator; State(g) reads him, and this reads the spirit.
  static std::string SpiritState(Giorno* g) { return g->standGoldE->animator->CurrentStateName(); }
  // In the air, above the floor, after a jump.
  void Airborne() {
    // The tap's two frames and three more make five, 0.1 s after the jump began.
    Tap(KeyCode::K);
    Frames(3);
  }
};

TEST_F(GiornoStage, AttackValueTenGivesEveryDamageOfTheKit) {
  Giorno* g = Ready();
  // The attack is fixed at 10 so that the factors can be read off: 0.4, 1.5, 0.4 and 3 for the
  // spirit's four damagers, 0.8 for the bee.
  g->SetAtkRelational(10.f);
  EXPECT_EQ(Spirit(g), (std::vector<int>{4, 15, 4, 30}));
  EXPECT_EQ(g->standGoldE->snakeDmg, 5);
  EXPECT_EQ(g->standGoldE->scorpionDmg, 30);
  EXPECT_EQ(g->hazeExecutor->damage, 5);
  EXPECT_EQ(g->beeDmg, 8);
  EXPECT_EQ(g->bucciaratiSpt->dmg, 5);
  // This compares pointers, not values: he and the spirit must share one executor object.
  EXPECT_EQ(g->standGoldE->hazeExecutor.get(), g->hazeExecutor.get()) << "handed to the spirit at set-up";
}

struct SkillCase {
  const char* name;
  // Mana picks which slot is consulted. With enough, skillSlot decides between assist (0) and
  // ghost form (1); when short, lowManaSlot decides between tree (0) and heal (1), and a locked
  // heal falls back to the tree.
  bool enoughMana;
  int lowManaSlot;  // candidate in skill slot 1
  int skillSlot;    // candidate in skill slot 2
  bool healUnlocked;
  const char* state;
  bool pays;
};

class GiornoSkillRoutes : public GiornoStage, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(GiornoSkillRoutes, TheGroundSkillFollowsManaAndSlots) {
  const SkillCase& c = GetParam();
  // Both slots are written before Ready, together with the unlock list it is given, so the
  // character starts with the whole choice in place.
  TempData::SetSlotIndex(Giorno::kSlotLowMana, c.lowManaSlot);
  TempData::SetSlotIndex(Giorno::kSlotSkill, c.skillSlot);
  std::vector<int> unlocked;
  if (c.healUnlocked) unlocked.push_back(Giorno::kSkillHeal);
  Giorno* g = Ready(0, unlocked);
  EXPECT_EQ(g->card54, c.healUnlocked);
  // One point below the cost is the edge of the rule: even this near miss must take the free
  // route.
  if (!c.enoughMana) g->playerMP->CurrentMP = g->MpCost - 1;
  const int mp = g->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(g), c.state);
  Seconds(0.5f);  // past every clip's paying frame
  // The baseline was read after mana was lowered. The free routes must leave it exactly as it was,
  // and the paid ones take MpCost once.
  EXPECT_EQ(g->playerMP->CurrentMP, c.pays ? mp - g->MpCost : mp);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, GiornoSkillRoutes,
    ::testing::Values(SkillCase{"AssistAtFirstCandidate", true, 1, 0, true, "SpellAir", true},
                      SkillCase{"GhostFormAtSecondCandidate", true, 1, 1, true, "Spell", true},
                      SkillCase{"HealWhenShortAndUnlocked", false, 1, 1, true, "Spell_1", false},
                      SkillCase{"TreeWhenTheHealIsLocked", false, 1, 1, false, "Spell_2", false},
                      SkillCase{"TreeAtTheFirstCandidate", false, 0, 1, true, "Spell_2", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiornoStage, TheGhostFormDoublesTheSpiritAndShieldsHimForItsLength) {
  // Candidate 1 of the skill slot is the ghost form; at 0 the same key would call the assist.
  TempData::SetSlotIndex(Giorno::kSlotSkill, 1);
  Giorno* g = Ready();
  g->SetAtkRelational(10.f);
  Tap(KeyCode::I);
  Seconds(0.3f);  // the clip's spell frame
  ASSERT_TRUE(g->buffing);
  // Each value is twice the plain one at attack 10: 4, 15, 4 and 30 become 8, 30, 8 and 60.
  EXPECT_EQ(Spirit(g), (std::vector<int>{8, 30, 8, 60}));
  EXPECT_TRUE(g->IsInvulnerable());
  EXPECT_EQ(g->standGoldE->lifeShotExecutor->type, 1);
  EXPECT_FALSE(g->playerMP->godsStrengthRegening);
  g->SetAtkRelational(20.f);
  // Plain values at attack 20 are 0.4 x 20 = 8, 1.5 x 20 = 30, 8 and 60, the same numbers as the
  // doubled ones at 10. Doubling again would give 16, 60, 16 and 120.
  EXPECT_EQ(Spirit(g), (std::vector<int>{8, 30, 8, 60})) << "new plain values until the form ends";
  const float on = eng::Time::time();
  while (g->buffing && eng::Time::time() < on + 20.f) Frames(1);
  // The form began at some moment of the 0.3 s wait, before the clock was read, so the measured
  // time may fall short of dur by about that much. The loop's limit of 20 s keeps a form that
  // never ends from hanging the test.
  EXPECT_NEAR(eng::Time::time() - on, g->dur, 0.35f);
  EXPECT_FALSE(g->IsInvulnerable());
  EXPECT_EQ(g->standGoldE->lifeShotExecutor->type, 0);
  EXPECT_TRUE(g->playerMP->godsStrengthRegening);
}

TEST_F(GiornoStage, TheSpiritsJabLeavesAnAfterimageThatStunsTheFoe) {
  Giorno* g = Ready();
  Foe* foe = MakeFoe("Foe", 1.5f);
  Frames(2);
  Tap(KeyCode::J);
  Seconds(0.3f);
  // The count is exact, so an afterimage that did damage of its own would show here.
  EXPECT_EQ(Lost(foe), 2 * g->standGoldE->damager[0]->damage) << "the jab hits twice";
  EXPECT_NE(foe->object().Get<LifeShotEffect>(), nullptr);
  EXPECT_FALSE(foe->DecAction) << "stunned";
}

TEST_F(GiornoStage, TheStrongMovingStrikeNeedsAFoeNearAndAReadySlot) {
  Giorno* g = Ready();
  ASSERT_NE(g->moveAttackCD.get(), nullptr);
  // D stays down until the end of the test, which makes each J below a moving attack.
  Press(KeyCode::D);
  Frames(3);
  Tap(KeyCode::J);
  EXPECT_EQ(SpiritState(g), "MoveAttack");
  EXPECT_TRUE(g->moveAttackCD->spellEnable) << "no foe: the cooldown does not start";
  // He has been walking, so the foe is placed from his present position and not from the start.
  Foe* foe = MakeFoe("Foe", g->Position2D().x + 2.5f);
  Seconds(0.4f);
  Tap(KeyCode::J);
  EXPECT_EQ(SpiritState(g), "MoveAttack_1");
  // Only the strong strike uses the slot. The first strike found no foe and left it ready; this
  // one starts the cooldown, and the third must fall back to the plain strike.
  EXPECT_FALSE(g->moveAttackCD->spellEnable);
  Seconds(0.4f);
  Tap(KeyCode::J);
  EXPECT_EQ(SpiritState(g), "MoveAttack") << "cooling down";
  Release(KeyCode::D);
  (void)foe;
}

TEST_F(GiornoStage, ADoubleJumpSendsASnakeAndTheGhostFormAScorpion) {
  Giorno* g = Ready();
  Airborne();
  // The snake belongs to the second jump; the first one, in Airborne, only lifts him.
  Tap(KeyCode::K);
  Seconds(0.15f);
  ASSERT_NE(g->standGoldE->snake.get(), nullptr);
  GrnSnake* s = g->standGoldE->snake->Get<GrnSnake>();
  EXPECT_EQ(s->damager->damage, g->standGoldE->snakeDmg);
  EXPECT_EQ(s->damager->buffExecutor.get(), g->hazeExecutor.get());
  // The summoned creature must not hang under the object pooler in the hierarchy.
  EXPECT_EQ(g->standGoldE->snake->GetInParents<SimpleObjectPooler>(), nullptr);
  Seconds(1.f);  // landed
  // The ghost form is switched on at the spirit directly, with no clip and no mana, so only the
  // choice of creature is under test.
  g->standGoldE->Spell(true);
  Airborne();
  Tap(KeyCode::K);
  Seconds(0.15f);
  // The scorpion arrives through the same snake field, and its damage tells it apart: at attack 10
  // it has 30 where the snake has 5.
  EXPECT_EQ(g->standGoldE->snake->Get<GrnSnake>()->damager->damage, g->standGoldE->scorpionDmg);
}

TEST_F(GiornoStage, TheHealGivesATenthOfMaximumHealthPerEvent) {
  TempData::SetSlotIndex(Giorno::kSlotLowMana, 1);
  Giorno* g = Ready(0, {Giorno::kSkillHeal});
  // An empty bar sends the skill to the low-mana slot, where candidate 1 is the heal unlocked
  // above.
  g->playerMP->CurrentMP = 0;
  g->CurrentHP = 100;
  Tap(KeyCode::I);
  EXPECT_EQ(g->healPerSecond, 35);
  Seconds(0.4f);
  EXPECT_EQ(g->CurrentHP, 135);
  Seconds(1.f);
  // One event had come at the first check, 100 + 35 = 135, and two more follow within the next
  // second: 135 + 70 = 205.
  EXPECT_EQ(g->CurrentHP, 205);
}

TEST_F(GiornoStage, ANewTreeFellsTheStandingOneAndGrowsAgainBesideHim) {
  Giorno* g = Ready();
  // With no mana and the low-mana slot at 0, the skill key grows the tree.
  g->playerMP->CurrentMP = 0;
  Tap(KeyCode::I);
  Seconds(0.5f);
  ASSERT_NE(g->summonGO.get(), nullptr);
  eng::Object* tree = g->summonGO.get();
  EXPECT_TRUE(tree->IsActiveInScene());
  EXPECT_EQ(tree->Get<GrnTree>()->MaximumHP, 3);
  Tap(KeyCode::I);
  Seconds(0.5f);
  EXPECT_EQ(g->summonGO.get(), tree) << "one tree, reused";
  EXPECT_TRUE(tree->IsActiveInScene());
  // The tree is back at its full 3 points, and the next check finds it 1.8 units to his right.
  EXPECT_EQ(tree->Get<GrnTree>()->CurrentHP, 3);
  EXPECT_NEAR(tree->transform().position().x, g->Position2D().x + 1.8f, 0.01f);

  GrnTree* ward = tree->Get<GrnTree>();
  auto blow = [&] {
    // A blow of 500 would finish a tree of 3 points at once if damage counted. Instead the tree
    // goes from 3 to 1 in two blows and falls on the third.
    ward->GetDamage(eng::Vec2(5.f, 1.f), 500, Unit::FloatNumberType::NormalDamage,
                    Unit::DamageSfxType::Normal, false);
  };
  blow();
  blow();
  EXPECT_EQ(ward->CurrentHP, 1) << "every blow counts one, whatever its damage";
  blow();
  Seconds(0.4f);
  EXPECT_FALSE(tree->IsActiveInScene());
}

// ---- bee ----

TEST_F(GiornoStage, TheBeeShootsOnItsOwnEveryOnePointFourSecondsAtWhatIsOnScreen) {
  Giorno* g = Ready();
  Airborne();
  // In the air the skill key calls the bee, whatever the ground slots hold.
  Tap(KeyCode::I);
  ASSERT_NE(g->giornoBee.get(), nullptr);
  GiornoBee* bee = g->giornoBee.get();
  Foe* foe = MakeFoe("Foe", 6.f);
  std::vector<float> shots;
  for (int f = 0; f < 200; ++f) {  // four seconds
    const bool before = bee->spellEnable;
    Frames(1);
    // A shot is recognised by spellEnable falling from true to false within one frame, and the
    // time is noted then.
    if (before && !bee->spellEnable) shots.push_back(eng::Time::time());
  }
  ASSERT_GE(shots.size(), 2u);
  // Gaps are measured between neighbouring shots, so counting starts at the second. The small
  // allowance absorbs rounding in the summed frame times.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.4f - 1e-3f);
  EXPECT_GT(Lost(foe), 0);
  foe->transform().SetPosition(eng::Vec3(15.f, kStandY, 0.f));  // off screen
  Seconds(2.5f);                                                // shots already on their way run out
  const int lost = Lost(foe);
  // Three seconds hold at least two intervals of 1.4 s, so a bee that still shot would have had
  // its chance.
  Seconds(3.f);
  EXPECT_EQ(Lost(foe), lost);
}

TEST_F(GiornoStage, ASecondAirSkillSendsTheBeeHomeAndTheThirdCallsItBack) {
  Giorno* g = Ready();
  Airborne();
  Tap(KeyCode::I);
  GiornoBee* bee = g->giornoBee.get();
  ASSERT_NE(bee, nullptr);
  // He needs this second to come down again, because Airborne starts with a jump.
  Seconds(1.f);
  Airborne();
  Tap(KeyCode::I);
  EXPECT_TRUE(bee->offIng);
  EXPECT_EQ(g->giornoBee.get(), bee);
  Seconds(1.f);
  // The bee is switched off, not destroyed: giornoBee keeps pointing at it, and the third call
  // wakes the same object.
  EXPECT_FALSE(bee->object().IsActiveSelf()) << "reached him and vanished";
  Seconds(1.f);
  Airborne();
  Tap(KeyCode::I);
  EXPECT_TRUE(bee->object().IsActiveSelf());
  EXPECT_FALSE(bee->offIng);
  EXPECT_EQ(g->giornoBee.get(), bee);
}

TEST_F(GiornoStage, TheBeeGoesHomeWhenHeDies) {
  Giorno* g = Ready();
  Airborne();
  Tap(KeyCode::I);
  GiornoBee* bee = g->giornoBee.get();
  ASSERT_NE(bee, nullptr);
  Seconds(0.5f);
  // The damage is far above his health, so this one call kills him. offIng is checked with no
  // frame in between, so the death itself must send the bee home.
  g->GetDamage(eng::Vec2(3.f, 1.f), 100000, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               false);
  EXPECT_TRUE(bee->offIng);
  Seconds(2.f);
  EXPECT_FALSE(bee->object().IsActiveSelf());
}

// ---- assist ----

TEST_F(GiornoStage, TheFirstAssistIsATimeStopComboWithLinesAndLaterOnesAStrike) {
  // The dialogue box is created before the assist because the combo's line is read from it further
  // down.
  auto* box =
      eng::Instantiate(eng::Templates::Find(DialogueBox::kTemplatePath))->GetInChildren<DialogueBox>();
  Giorno* g = Ready();
  Foe* foe = MakeFoe("Foe", 2.f);
  Frames(2);
  Tap(KeyCode::I);
  EXPECT_EQ(State(g), "ComboAir");
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  BucciaratiSptBct* fig = g->bucciaratiSpt->sptBct.get();
  ASSERT_NE(fig, nullptr);
  EXPECT_EQ(fig->object().Get<eng::Animator>()->CurrentStateName(), "combo");
  // The foe stands at 2, so the figure must appear at 4.125, on the far side of the foe from him.
  EXPECT_NEAR(fig->transform().position().x, 2.f + 2.125f, 1e-4f) << "beyond the foe";
  EXPECT_NEAR(fig->transform().position().y, g->Position2D().y, 1e-4f);
  Seconds(1.35f);
  EXPECT_EQ(box->text, DialogueBox::Line(472)->text);
  // Time is still held about 1.4 s after the press and released by the check 0.3 s later. From
  // then on the foe's own state, oraora, keeps it in place.
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.3f);  // the player's clip lets time go and holds the foe
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_EQ(foe->charState, AI::CharState::oraora);
  Seconds(1.5f);
  EXPECT_EQ(foe->charState, AI::CharState::normal);
  EXPECT_FALSE(g->IsInvulnerable());
  EXPECT_GT(Lost(foe), 0);

  // The first assist cost mana, and with a short bar this press would take the low-mana route.
  g->playerMP->SetCurMpMax();
  Seconds(1.f);
  // Fighters may have moved during the combo, so the foe is put back two units from where he
  // stands now.
  foe->transform().SetPosition(eng::Vec3(g->Position2D().x + 2.f, kStandY, 0.f));
  Frames(2);
  Tap(KeyCode::I);
  EXPECT_EQ(State(g), "SpellAir");
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_EQ(g->bucciaratiSpt->sptBct.get(), fig) << "the figure is reused";
  EXPECT_EQ(fig->object().Get<eng::Animator>()->CurrentStateName(), "spell");
}

TEST_F(GiornoStage, AnAssistWithNoFoePaysAndKeepsTheComboForLater) {
  Giorno* g = Ready();
  const int mp = g->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(g), "SpellAir");
  EXPECT_EQ(g->playerMP->CurrentMP, mp - g->MpCost);
  EXPECT_EQ(g->bucciaratiSpt->sptBct.get(), nullptr);
  // The first-time flag survives an assist that found nobody, so the combo remains due when a foe
  // is there, although this call was paid for.
  EXPECT_TRUE(g->firstTimeBct);
  Seconds(1.6f);
  EXPECT_FALSE(g->IsInvulnerable());
}

}  // namespace
