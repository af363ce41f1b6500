// The two-boss stage: the gunman's set-up, cycle and second phase, his partner waking below a fifth
// of his health and hovering over the player, the ricochets off the floor, the gunman running off
// at zero health, and the stage won only when both have fallen, in either order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_hol_horse.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

// Plays the two-boss fight frame by frame and checks it from outside. A test loads the stage with
// Play, usually wakes the gunman with WakeBoss, then pushes health or positions and reads the
// states that follow; the tests of a single animation cue leave him asleep and call the cue
// themselves. The gunman's health links the pair: falling below a fifth of it wakes the partner,
// and each death raises the partner's doubleKill, which reaches two when the stage is won.
class HolHorseStage : public StageFightPair<AIHolHorse, AIHangedMan, 7> {
 protected:
  // Steps up to 50 frames for each second and notes an attack state on the frame it is entered,
  // stopping early once enough are seen. A list shorter than asked for means the time ran out.
  std::vector<std::string> Watch(AIHolHorse* a, int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(a);  // only actions that start from now on
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(a);
      // An attack lasts many frames but is noted once, because last follows every state. The same
      // attack counts twice only if another state came between.
      if (s != last && (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "JumpJump"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  // Goes through GetDamage, the full path of a blow, where other tests call UpdateHP or write
  // CurrentHP to place the health exactly.
  static void Hit(Unit* u, int damage) {
    u->GetDamage(Player()->Position2D(), damage, Unit::FloatNumberType::NormalDamage,
                 Unit::DamageSfxType::Normal, false);
  }
  // Counts by each child's own active flag, so it relies on shots staying children of the pool's
  // waiting object while they fly.
  static int Active(SimpleObjectPooler* pool) {
    int n = 0;
    for (eng::Object* o : pool->GetWaitingPool()->children())
      if (o->IsActiveSelf()) ++n;
    return n;
  }
};

// Expected values for one difficulty. The rows fill the fields by position, so a new field must go
// into every row at the same place.
struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, shot, moving, overhead, down, volley, ricochet, partnerHp, blade;
};

class HolHorseSetUp : public HolHorseStage, public ::testing::WithParamInterface<SetUpCase> {};

// The boss is not woken here: health, damages and the links between the two must already be in
// place once the stage has loaded.
TEST_P(HolHorseSetUp, BothBossesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIHolHorse* h = Boss();
  AIHangedMan* m = Partner();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(h->hangedMan.get(), m);
  EXPECT_EQ(m->holHorse.get(), h);
  EXPECT_EQ(h->MaximumHP, c.hp);
  EXPECT_EQ(h->gunnerAttack->damage, c.shot);
  EXPECT_EQ(h->gunnerMoveAttack->damage, c.moving);
  EXPECT_EQ(h->aIHolHorseGunner->gunnerMoveAttack->damage, c.overhead);
  EXPECT_EQ(h->gunnerJumpAttack->damage, c.down);
  EXPECT_EQ(h->gunnerJumpJump->damage, c.volley);
  EXPECT_EQ(h->aIHolHorseGunner->gunnerJumpJump[0]->damage, c.ricochet);
  EXPECT_EQ(h->aIHolHorseGunner->gunnerJumpJump[1]->damage, c.ricochet);
  EXPECT_TRUE(h->thirdDmg);
  EXPECT_TRUE(h->toDoRunAway);
  EXPECT_EQ(m->MaximumHP, c.partnerHp);
  EXPECT_EQ(m->damagerAttack->damage, c.blade);
  EXPECT_EQ(m->currentState, 0);
  EXPECT_TRUE(m->sleep);
  EXPECT_EQ(m->Position2D(), eng::Vec2(32.f, 9.5f));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HolHorseSetUp,
                         ::testing::Values(SetUpCase{"Normal", 0, 800, 10, 10, 10, 3, 10, 5, 150, 10},
                                           SetUpCase{"Hard", 1, 1600, 20, 20, 20, 6, 20, 10, 300, 20},
                                           // 1.5 and 2.5 round to the even 2
                                           SetUpCase{"Easy", 2, 400, 5, 5, 5, 2, 5, 2, 75, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fifth entry shows the cycle wrapping round, and JumpAttack must be absent at full health.
TEST_F(HolHorseStage, TheFirstPhaseCyclesGroundShotMovingShotAndVolley) {
  Play();
  AIHolHorse* h = Boss();
  WakeBoss();
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(70)->text);
  EXPECT_EQ(Watch(h, 60, 5),
            (std::vector<std::string>{"Attack", "MoveAttack", "JumpJump", "Attack", "MoveAttack"}));
  EXPECT_TRUE(Partner()->sleep);
}

// Half of 800 is 400, so 400 still gives the first cycle and 399 the second. Each row loads the
// stage anew, which is why the boss is fetched again.
TEST_F(HolHorseStage, BelowHalfHealthTheJumpAttackJoinsTheCycleButNotAtHalfExactly) {
  struct Row {
    int hp;
    bool jumps;
  };
  for (const Row& r : {Row{400, false}, Row{399, true}}) {
    SCOPED_TRACE(r.hp);
    Play();
    AIHolHorse* h = Boss();
    WakeBoss();
    h->CurrentHP = r.hp;
    const std::vector<std::string> seen = Watch(h, 60, 4);
    // The third action tells the phases apart: JumpJump in the first, JumpAttack in the second.
    // The size check keeps a short list from being read past its end.
    EXPECT_EQ(seen.size() >= 3 && seen[2] == "JumpAttack", r.jumps);
    EXPECT_EQ(h->currentState, r.jumps ? 1 : 0);
  }
}

TEST_F(HolHorseStage, ThePartnerWakesStrictlyBelowAFifthOfTheGunmansHealth) {
  Play();
  AIHolHorse* h = Boss();
  AIHangedMan* m = Partner();
  WakeBoss();
  // UpdateHP takes a change, not a new value: 160 - 800 is -640 and leaves exactly a fifth, 160.
  // The next call takes 1 more, and 159 wakes the partner.
  h->UpdateHP(160 - h->CurrentHP);
  EXPECT_EQ(m->currentState, 0);
  EXPECT_TRUE(m->sleep);
  h->UpdateHP(-1);
  EXPECT_EQ(m->currentState, 1);
  EXPECT_FALSE(m->sleep);
  EXPECT_TRUE(m->DecAction);
  DialogueBox* box = eng::FindFirst<DialogueBox>();
  EXPECT_EQ(box->text, DialogueBox::Line(311)->text);
  rt->StepSeconds(5.1f);
  EXPECT_EQ(box->text, DialogueBox::Line(312)->text);
}

TEST_F(HolHorseStage, OneBlowFromFullToZeroStillWakesThePartner) {
  Play();
  AIHolHorse* h = Boss();
  WakeBoss();
  // The health jumps from 800 to 0 without resting at any value between, so the waking may not
  // depend on the gunman still being alive.
  Hit(h, h->CurrentHP);
  EXPECT_EQ(h->CurrentHP, 0);
  EXPECT_EQ(Partner()->currentState, 1);
  EXPECT_FALSE(LevelManager::Instance()->stageCleared);  // one of the pair is not the double kill
}

// Which hover point the partner takes for a player standing at x.
TEST_F(HolHorseStage, ThePartnerHoversOverThePointThePlayerIsUnder) {
  Play();
  AIHangedMan* m = Partner();
  // Sets by hand what the partner needs to decide, so the gunman's health plays no part in this
  // test.
  m->AlertTarget = &Player()->object();
  m->currentState = 1;
  m->DecAction = true;
  // The order of the rows matters. 24.5 comes first, while the choice is still the initial 0, and
  // 30 comes last, after 24.49 has chosen 6, so both show the old choice being kept.
  struct Row {
    float x;
    int point;
  };
  // 24.5 and beyond match no point: the last choice stands.
  for (const Row& r : {Row{24.5f, 0}, Row{0.f, 0}, Row{2.49f, 0}, Row{2.5f, 1}, Row{13.49f, 3}, Row{13.5f, 4},
                       Row{24.49f, 6}, Row{30.f, 6}}) {
    SCOPED_TRACE(r.x);
    Player()->transform().SetPosition(eng::Vec3(r.x, 4.f, 0.f));
    // No point has the number -1, so he counts as not yet arrived and must choose to move, even
    // where the row's point equals the previous one.
    m->currentPoint = -1;
    m->AutoDecision();
    EXPECT_EQ(m->playerPoint, r.point);
    EXPECT_EQ(m->currentAction, AI::Action::move);
    EXPECT_EQ(m->actionPoint, m->movePoints[static_cast<size_t>(r.point)]);
  }
}

TEST_F(HolHorseStage, ThePartnerStrikesTheFloorBelowOnlyOnceItHasArrived) {
  Play();
  AIHolHorse* h = Boss();
  AIHangedMan* m = Partner();
  WakeBoss();
  Player()->transform().SetPosition(eng::Vec3(14.f, 4.f, 0.f));
  // The change leaves 100 health, which is below the limit of 160.
  h->UpdateHP(-h->CurrentHP + 100);  // wakes the partner
  bool struck = false;
  for (int f = 0; f < 20 * 50 && !struck; ++f) {
    // Held in place each frame so that nothing that moves the player changes the chosen point: 14
    // lies past 13.5 and gives point 4.
    Player()->transform().SetPosition(eng::Vec3(14.f, 4.f, 0.f));
    rt->StepFrames(1);
    if (State(m) == "Attack") {
      // Checked on every attack frame up to the strike, so striking while still on the way would
      // fail.
      EXPECT_EQ(m->Position2D(), eng::Vec2(15.f, 5.f));
      struck = m->sword->IsActiveSelf();
    }
  }
  ASSERT_TRUE(struck);
  EXPECT_EQ(m->currentPoint, 4);
  EXPECT_EQ(eng::Vec2(m->sword->transform().position()), eng::Vec2(15.f, 4.f));
}

TEST_F(HolHorseStage, TheRisingVolleyFiresFromSixtyDegreesDownInTens) {
  Play();
  AIHolHorse* h = Boss();
  // The angle falls by 10 with each cue, counted from 0: 60 for the first shot, 20 for the fifth.
  h->jumpJumpCounter = 0;
  for (int angle : {60, 50, 40, 30, 20}) {
    h->AnimJumpJump();
    EXPECT_EQ(h->gunnerJumpJump->shootAngle, angle);
  }
  EXPECT_EQ(h->jumpJumpCounter, 5);
}

TEST_F(HolHorseStage, AShotFiredDownBouncesOffTheFloorWithDebris) {
  Play();
  AIHolHorse* h = Boss();
  AIHolHorseGunner* nest = h->aIHolHorseGunner.get();
  ASSERT_NE(nest, nullptr);
  h->transform().SetPosition(eng::Vec3(10.f, 8.f, 0.f));
  h->AnimJumpAttack();
  // The angle varies from shot to shot, so only its range is checked: 300 to 329 is 60 to 31
  // degrees below the horizontal.
  const int angle = h->gunnerJumpAttack->shootAngle;
  EXPECT_GE(angle, 300);
  EXPECT_LE(angle, 329);
  rt->StepSeconds(0.6f);
  ASSERT_NE(nest->go.get(), nullptr) << "no debris: the shot never reached the floor strip";
  EXPECT_TRUE(nest->go->IsActiveSelf());
  EXPECT_EQ(Active(nest->objectPooler.get()), 1);
  // Either of the two ricochet guns may answer the hit, so their active shots are added up; one
  // shot must give exactly one ricochet.
  const int ricochets = Active(nest->gunnerJumpJump[0]->objectPooler.get()) +
                        Active(nest->gunnerJumpJump[1]->objectPooler.get());
  EXPECT_EQ(ricochets, 1);
}

TEST_F(HolHorseStage, KnockedToZeroHeGetsUpAndRunsOffToTheRight) {
  Play();
  AIHolHorse* h = Boss();
  WakeBoss();
  // The reference turns empty when he is destroyed, while the plain pointer would dangle. It is
  // tested again after each step because that step may be the one that removes him.
  eng::Ref<AIHolHorse> ref(h);
  Hit(h, h->CurrentHP);
  bool ran = false;
  for (int f = 0; f < 15 * 50 && ref; ++f) {
    rt->StepFrames(1);
    if (ref && ref->runAwayStep == 2) ran = true;
  }
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ref) << "he should be gone once he reached his way out";
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(313)->text);
}

// The stage is won at the second death of the pair, whichever falls first.
TEST_F(HolHorseStage, OnlyTheSecondDeathOfThePairWinsTheStage) {
  for (bool gunmanFirst : {true, false}) {
    SCOPED_TRACE(gunmanFirst);
    Play();
    AIHolHorse* h = Boss();
    AIHangedMan* m = Partner();
    WakeBoss();
    // Wakes the partner first, so that both are in the fight whichever falls first.
    h->UpdateHP(-h->CurrentHP + 100);
    rt->StepFrames(2);
    Unit* first = gunmanFirst ? static_cast<Unit*>(h) : m;
    Unit* second = gunmanFirst ? static_cast<Unit*>(m) : h;
    Hit(first, first->CurrentHP);
    rt->StepFrames(2);
    EXPECT_EQ(m->doubleKill, 1);
    EXPECT_FALSE(LevelManager::Instance()->stageCleared);
    Hit(second, second->CurrentHP);
    rt->StepFrames(2);
    EXPECT_EQ(m->doubleKill, 2);
    EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  }
}

TEST_F(HolHorseStage, ThePlayersDeathPutsTheGunmanInHisPoseWhileThePartnerFightsOn) {
  Play();
  AIHolHorse* h = Boss();
  AIHangedMan* m = Partner();
  WakeBoss();
  // The partner has to be awake before the player dies, or his fighting on would prove nothing.
  h->UpdateHP(-h->CurrentHP + 100);
  rt->StepSeconds(1.f);
  Player()->KillInstant();
  rt->StepFrames(3);
  EXPECT_EQ(State(h), "Victory");
  EXPECT_EQ(eng::FindFirst<DialogueBox>()->text, DialogueBox::Line(314)->text);
  EXPECT_TRUE(m->DecAction);
  EXPECT_NE(State(m), "Victory");
}

}  // namespace
}  // namespace test
