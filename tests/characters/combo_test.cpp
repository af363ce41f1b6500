// The three spirit-less fighters on their real templates: the combo step their animators keep,
// Caesar's bubble trap and once-per-jump dive, Jonathan's heavy blow after six that landed and his
// free roll, and Tanjirou's mana per landed attack and the paid air moves of his second facet.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "characters/combo/caesar.h"
#include "characters/combo/jonathan.h"
#include "characters/combo/tanjirou.h"
#include "core/ai_action_controller.h"
#include "core/attack_modifiers.h"
#include "core/control_effects.h"
#include "core/player_mp.h"
#include "shell/scenes/player_arena_scene.h"
#include "tests/characters/kit_fixture.h"

namespace {

using eng::KeyCode;

// A target that stays where it is put: with a speed of 0 the distances chosen in the tests hold,
// and 5000 HP outlast every combo here.
class Foe : public AI {
 public:
  void Upgrade() override {
    MaximumHP = 5000;
    SetInitMoveSpeed(0);
    Iam3rdUnit();
  }
};

// Shared by the three kits. Kit has to offer kCharacterID and the members used below, such as
// combo, initMoveSpeed and animator. The base depends on Kit, so inherited names need this-> or
// Base:: to be found.
template <class Kit>
class ComboStage : public test::KitStage<Kit, Kit::kCharacterID> {
 protected:
  using Base = test::KitStage<Kit, Kit::kCharacterID>;
  Foe* MakeFoe(float x, float y = Base::kStandY) {
    // The word template is required here: without it the compiler would read the < after a name
    // from a dependent base as less-than.
    Foe* f = this->template MakeFighter<Foe>("Foe", {x, y});
    f->object().SetTag("AI");
    f->Rebirth();
    return f;
  }
  void Tap(KeyCode k) {
    Base::Press(k);
    this->Frames(1);
    Base::Release(k);
    this->Frames(1);
  }
  // Up into the air, past the top of the jump's first frames.
  void Leap() {
    // Seven frames in all, ending with K released, so a later press of K counts as a new jump.
    Base::Press(KeyCode::K);
    this->Frames(6);
    Base::Release(KeyCode::K);
    this->Frames(1);
  }
  // Four quick attacks send steps 0, 1, 2 and 0 again; the walk slows while each plays.
  void QuickAttacksCycleTheSteps(Kit* k) {
    const float walk = k->initMoveSpeed;
    const char* states[] = {"Attack", "Attack1", "Attack2", "Attack"};
    // The step is sent first and the counter moves on afterwards, so combo reads one ahead: sent
    // 0, 1, 2, 0 leaves 1, 2, 0, 1.
    const int sent[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
      Tap(KeyCode::J);
      EXPECT_EQ(ComboSent(k), static_cast<float>(sent[i])) << "attack " << i;
      EXPECT_EQ(Base::State(k), states[i]) << "attack " << i;
      EXPECT_EQ(k->combo, (sent[i] + 1) % 3) << "attack " << i;
      // The same slowed speed is expected of all three kits, whatever their normal walk is.
      EXPECT_FLOAT_EQ(k->moveSpeed, 3.f);
      this->Seconds(0.2f);  // the attack wait, inside the step's clip
    }
    // With no further press the clip runs out. Idle has to reset the counter and give back the
    // walking speed together.
    this->Seconds(0.6f);
    EXPECT_EQ(Base::State(k), "Idle");
    EXPECT_EQ(k->combo, 0) << "idle starts the combo over";
    EXPECT_FLOAT_EQ(k->moveSpeed, walk);
  }
  // Tanjirou's animator keeps the step as an integer, the other two as a float. Reading the
  // parameter by its own type and returning a float lets the helper above compare all kits alike.
  static float ComboSent(Kit* k) {
    if constexpr (std::is_same_v<Kit, Tanjirou>)
      return static_cast<float>(k->animator->GetInteger("Combo"));
    else
      return k->animator->GetFloat("Combo");
  }
  // Seconds of lost control still to run. It reads -1 on a foe that was not stunned, which is how
  // the trap test knows that the far one was spared.
  static float StunLeft(Foe* f) { return f->actionController->controlFalseTimer; }
  // The total since full health. Tests that want a single blow subtract an earlier reading.
  static int Lost(Foe* f) { return f->MaximumHP - f->CurrentHP; }
};

using CaesarStage = ComboStage<Caesar>;
using JonathanStage = ComboStage<Jonathan>;
using TanjirouStage = ComboStage<Tanjirou>;

// ---- the combo counter, the same for all three ----

TEST_F(CaesarStage, QuickAttacksStepThroughTheComboAndIdleResetsIt) {
  QuickAttacksCycleTheSteps(Ready());
}
TEST_F(JonathanStage, QuickAttacksStepThroughTheComboAndIdleResetsIt) {
  QuickAttacksCycleTheSteps(Ready());
}
// The one run of the three that goes through the integer branch of ComboSent.
TEST_F(TanjirouStage, QuickAttacksStepThroughTheComboAndIdleResetsIt) {
  QuickAttacksCycleTheSteps(Ready());
}

TEST_F(CaesarStage, AnAttackInsideTheAttackWaitIsIgnored) {
  Caesar* c = Ready();
  Tap(KeyCode::J);
  Seconds(0.15f);
  Tap(KeyCode::J);
  // An ignored press neither sends a step nor moves the counter. Had it been accepted, the state
  // would be "Attack1" and the counter 2.
  EXPECT_EQ(State(c), "Attack");
  EXPECT_EQ(c->combo, 1);
}

// ---- Caesar ----

TEST_F(CaesarStage, TheTrapStunsTheNearestFoeAheadPaysAndBubblesIt) {
  Caesar* c = Ready();
  // Both foes stand ahead of him, so the choice between them rests on distance alone.
  Foe* nearFoe = MakeFoe(2.f);
  Foe* farFoe = MakeFoe(4.5f);
  Frames(2);
  const int mp = c->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(c), "Spell");
  EXPECT_EQ(c->playerMP->CurrentMP, mp - c->MpCost);
  EXPECT_EQ(c->alertTarget.get(), &nearFoe->object());
  // The stun starts with the press and not with the bubbles. The tolerance covers the frames that
  // Tap has used up.
  EXPECT_NEAR(StunLeft(nearFoe), 2.5f, 0.05f);
  EXPECT_EQ(StunLeft(farFoe), -1.f);
  EXPECT_TRUE(c->IsInvulnerable());
  // The barrier effect comes later than the stun: the two are separate steps of the same skill.
  Seconds(0.85f);
  EXPECT_NE(nearFoe->object().Get<BubbleBarrierEffect>(), nullptr) << "trapped once the bubbles have risen";
  Seconds(0.5f);
  EXPECT_FALSE(c->IsInvulnerable()) << "the clip's last event closes the skill";
  EXPECT_EQ(State(c), "Idle");
}

