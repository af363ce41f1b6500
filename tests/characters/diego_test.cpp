// Character 8 on his real template: what each form does with the same buttons, the time stop of
// the spirit form, and the oil chain (barrel drops, coats, fire balls, flames).
#include "characters/diego/diego.h"

#include <string>
#include <vector>

#include "characters/diego/diego_oil.h"
#include "core/ai.h"
#include "core/ai_action_controller.h"
#include "core/bleeding_effect.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/data/temp_data.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;
using eng::Vec2;

// A target with 1000 HP, enough to outlast the hits in these tests. It can move, so the flame test
// sets its position directly when it has to stand in the fire.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
    Iam3rdUnit();
  }
};

class DiegoStage : public test::KitStage<Diego, Diego::kCharacterID> {
 protected:
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    f->Rebirth();
    return f;
  }
  // Two frames go by in here, which the timings in the tests have to allow for.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
  // Every pooled object of a pool that is out in the scene.
  static std::vector<eng::Object*> Out(SimpleObjectPooler* pool) {
    std::vector<eng::Object*> out;
    eng::Object* waiting = pool->GetWaitingPool();
    // A pool without a waiting object gives an empty list. Callers that take the first entry use
    // at(0), which then throws instead of reading past the end.
    if (!waiting) return out;
    // Objects in use and objects at rest are both children here, so being active is what tells
    // them apart.
    for (eng::Object* o : waiting->children())
      if (o->IsActiveInScene()) out.push_back(o);
    return out;
  }
  // The flames are pooled by the flame group and not by the character himself.
  static SimpleObjectPooler* Flames(Diego* d) { return d->diegoFlameGroup->_flamePooler.get(); }
};

struct FormCase {
  const char* name;
  int facet;
  // An input like facet. The three fields after it are what the set-up should produce.
  int crawlerSlot;  // the candidate in skill slot 11
  int airJumps;
  float skin;
  bool spirit;
};

class DiegoForms : public DiegoStage, public ::testing::WithParamInterface<FormCase> {};

TEST_P(DiegoForms, SetUpFollowsTheFormAndTheCrawlerSlot) {
  const FormCase& c = GetParam();
  // Stored before Ready, because the number of air jumps is checked directly after set-up.
  TempData::SetSlotIndex(Diego::kCrawlerSlot, c.crawlerSlot);
  Diego* d = Ready(c.facet);
  EXPECT_EQ(d->facetsSelect, c.facet);
  EXPECT_EQ(d->airJumpTimes, c.airJumps);
  EXPECT_FLOAT_EQ(d->animator->GetFloat("Skin"), c.skin);
  EXPECT_EQ(d->theWorldAnim->object().IsActiveInScene(), c.spirit);
  // The attack wait is the same in every form.
  EXPECT_FLOAT_EQ(d->attackWFS.seconds, 0.2f);
}

