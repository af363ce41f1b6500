// Character 0 on his real template: the rush, the air time stop, the collection unlocks and
// facets, the spirit's four hit areas; and the summon base's ten-second life in its pool.
#include "characters/jotaro/jotaro.h"

#include <cmath>
#include <string>
#include <vector>

#include "characters/jotaro/stand_star_p.h"
#include "characters/player_summon.h"
#include "core/ai_action_controller.h"
#include "core/attack_modifiers.h"
#include "core/bullet.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "shell/data/collection_sl.h"
#include "shell/input/input_settings.h"
#include "shell/scenes/player_arena_scene.h"
#include "shell/stage/time_scale.h"
#include "tests/characters/kit_fixture.h"
#include "tests/support/headless.h"

namespace {

using eng::KeyCode;
using eng::Vec2;

// An enemy that only stands and takes what comes.
class Foe : public AI {
 public:
  // The health is far above the blows measured below, so the foe stays alive and Lost can read the
  // whole damage as a plain difference.
  void Upgrade() override {
    MaximumHP = 1000;
    SetInitMoveSpeed(5);
    Iam3rdUnit();  // reacts to the rush's knockback
  }
};

// Binding the kit fixture to Jotaro and his own id makes SpawnKit and Ready load his template. The
// inherited SetUp has made the time scale by then, which the air skill needs for its stop.
class JotaroStage : public test::KitStage<Jotaro, Jotaro::kCharacterID> {
 protected:
  // Call this after the kit is spawned, as the tests here do: Rebirth aims the foe, so the player
  // has to be in the scene already.
  Foe* MakeFoe(const std::string& name, float x, float y = kStandY) {
    Foe* f = MakeFighter<Foe>(name, {x, y});
    f->object().SetTag("AI");
    f->Rebirth();  // awake, aimed at the player
    return f;
  }
  // A tap spends two frames, one that sees the key down and one that sees it up. What is checked
  // after it is therefore already a frame or two into the action.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
  // The handle is followed without a check, so the kit must already have its spirit when a test
  // asks for it.
  static StandStarP& Spirit(Jotaro* j) { return *j->standStarP.get(); }
  static std::string SpiritState(Jotaro* j) { return Spirit(j).animator->CurrentStateName(); }
  // This counts down while the stun holds and reads -1 once it is over, so a finished stun is not
  // recognised by zero.
  static float StunLeft(Foe* f) { return f->actionController->controlFalseTimer; }
  // The total since full health, not the last hit. Tests with several hits compare running sums.
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
};

TEST_F(JotaroStage, TheRushStunsOnlyTheNearestEnemyInItsBoxFor3point3Seconds) {
  Jotaro* j = Ready();
  Foe* nearFoe = MakeFoe("Near", 1.3f);
  Foe* farFoe = MakeFoe("Far", 2.5f);      // inside the box, but further away
  Foe* behind = MakeFoe("Behind", -1.6f);  // outside the box
  Frames(2);
  const int mp = j->playerMP->CurrentMP;

  // One press drives both bodies. By the time the tap returns, the target is chosen, the mana
  // paid, the foe stunned and both animators are in their own Spell state.
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell");
  EXPECT_EQ(SpiritState(j), "Spell");
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  EXPECT_TRUE(j->IsInvulnerable()) << "the rush's state carries the skill bracket";
  EXPECT_EQ(j->alertTarget.get(), &nearFoe->object());
  EXPECT_EQ(nearFoe->charState, AI::CharState::oraora);
  // Up to two frames of 0.02 s may have gone from the 3.3 s already; the tolerance of 0.05 covers
  // those 0.04 s and little more.
  EXPECT_NEAR(StunLeft(nearFoe), 3.3f, 0.05f);
  EXPECT_FALSE(nearFoe->DecAction);
  // Far loses on distance and Behind on position. Both must keep deciding for themselves, which
  // shows that the stun is given to one target and not to the whole box.
  for (Foe* other : {farFoe, behind}) {
    EXPECT_EQ(other->charState, AI::CharState::normal) << other->object().name();
    EXPECT_TRUE(other->DecAction) << other->object().name();
  }

  Seconds(1.7f);  // the last blow has landed and sent it away
  EXPECT_EQ(nearFoe->charState, AI::CharState::normal);
  // The knockback may be running or already over by now, so either the flag or a place past 2,
  // well beyond the start at 1.3, counts as sent away.
  EXPECT_TRUE(nearFoe->isKnockbacking || nearFoe->Position2D().x > 2.f);
  // With the finisher taken off, the rest must be whole light blows, however many landed. Eight of
  // them give 24 + 48 = 72, and 72 - 24 = 48 divides by 6. The two sizes are 0.6 and 2.4 times an
  // attack of 10.
  EXPECT_EQ((Lost(nearFoe) - 24) % 6, 0) << "light blows of 6 and a finisher of 24: " << Lost(nearFoe);
  EXPECT_GE(Lost(nearFoe), 24 + 8 * 6);
  EXPECT_FALSE(j->IsInvulnerable());

  Seconds(1.4f);  // 3.1 s after the rush
  EXPECT_FALSE(nearFoe->DecAction) << "still stunned";
  // The two looks lie on both sides of the end: 3.1 s is before 3.3, and 3.1 + 0.4 = 3.5 s is
  // after it.
  Seconds(0.4f);
  EXPECT_EQ(StunLeft(nearFoe), -1.f);
  EXPECT_TRUE(nearFoe->DecAction);
}

// A target is no condition for the cast. Payment and both Spell states happen all the same and the
// target handle stays empty, so whatever reads alertTarget during the rush has to accept null.
TEST_F(JotaroStage, ARushThatFindsNobodyStillCostsManaAndPlays) {
  Jotaro* j = Ready();
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  EXPECT_EQ(State(j), "Spell");
  EXPECT_EQ(SpiritState(j), "Spell");
  EXPECT_EQ(j->alertTarget.get(), nullptr);
}

struct TimeStopCase {
  const char* name;
  int durationBonus;  // the rogue duration upgrade adds 10
  // The length the cast must store in dur. The bonus of 10 turns 5 s into 5.5 s, a tenth more.
  float seconds;
};

class JotaroTimeStop : public JotaroStage, public ::testing::WithParamInterface<TimeStopCase> {};

TEST_P(JotaroTimeStop, FreezesEnemiesAndShotsThenLetsGo) {
  const TimeStopCase& c = GetParam();
  // Ready would lay a floor and the key would then start the ground rush. Without one he stays
  // airborne for the whole test, and facet 1 brings the air time stop without an unlock.
  Jotaro* j = SpawnKit(1, {}, 0.f, 40.f);  // falling, far from any floor
  Frames(3);
  j->playerMP->SetCurMpMax();
  if (c.durationBonus) j->DurationAmp(c.durationBonus);
  Foe* foe = MakeFoe("Foe", 8.f, 0.f);
  auto* pool = eng::CreateObject("Shots")->Add<SimpleObjectPooler>();
  pool->GameObjectToPool = eng::Templates::Find("Bullets/Straight");
  eng::Object* shot = pool->GetPooledGameObject();
  // Far from both fighters nothing gets in the shot's way, so its x alone tells whether it is
  // frozen or flying.
  shot->transform().SetPosition(eng::Vec3(-30.f, -20.f, 0.f));
  shot->SetActive(true);
  auto* bullet = shot->Get<BulletVelocity>();
  bullet->SetVelocity(0, true);
  Frames(2);
  ASSERT_FALSE(j->grounded);
  const int mp = j->playerMP->CurrentMP;

  // The key that rushes on the ground plays Spell1 here because he is not grounded; the price is
  // the same MpCost.
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell1");
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  EXPECT_FLOAT_EQ(j->dur, c.seconds);
  // Read once the stop has begun. A reading from before the tap would include the flight up to the
  // freeze and the comparison below would fail.
  const float x = shot->transform().position().x;
  // This look comes 0.15 s before the end and the next one 0.1 s after it: for a stop of 5 s that
  // is 4.85 s and 5.1 s after the tap.
  Seconds(c.seconds - 0.15f);
  EXPECT_TRUE(timeScale->GetTheWorldIng());
  EXPECT_TRUE(foe->beTheWorld);
  EXPECT_FALSE(foe->DecAction);
  EXPECT_FLOAT_EQ(shot->transform().position().x, x);
  EXPECT_FALSE(j->playerMP->godsStrengthRegening);

  Seconds(0.25f);
  EXPECT_FALSE(timeScale->GetTheWorldIng());
  EXPECT_FALSE(foe->beTheWorld);
  EXPECT_TRUE(foe->DecAction);
  EXPECT_TRUE(j->playerMP->godsStrengthRegening);
  // The shot gets a little more time before it is judged, so that a gain of over one unit shows
  // real flight and not a single step.
  Seconds(0.2f);
  EXPECT_GT(shot->transform().position().x, x + 1.f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, JotaroTimeStop,
                         ::testing::Values(TimeStopCase{"FiveSeconds", 0, 5.f},
                                           TimeStopCase{"WithTheRogueDurationUpgrade", 10, 5.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected flags stand apart from the unlocked list because a facet can grant the moves too:
// the facet 1 row has an empty list and expects all three.
struct UnlockCase {
  const char* name;
  int facet;
  std::vector<int> unlocked;
  bool walkingAttack, airTimeStop, critical;
};

class JotaroUnlocks : public JotaroStage, public ::testing::WithParamInterface<UnlockCase> {};

// The flags are read first, then the two moves are tried with real key presses, so a flag that is
// set but not obeyed still fails.
TEST_P(JotaroUnlocks, EachUnlockOpensItsMove) {
  const UnlockCase& c = GetParam();
  Jotaro* j = Ready(c.facet, c.unlocked);
  EXPECT_EQ(j->card19, c.walkingAttack);
  EXPECT_EQ(j->card22, c.airTimeStop);
  EXPECT_EQ(j->card23, c.critical);
  // The critical strike is there with or without the unlock and its factor is 2 either way; the
  // chance of 0 is what keeps it from happening.
  EXPECT_FLOAT_EQ(Spirit(j).criticalStrike->procChance, c.critical ? 0.2f : 0.f);
  EXPECT_FLOAT_EQ(Spirit(j).criticalStrike->critDamage, 2.f);
  // The skin is a float on two separate animators, and both must be given it or the pair would not
  // match.
  const float skin = c.facet == 1 ? 1.f : 0.f;
  EXPECT_FLOAT_EQ(j->animator->GetFloat("Skin"), skin);
  EXPECT_FLOAT_EQ(Spirit(j).animator->GetFloat("Skin"), skin);

  // Walking attack: the spirit lunges only with the unlock, else it throws a plain punch.
  Press(KeyCode::D);
  // He has to be walking already when J comes, and D stays down through the tap, or this would be
  // a standing attack.
  Frames(3);
  Tap(KeyCode::J);
  Release(KeyCode::D);
  EXPECT_EQ(SpiritState(j), c.walkingAttack ? "MoveAttack" : "Attack");
  Seconds(0.5f);

  // The skill in the air: a time stop with the unlock; without it no mana goes.
  Press(KeyCode::K);
  Frames(8);
  Release(KeyCode::K);
  ASSERT_FALSE(j->grounded);
  // Read in the air just before the tap, so that mana regained earlier does not enter the
  // comparison.
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(j->playerMP->CurrentMP, c.airTimeStop ? mp - j->MpCost : mp);
  EXPECT_EQ(timeScale->GetTheWorldIng(), c.airTimeStop);
}

INSTANTIATE_TEST_SUITE_P(Facets, JotaroUnlocks,
                         ::testing::Values(UnlockCase{"Facet0NothingUnlocked", 0, {}, false, false, false},
                                           UnlockCase{"Facet0WalkingAttack", 0, {19}, true, false, false},
                                           UnlockCase{"Facet0AirTimeStop", 0, {22}, false, true, false},
                                           UnlockCase{"Facet0CriticalHits", 0, {23}, false, false, true},
                                           UnlockCase{"Facet1HasAllThree", 1, {}, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitAreaCase {
  int index;
  // Each is the damage of one hit at that attack, not a running total.
  int damageAt10, damageAt11;
};

class JotaroHitAreas : public JotaroStage, public ::testing::WithParamInterface<HitAreaCase> {};

// The areas are switched on by hand, so the loss comes from one area at a time. Ten frames of
// contact must count as one hit. For index 0 the totals run 6, then 6 + 7 = 13, then 6 + 2 x 7 =
// 20.
TEST_P(JotaroHitAreas, EachHitsOncePerActivation) {
  const HitAreaCase& c = GetParam();
  Jotaro* j = Ready();
  Foe* foe = MakeFoe("Foe", 1.3f);
  Frames(2);
  eng::Object& area = Spirit(j).damager[static_cast<size_t>(c.index)]->object();
  // Put it over the foe whatever the pose, as the strike clips do.
  area.transform().SetPosition(foe->object().transform().position());

  area.SetActive(true);
  Frames(10);
  EXPECT_EQ(Lost(foe), c.damageAt10);
  area.SetActive(false);
  // Changing the attack after the spawn shows that the areas follow it. At 11 the factors give
  // fractions, so the rounding is tested as well.
  j->SetCharAtk(11);
  area.SetActive(true);
  Frames(10);
  EXPECT_EQ(Lost(foe), c.damageAt10 + c.damageAt11);
  // The area stays on here: clearing alone must let it hit the same foe again.
  Spirit(j).AnimAttackClear();  // the next blow of a combo
  Frames(10);
  EXPECT_EQ(Lost(foe), c.damageAt10 + 2 * c.damageAt11);
  area.SetActive(false);
}

// 0.6, 2.4, 2 and 1.5 times the attack; 6.6 and 26.4 round to 7 and 26, 16.5 to 16.
INSTANTIATE_TEST_SUITE_P(Areas, JotaroHitAreas,
                         ::testing::Values(HitAreaCase{0, 6, 7}, HitAreaCase{1, 24, 26},
                                           HitAreaCase{2, 20, 22}, HitAreaCase{3, 15, 16}),
                         [](const auto& info) { return "Damager" + std::to_string(info.param.index); });

// The 15 is the factor 1.5 from the hit area table at an attack of 10. Jotaro's own body adds
// nothing, otherwise the total would be higher.
TEST_F(JotaroStage, AGroundAttackLandsThroughTheSpirit) {
  Jotaro* j = Ready();
  Foe* foe = MakeFoe("Foe", 1.3f);
  Frames(2);
  Tap(KeyCode::J);
  EXPECT_EQ(State(j), "Attack");
  EXPECT_EQ(SpiritState(j), "Attack");
  Seconds(0.4f);
  EXPECT_EQ(Lost(foe), 15) << "one punch of 1.5 x 10";
}

// ---- the summon base ----

class Summons : public JotaroStage {
 protected:
  void SetUp() override {
    JotaroStage::SetUp();
    eng::Templates::Register("Test/Summon", [](eng::Object& root, const nlohmann::json&) {
      root.SetLayer(eng::Layers::NameToLayer("Player1"));
      root.Add<eng::SpriteRenderer>();
      root.Add<eng::Animator>("Fighter");
      root.Add<eng::BoxCollider>(eng::Vec2(1, 1));
      // Added last, when the renderer, animator and collider are already on the object for it to
      // find.
      root.Add<PlayerSummon>()->MaximumHP = 50;
    });
    pool = eng::CreateObject("Summons")->Add<SimpleObjectPooler>();
    pool->GameObjectToPool = eng::Templates::Find("Test/Summon");
    // A bare tagged object is enough. Without a player in the scene, an ally with no target would
    // prove nothing.
    player = eng::CreateObject("Player");
    player->SetTag("Player");
  }
  PlayerSummon* Call() {
    eng::Object* o = pool->GetPooledGameObject();
    o->SetActive(true);
    return o->Get<PlayerSummon>();
  }
  SimpleObjectPooler* pool = nullptr;
  eng::Object* player = nullptr;
};

// Each life is spoiled before it ends, with the flag set and 30 of 50 health gone. The second pass
// through the same checks shows that the next call restores both.
TEST_F(Summons, ReturnToThePoolAfterTenSecondsAndReviveOnTheNextCall) {
  PlayerSummon* s = Call();
  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    EXPECT_FALSE(s->alreadyTriggered);
    EXPECT_EQ(s->AlertTarget.get(), nullptr) << "a player exists, yet an ally starts aimed at nobody";
    EXPECT_EQ(s->CurrentHP, 50);
    EXPECT_TRUE(s->DecAction);
    s->alreadyTriggered = true;
    s->UpdateHP(-30);
    Seconds(9.9f);
    EXPECT_TRUE(s->object().IsActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(s->object().IsActiveSelf());
    // This call also starts the life that the next pass examines.
    PlayerSummon* again = Call();
    EXPECT_EQ(again, s) << "the pool hands back the same ally";
  }
}

// ---- the arena ----

class JotaroArena : public test::KitArena<Jotaro::kCharacterID> {};

// Played from the keyboard: walk up to the slime, punch, rush when the mana is there.
TEST_F(JotaroArena, PlaysAgainstTheSlimeWithHisSpiritBesideHim) {
  rt->LoadSceneNow(PlayerArenaScene::kName);
  auto* director = eng::FindFirst<PlayerArenaDirector>();
  ASSERT_NE(director, nullptr);
  // The scene spawns whichever character was chosen for this run, so the cast also checks that the
  // choice arrived.
  auto* j = dynamic_cast<Jotaro*>(director->player.get());
  ArenaSlime* slime = director->slime.get();
  ASSERT_TRUE(j && slime);
  eng::Object& spirit = j->standStarP->object();
  EXPECT_TRUE(spirit.IsActiveInScene());
  EXPECT_NE(spirit.Get<eng::SpriteRenderer>()->sprite(), nullptr);

  int rushes = 0;
  bool stunned = false;
  // At 50 frames a second this is a limit of 30 s, so a fight nobody wins ends in a failed check
  // and does not hang.
  for (int frame = 0; frame < 50 * 30 && j->IsAlive() && slime->IsAlive(); ++frame) {
    // With the keys let go first and the skills pressed on even frames only, each press at close
    // range follows a frame with the key up and counts as new.
    for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::J, KeyCode::I}) eng::Input::Release(k);
    const float dx = slime->Position2D().x - j->Position2D().x;
    if (std::fabs(dx) > 2.f) {
      eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
    } else if (frame % 2 == 0) {
      if (j->playerMP->CurrentMP >= j->MpCost) {
        eng::Input::Press(KeyCode::I);
        // This counts presses, not hits; the stunned flag is what shows that a rush caught the
        // slime.
        ++rushes;
      } else {
        eng::Input::Press(KeyCode::J);
      }
    }
    rt->StepFrames(1);
    // Remembered across frames, because the slime leaves this state again long before the loop
    // ends.
    stunned = stunned || slime->charState == AI::CharState::oraora;
  }
  EXPECT_FALSE(slime->IsAlive()) << "the slime fell first";
  EXPECT_GT(rushes, 0);
  EXPECT_TRUE(stunned) << "a rush caught the slime";
}

}  // namespace