TEST_F(CaesarStage, ATrapWithNobodyInReachIsAFreeHighJump) {
  Caesar* c = Ready();
  // As far away as the near foe of the trap test but on the other side, so facing is what rules it
  // out.
  MakeFoe(-2.f);  // behind him
  Frames(2);
  const int mp = c->playerMP->CurrentMP;
  const float y = c->Position2D().y;
  Tap(KeyCode::I);
  // The same button leads to a different state here, and the mana must be exactly what it was.
  EXPECT_EQ(State(c), "Spell1");
  EXPECT_EQ(c->playerMP->CurrentMP, mp);
  Seconds(0.3f);
  EXPECT_GT(c->Position2D().y, y + 2.f);
}

TEST_F(CaesarStage, TheDiveWorksOncePerJumpAndSkipsTheAttackWait) {
  Caesar* c = Ready();
  Tap(KeyCode::J);  // starts the attack wait
  // Only nine frames lie between the first press and the dive. If Tap or Leap took longer, the
  // attack wait could be over by then, and the test would no longer show that the dive skips it.
  Leap();
  ASSERT_FALSE(c->grounded);
  const float x = c->Position2D().x;
  Tap(KeyCode::J);
  EXPECT_EQ(State(c), "JumpAttack");
  // curdashTime is the charge the dive spends: 1 on the ground, 0 after the dive, 1 again on
  // landing.
  EXPECT_EQ(c->curdashTime, 0);
  Frames(6);
  EXPECT_GT(c->Position2D().x, x + 1.f) << "forward and down";
  Seconds(1.f);
  ASSERT_TRUE(c->grounded);
  EXPECT_EQ(c->curdashTime, 1) << "landing gives the dive back";

  Leap();
  Tap(KeyCode::J);
  // He must still be in the air: a landing in between would refill the charge and make the second
  // press legal.
  ASSERT_FALSE(c->grounded);
  Tap(KeyCode::J);  // a second try before landing: nothing
  EXPECT_EQ(c->curdashTime, 0);
}