// The second candidate in the slot takes an air jump away from the creature only: the spirit row
// has the same slot value and keeps 2. A form number that is neither 0 nor 1 gets skin 0 and no
// spirit.
INSTANTIATE_TEST_SUITE_P(Facets, DiegoForms,
                         ::testing::Values(FormCase{"CreatureWithSlotAtFirstCandidate", 0, 0, 2, 1.f, false},
                                           FormCase{"CreatureWithSlotAtSecondCandidate", 0, 1, 1, 1.f, false},
                                           FormCase{"SpiritForm", 1, 1, 2, 0.f, true},
                                           FormCase{"UnknownForm", 2, 0, 2, 0.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiegoStage, AttackValueTenGivesEveryDamageOfTheKit) {
  Diego* d = Ready();
  // With an attack of 10 each result is ten times its factor: 13 stands for 1.3, 25 for 2.5 and 4
  // for 0.4.
  d->SetAtkRelational(10.f);
  std::vector<int> claws, fists;
  for (auto& r : d->damagers) claws.push_back(r->damage);
  for (auto& r : d->damagers1) fists.push_back(r->damage);
  // The order counts, since other code picks by index: the grab test below reads entry 4, the 10.
  EXPECT_EQ(claws, (std::vector<int>{13, 20, 24, 20, 10, 20}));
  EXPECT_EQ(fists, (std::vector<int>{16, 24, 24}));
  EXPECT_EQ(d->snakeDmg, 25);
  EXPECT_EQ(d->bleedingExecutor->explodeDamage, 30);
  EXPECT_EQ(d->bleedingExecutor->dot, 3);
  EXPECT_EQ(d->gunnerFireBall->damage, 4);
  EXPECT_EQ(d->diegoFlameGroup->_damageAmount, 10);
  EXPECT_EQ(d->oilExecutor->explodeDamage, 10);
}

// ---- one skill button, two forms ----

TEST_F(DiegoStage, TheCreatureRollsForFreeAndDodgesEveryHitForFourTenths) {
  Diego* d = Ready(0);
  const int mp = d->playerMP->CurrentMP;
  const float x = d->Position2D().x;
  d->curdashTime = 0;
  // Called directly while the charge is 0, so the refusal comes from the charge and not from the
  // key handling.
  d->Roll();
  Frames(1);
  EXPECT_NE(State(d), "Roll") << "no charge left";
  Tap(KeyCode::I);  // standing refills the charge
  EXPECT_EQ(State(d), "Roll");
  EXPECT_EQ(d->playerMP->CurrentMP, mp);
  // Damageable answers whether the hit is let through. It is asked right after the roll starts,
  // again 0.3 s later, and once more past the 0.4 s, where the answer must change.
  EXPECT_FALSE(d->Damageable(Vec2(3.f, 1.f), 5)) << "dodged";
  Seconds(0.3f);
  EXPECT_FALSE(d->Damageable(Vec2(3.f, 1.f), 5));
  Seconds(0.15f);
  EXPECT_TRUE(d->Damageable(Vec2(3.f, 1.f), 5));
  EXPECT_NEAR(d->Position2D().x - x, d->initMoveSpeed * 0.6f, 0.3f);
}

TEST_F(DiegoStage, TheSpiritFormStopsTimeAndPaysOnlyWhenTheClipCasts) {
  Diego* d = Ready(1);
  Foe* foe = MakeFoe("Foe", 6.f);
  Frames(2);
  const int mp = d->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(d), "Spell");
  EXPECT_EQ(d->theWorldAnim->CurrentStateName(), "Spell");
  EXPECT_TRUE(d->IsInvulnerable());
  // The press only starts the clip and the protection. Mana and time stop both wait for the clip's
  // spell frame.
  EXPECT_EQ(d->playerMP->CurrentMP, mp) << "not paid yet";
  EXPECT_FALSE(timeScale->GetTheWorldIng());

  Seconds(0.5f);  // the spell frame
  EXPECT_EQ(d->playerMP->CurrentMP, mp - d->MpCost);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_TRUE(foe->beTheWorld);
  // The protection ends with the cast, although time stays stopped for several seconds more.
  EXPECT_FALSE(d->IsInvulnerable());
  // Mana regeneration is held back during the stop and has to come back when it ends, as the last
  // line checks.
  EXPECT_FALSE(d->playerMP->godsStrengthRegening);

  // The two waits bracket the end of the stop: still running after 4.85 s, over 0.2 s later.
  Seconds(4.85f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  Seconds(0.2f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_FALSE(foe->beTheWorld);
  EXPECT_TRUE(d->playerMP->godsStrengthRegening);
}

TEST_F(DiegoStage, TheSpiritFormShortOfManaOnlyBlinksAndDoesNothingInTheAir) {
  Diego* d = Ready(1);
  // One point below the cost, the highest value that must still be refused.
  d->playerMP->CurrentMP = d->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_NE(State(d), "Spell");
  EXPECT_FALSE(d->IsInvulnerable());
  // Refilled so that the refusal in the second half comes from being in the air and not from
  // missing mana.
  d->playerMP->SetCurMpMax();
  const int mp = d->playerMP->CurrentMP;
  Tap(KeyCode::K);
  Frames(3);
  ASSERT_FALSE(d->grounded);
  Tap(KeyCode::I);
  EXPECT_NE(State(d), "Spell");
  EXPECT_NE(State(d), "SpellAir");
  // Longer than the clip needed to cast in the test above, so a late payment or time stop would
  // show up here.
  Seconds(0.6f);
  EXPECT_EQ(d->playerMP->CurrentMP, mp);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
}

TEST_F(DiegoStage, TheCreaturesAirGrabHoldsTheNearestFoeThenThrowsItOff) {
  Diego* d = Ready(0);
  Foe* foe = MakeFoe("Foe", 2.f);
  Tap(KeyCode::K);
  Frames(4);
  ASSERT_FALSE(d->grounded);
  const int mp = d->playerMP->CurrentMP;
  Tap(KeyCode::I);
  // In the air the creature's skill costs mana, while its roll on the ground is free.
  EXPECT_EQ(d->playerMP->CurrentMP, mp - d->MpCost);
  EXPECT_EQ(d->alertTarget.get(), &foe->object());
  EXPECT_TRUE(d->IsInvulnerable());
  EXPECT_EQ(foe->charState, AI::CharState::oraora);
  // The foe is locked for about 2.7 s but is back to normal after 1.2 s: the throw frees it before
  // the timer runs out.
  EXPECT_NEAR(foe->actionController->controlFalseTimer, 2.7f, 0.1f);
  Seconds(1.2f);
  EXPECT_EQ(foe->charState, AI::CharState::normal);
  EXPECT_FALSE(d->IsInvulnerable());
  // Two full bites at least. If the ignore list were kept, the damager would hit the same foe only
  // once.
  EXPECT_GE(Lost(foe), 2 * d->damagers[4]->damage) << "the ignore list is cleared between bites";
}

TEST_F(DiegoStage, WithTheSecondCrawlerCandidateEveryAirJumpSendsACrawler) {
  TempData::SetSlotIndex(Diego::kCrawlerSlot, 1);
  Diego* d = Ready(0);
  Tap(KeyCode::J);  // starts the attack wait
  Tap(KeyCode::K);
  Frames(2);
  Tap(KeyCode::K);  // the one air jump, inside the attack wait
  // Has to hold before the next line reads the crawler's component.
  ASSERT_NE(d->snake.get(), nullptr);
  auto* crawler = d->snake->Get<DiegoSummon>();
  EXPECT_TRUE(crawler->moving);
  EXPECT_EQ(crawler->damager->damage, d->snakeDmg);
  const float x = d->snake->transform().position().x;
  Seconds(0.5f);
  // More than 3 units in half a second.
  EXPECT_GT(d->snake->transform().position().x, x + 3.f) << "runs along the floor";
  // Five seconds after it was sent the crawler has left the scene.
  Seconds(4.5f);
  EXPECT_FALSE(d->snake->IsActiveInScene());
}

// ---- oil and fire ----

TEST_F(DiegoStage, AFireBallBurnsAPatchIntoOneFlameThatHurtsEachFoeOncePerCleanup) {
  Diego* d = Ready(0);
  // Oil is laid directly, without a barrel, so exactly one patch lies at a known place.
  d->SpawnOil(Vec2(2.f, 0.f));
  // The pointer stays usable after the patch has burnt: a pooled object is switched off, not
  // destroyed.
  eng::Object* patch = Out(d->poolerOil.get()).at(0);
  // Far beyond the patch, so neither the ball nor the flame has reached it when the first check is
  // made.
  Foe* foe = MakeFoe("Foe", 8.f);
  d->AnimFireBall();
  Seconds(0.3f);
  EXPECT_FALSE(patch->IsActiveInScene()) << "burnt away";
  std::vector<eng::Object*> flames = Out(Flames(d));
  ASSERT_EQ(flames.size(), 1u);
  EXPECT_NEAR(flames[0]->transform().position().x, 2.f, 0.01f);
  EXPECT_NEAR(flames[0]->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Lost(foe), 0);

  // Put straight into the flame; a single frame is enough for the first 10.
  foe->transform().SetPosition(eng::Vec3(2.f, kStandY, 0.f));
  Frames(1);
  EXPECT_EQ(Lost(foe), 10);
  Seconds(0.4f);
  EXPECT_EQ(Lost(foe), 10) << "the group's list keeps it from burning every frame";
  Seconds(0.3f);  // the group's first cleanup, one second after set-up
  // Two hits of 10: the second became possible when the cleanup emptied the group's list.
  EXPECT_EQ(Lost(foe), 20);
}

TEST_F(DiegoStage, EachPatchCoatsAFoeOnceAndAFireBallBurstsTheCoats) {
  Diego* d = Ready(0);
  Foe* foe = MakeFoe("Foe", 2.5f);
  // Each patch is laid under the foe and given two frames to coat it before the next one comes.
  for (int i = 0; i < 2; ++i) {
    d->SpawnOil(Vec2(2.5f, 0.f));
    Frames(2);
  }
  auto* oil = foe->object().Get<OilEffect>();
  ASSERT_NE(oil, nullptr);
  EXPECT_EQ(oil->currentStack, 2);
  EXPECT_TRUE(Out(d->poolerOil.get()).empty()) << "each patch is used up";
  d->AnimFireBall();
  Seconds(0.3f);
  // Two coats burst for 10 each and the ball adds 4, which makes 24. The bursts use up the effect,
  // so it is gone afterwards.
  EXPECT_EQ(Lost(foe), 2 * 10 + 4) << "a burst per coat and the ball itself";
  EXPECT_EQ(foe->object().Get<OilEffect>(), nullptr);
}

TEST_F(DiegoStage, AFullyCoatedFoeLeavesPatchesWhereTheyLie) {
  Diego* d = Ready(0);
  Foe* foe = MakeFoe("Foe", 2.5f);
  // One patch more than the foe can carry: five are used up as coats and the sixth stays on the
  // floor.
  for (int i = 0; i < 6; ++i) {
    d->SpawnOil(Vec2(2.5f, 0.f));
    Frames(2);
  }
  EXPECT_TRUE(foe->object().Get<OilEffect>()->GetStackMax());
  EXPECT_EQ(Out(d->poolerOil.get()).size(), 1u);
}

TEST_F(DiegoStage, AThrownBarrelDropsOilUntilItsSecondBounceOnly) {
  Diego* d = Ready(0);
  std::vector<bool> dropsAfterHit;
  DiegoBarrel* barrel = nullptr;
  // The event belongs to the class, so this listener hears every barrel next to the character's
  // own. barrel is still null until the throw below, hence the test before it is read.
  auto token = DiegoBarrel::SpawnOil.Join([&](Vec2) { dropsAfterHit.push_back(barrel && barrel->_hasHit); });
  d->AnimBarrel();
  barrel = Out(d->poolerBarrel.get()).at(0)->Get<DiegoBarrel>();
  int bounces = 0;
  // Runs on to a third bounce if there is one, within 75 frames, so that a drop after the second
  // would be recorded too.
  for (int i = 0; i < 75 && bounces < 3; ++i) {
    Frames(1);
    bounces = barrel->_bounceCount;
  }
  // The listener holds references to local variables, so it has to leave before the test returns.
  DiegoBarrel::SpawnOil.Leave(token);
  EXPECT_GE(bounces, 2);
  EXPECT_GE(dropsAfterHit.size(), 4u);
  for (bool after : dropsAfterHit) EXPECT_FALSE(after);
  // No foe is around to use up a patch, so every drop heard must still lie there as one.
  EXPECT_EQ(Out(d->poolerOil.get()).size(), dropsAfterHit.size()) << "each drop is a patch";
}

TEST_F(DiegoStage, ABarrelAgainstAWallDropsNothingAndStopsAtOnce) {
  Diego* d = Ready(0);
  // Placed before the throw and close in front of him, so the barrel meets the wall on its first
  // frame.
  MakeBox({1.05f, 2.f}, {0.1f, 4.f}, "AirWall");
  int drops = 0;
  auto token = DiegoBarrel::SpawnOil.Join([&](Vec2) { ++drops; });
  d->AnimBarrel();
  eng::Object* o = Out(d->poolerBarrel.get()).at(0);
  auto* barrel = o->Get<DiegoBarrel>();
  // Taken right after the throw. The barrel must still be at exactly this x one frame later.
  const float x = o->transform().position().x;
  Frames(1);
  EXPECT_TRUE(barrel->_hasHit);
  EXPECT_FLOAT_EQ(o->transform().position().x, x);
  // Time enough for a drop to come if the oil timer were still running after the hit.
  Seconds(0.3f);
  DiegoBarrel::SpawnOil.Leave(token);
  EXPECT_EQ(drops, 0);
}

TEST_F(DiegoStage, ABarrelThrownDuringATimeStopStandsStillUntilItEnds) {
  Diego* d = Ready(0);
  // Started directly and not through the spirit form's skill, so the creature can throw while time
  // stands still.
  timeScale->TheWorld();
  d->AnimBarrel();
  eng::Object* o = Out(d->poolerBarrel.get()).at(0);
  const eng::Vec3 p = o->transform().position();
  Seconds(0.5f);
  // Exact equality in all axes: the barrel neither flies on nor falls.
  EXPECT_EQ(o->transform().position(), p);
  // The drop timer stands still as well; otherwise oil would be due the moment time moves again.
  EXPECT_EQ(o->Get<DiegoBarrel>()->_oilDropTimer, 0.f);
  timeScale->TheWorldExit();
  Seconds(0.2f);
  EXPECT_GT(o->transform().position().x, p.x + 1.f);
}

}  // namespace