// ---- Jonathan ----

TEST_F(JonathanStage, AfterSixLandedAttacksTheNextHitsOneAndAHalfTimesAndStuns) {
  Jonathan* j = Ready();
  Foe* foe = MakeFoe(1.3f);
  Frames(2);
  // Each attack ends in idle before the next, so all six are the first step's 20.
  for (int i = 0; i < 6; ++i) {
    // Checked before each blow, so the flag is seen false with 0 to 5 hits landed and may turn
    // true only with the sixth.
    EXPECT_FALSE(j->BashOfTheDeep->_isHeavyAttackReady) << "after " << i;
    Tap(KeyCode::J);
    Seconds(0.45f);
  }
  EXPECT_EQ(Lost(foe), 6 * 20);
  EXPECT_TRUE(j->BashOfTheDeep->_isHeavyAttackReady);
  Seconds(0.5f);
  // Six blows have already taken 120, so the heavy one is measured as a difference: 20 x 1.5 = 30.
  const int before = Lost(foe);
  Tap(KeyCode::J);
  Seconds(0.3f);
  EXPECT_EQ(Lost(foe) - before, 30) << "the first step's 20, heavy";
  // The one-second stun starts when the blow lands, partway through the wait, so about 0.8 s
  // should be left.
  EXPECT_NEAR(StunLeft(foe), 1.f - 0.2f, 0.1f);
  EXPECT_FALSE(j->BashOfTheDeep->_isHeavyAttackReady);
  // 0 and not 1: the heavy blow does not count towards the next six.
  EXPECT_EQ(j->BashOfTheDeep->_currentHitCount, 0);
}

TEST_F(JonathanStage, TheBarragePinsTheFoeAheadAndClosesItself) {
  Jonathan* j = Ready();
  Foe* foe = MakeFoe(1.5f);
  Frames(2);
  const int mp = j->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Spell");
  EXPECT_EQ(j->playerMP->CurrentMP, mp - j->MpCost);
  // The hold is set for twice as long as the barrage lasts. The foe is back to normal after 2.7 s
  // because the skill lets it go at its end, not because the timer ran out.
  EXPECT_NEAR(StunLeft(foe), 5.4f, 0.05f);
  EXPECT_EQ(foe->charState, AI::CharState::oraora);
  Seconds(2.7f);
  EXPECT_FALSE(j->IsInvulnerable());
  EXPECT_EQ(foe->charState, AI::CharState::normal);
  // Light blows of 5 a piece, one per clearing, and the finisher of 40.
  EXPECT_GE(Lost(foe), 40 + 10 * 5);
}

TEST_F(JonathanStage, AnAttackPressedWithTheSkillCannotCutTheBarrageShort) {
  Jonathan* j = Ready();
  MakeFoe(1.5f);
  Frames(2);
  // Both keys go down within one frame, which Tap cannot do, so attack and skill compete in the
  // same update.
  Press(KeyCode::J);
  Press(KeyCode::I);
  Frames(1);
  Release(KeyCode::J);
  Release(KeyCode::I);
  Frames(1);
  EXPECT_EQ(State(j), "Spell");
  Seconds(2.7f);
  // The text after the check describes the failure: a lock that is still there once the barrage is
  // over.
  EXPECT_TRUE(j->actionController->CanAct()) << "the casting lock outlived the barrage";
  EXPECT_FALSE(j->IsInvulnerable());
}

TEST_F(JonathanStage, ASkillWithNobodyAheadIsAFreeRollForward) {
  Jonathan* j = Ready();
  // No foe is created at all, which is what turns the skill into a roll. The mana is noted to show
  // that the roll costs nothing.
  const int mp = j->playerMP->CurrentMP;
  const float x = j->Position2D().x;
  Tap(KeyCode::I);
  EXPECT_EQ(State(j), "Roll");
  EXPECT_EQ(j->playerMP->CurrentMP, mp);
  Seconds(1.f);
  EXPECT_NEAR(j->Position2D().x - x, j->initMoveSpeed, 0.6f);
  EXPECT_EQ(j->curdashTime, 1) << "refilled on the ground";
}

// ---- Tanjirou ----

TEST_F(TanjirouStage, EveryLandedAttackGivesTwoMana) {
  Tanjirou* t = Ready();
  MakeFoe(1.3f);
  Frames(2);
  // With regeneration off and the mana at 0, any gain must come from hits: 2 after the first, 4
  // after the second.
  t->playerMP->SetRegening(false);
  t->playerMP->CurrentMP = 0;
  Tap(KeyCode::J);
  Seconds(0.45f);
  EXPECT_EQ(t->playerMP->CurrentMP, 2);
  Tap(KeyCode::J);
  Seconds(0.45f);
  EXPECT_EQ(t->playerMP->CurrentMP, 4);
}

TEST_F(TanjirouStage, AMissDoesNotGiveMana) {
  Tanjirou* t = Ready();
  // The same key and timing as above but without a foe, so the mana is tied to the hit and not to
  // the press.
  t->playerMP->SetRegening(false);
  t->playerMP->CurrentMP = 0;
  Tap(KeyCode::J);
  Seconds(0.45f);
  EXPECT_EQ(t->playerMP->CurrentMP, 0);
}

struct AirCase {
  // Used as the test's name suffix, so letters, digits and underscores only, and no two alike.
  const char* name;
  int facet;
  bool paid;  // full mana, else none
  // This and the next two are expectations. A dive always costs MpCost, while jumpPays tells
  // whether the air jump does too.
  bool airJumps;
  bool airSkillDives;
  bool jumpPays;
};

class TanjirouAir : public TanjirouStage, public ::testing::WithParamInterface<AirCase> {};

TEST_P(TanjirouAir, TheAirJumpAndAirSkillFollowTheFacetAndTheMana) {
  const AirCase& c = GetParam();
  Tanjirou* t = Ready(c.facet);
  EXPECT_EQ(t->facetsSelect, c.facet);
  EXPECT_FLOAT_EQ(t->animator->GetFloat("Skin"), c.facet == 1 ? 1.f : 0.f);
  t->playerMP->SetRegening(false);
  // In a paid case the mana stays as Ready left it. It has to cover MpCost twice, once for the
  // jump and once for the dive.
  if (!c.paid) t->playerMP->CurrentMP = 0;
  Tap(KeyCode::J);  // an attack wait is running: the free air jump does not care
  Leap();
  ASSERT_FALSE(t->grounded);
  int mp = t->playerMP->CurrentMP;
  Tap(KeyCode::K);
  // Compares two truth values, so a jump that happens when it should not fails just like one that
  // is missing.
  EXPECT_EQ(State(t) == "JumpJump", c.airJumps);
  EXPECT_EQ(t->playerMP->CurrentMP, c.jumpPays ? mp - t->MpCost : mp);
  Frames(3);
  // Read again after the jump, so that its cost is not counted as part of the skill's.
  mp = t->playerMP->CurrentMP;
  Tap(KeyCode::I);
  EXPECT_EQ(State(t) == "Slam", c.airSkillDives);
  EXPECT_EQ(t->playerMP->CurrentMP, c.airSkillDives ? mp - t->MpCost : mp);
  if (c.airSkillDives) {
    // Only a dive is followed to the ground; the other cases end in the air.
    Seconds(0.6f);
    EXPECT_TRUE(t->grounded) << "straight down";
  }
}

// The first two rows differ only in mana and expect the same, so facet 0 does not look at it for
// its jump. The last two differ only in mana as well, and there both moves depend on it.
INSTANTIATE_TEST_SUITE_P(Facets, TanjirouAir,
                         ::testing::Values(AirCase{"Facet0FreeJumpNoAirSkill", 0, true, true, false, false},
                                           AirCase{"Facet0NoManaStillJumps", 0, false, true, false, false},
                                           AirCase{"Facet1PaidJumpAndDive", 1, true, true, true, true},
                                           AirCase{"Facet1NoManaNoJumpNoDive", 1, false, false, false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TanjirouStage, Facet1WithoutManaHasNoGroundSkillEither) {
  Tanjirou* t = Ready(1);
  t->playerMP->SetRegening(false);
  t->playerMP->CurrentMP = 0;
  Tap(KeyCode::I);
  // Staying idle shows that no free move takes the place of the unpaid skill.
  EXPECT_EQ(State(t), "Idle");
  EXPECT_FALSE(t->IsInvulnerable());
}

// ---- in the arena, played from the keyboard ----

template <class Kit>
class ComboArena : public test::KitArena<Kit::kCharacterID> {
 protected:
  // Walks up to the slime and attacks, using the skill whenever the mana is there.
  void BeatsTheSlime() {
    this->rt->LoadSceneNow(PlayerArenaScene::kName);
    auto* director = eng::FindFirst<PlayerArenaDirector>();
    ASSERT_NE(director, nullptr);
    // Null if the arena spawned another character; the ASSERT after it stops the test before k is
    // used.
    auto* k = dynamic_cast<Kit*>(director->player.get());
    ArenaSlime* slime = director->slime.get();
    ASSERT_TRUE(k && slime);
    // Ends when either fighter falls or after 2000 frames. In a defeat or a draw the slime is
    // still alive, so the check below fails.
    for (int frame = 0; frame < 50 * 40 && k->IsAlive() && slime->IsAlive(); ++frame) {
      // Letting go of everything first leaves at most one key down per frame. The loop never
      // presses K, so it is not in the list.
      for (KeyCode key : {KeyCode::A, KeyCode::D, KeyCode::J, KeyCode::I}) eng::Input::Release(key);
      const float dx = slime->Position2D().x - k->Position2D().x;
      if (std::fabs(dx) > 1.8f) {
        eng::Input::Press(dx > 0.f ? KeyCode::D : KeyCode::A);
      } else if (frame % 2 == 0) {
        // Pressed on even frames only. The odd ones in between release the key, so each press is a
        // new one.
        eng::Input::Press(k->playerMP->CurrentMP >= k->MpCost ? KeyCode::I : KeyCode::J);
      }
      this->rt->StepFrames(1);
    }
    EXPECT_FALSE(slime->IsAlive()) << "the slime fell first";
  }
};

using CaesarArena = ComboArena<Caesar>;
using JonathanArena = ComboArena<Jonathan>;
using TanjirouArena = ComboArena<Tanjirou>;
TEST_F(CaesarArena, BeatsTheSlime) {
  BeatsTheSlime();
}
TEST_F(JonathanArena, BeatsTheSlime) {
  BeatsTheSlime();
}
TEST_F(TanjirouArena, BeatsTheSlime) {
  BeatsTheSlime();
}

}  // namespace
