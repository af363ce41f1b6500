// The stage-16 boss: set-up by difficulty, both cycles and the half-health line between them, the
// comeback on the side away from the player, her traps (one blast per trap, its damage read when
// it goes off, still going off after her death), the bicycle kept to the second phase, the first
// spell's line, the wall switch, the intro lines and her death winning the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/story/ai_mariah.h"
#include "core/bullet.h"
#include "core/damager.h"
#include "core/object_pooler.h"
#include "shell/stage/dialogue_box.h"
#include "tests/bosses/boss_fixture.h"

namespace test {
namespace {

class MariahStage : public StageFight<AIMariah, 16> {
 protected:
  // The moves as they start, without repeats of one entry.
  std::vector<std::string> Watch(int seconds, size_t want) {
    std::vector<std::string> seen;
    std::string last = State(Boss());
    for (int f = 0; f < seconds * 50 && seen.size() < want; ++f) {
      rt->StepFrames(1);
      const std::string s = State(Boss());
      if (s != last &&
          (s == "Attack" || s == "MoveAttack" || s == "JumpAttack" || s == "JumpJump" || s == "Spell"))
        seen.push_back(s);
      last = s;
    }
    return seen;
  }
  void Hit(int damage) {
    Boss()->GetDamage(Player()->Position2D(), damage, Unit::FloatNumberType::NormalDamage,
                      Unit::DamageSfxType::Normal, false);
  }
  // Lays a trap where the boss's trap spot is, the boss standing at x.
  eng::Object* LayTrapAt(float x) {
    AIMariah* m = Boss();
    m->transform().SetPosition(eng::Vec3(x, 4.f, 0.f));
    m->AnimMoveAttack();
    return m->trapGo.get();
  }
  void PutPlayer(eng::Vec2 p) { Player()->transform().SetPosition(eng::Vec3(p, 0.f)); }
};

struct SetUpCase {
  const char* name;
  int difficulty;
  int hp, knife, bomb, canned, bicycle, spell;
};
class MariahSetUp : public MariahStage, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(MariahSetUp, HealthAndDamagesFollowTheDifficulty) {
  const SetUpCase& c = GetParam();
  Play(c.difficulty);
  AIMariah* m = Boss();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->MaximumHP, c.hp);
  EXPECT_EQ(m->knifeDmg, c.knife);
  EXPECT_EQ(m->bombDmg, c.bomb);
  EXPECT_EQ(m->cannedDmg, c.canned);
  EXPECT_EQ(m->bicycleDmg, c.bicycle);
  EXPECT_EQ(m->spellDmg, c.spell);
  EXPECT_EQ(m->moveSpeed, 8.f);
  EXPECT_FALSE(m->thirdDmg) << "the player's rush neither knocks her back nor ends her move";
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, MariahSetUp,
    ::testing::Values(SetUpCase{"Normal", 0, 1000, 5, 25, 5, 20, 3},
                      SetUpCase{"Hard", 1, 2000, 10, 50, 10, 40, 6},
                      // 2.5 and 12.5 round to the even 2 and 12; 0.3 x 5 is just over 1.5
                      SetUpCase{"Easy", 2, 500, 2, 12, 2, 10, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MariahStage, AboveHalfSheHopsLaysATrapAndComesBackHighWithNoSpell) {
  Play();
  WakeBoss();
  PutPlayer({2.f, 4.f});
  EXPECT_EQ(Watch(60, 7), (std::vector<std::string>{"Attack", "MoveAttack", "JumpAttack", "Attack",
                                                    "MoveAttack", "JumpAttack", "Attack"}));
  EXPECT_EQ(Boss()->currentState, 0);
  EXPECT_TRUE(Boss()->spellEnable);
  EXPECT_FALSE(Boss()->bicycleGO) << "no bicycle above half health";
  EXPECT_FALSE(Boss()->jumpJumpGO);
}

TEST_F(MariahStage, BelowHalfTheSpellComesFirstAndTheMagnetClosesTheCycle) {
  Play();
  WakeBoss();
  PutPlayer({2.f, 4.f});
  Boss()->CurrentHP = 499;
  std::vector<std::string> seen = Watch(60, 6);
  // The move chosen at the wake-up may still come first.
  if (!seen.empty() && seen.front() == "Attack") seen.erase(seen.begin());
  seen.resize(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"Spell", "Attack", "MoveAttack", "JumpAttack", "JumpJump"}));
  EXPECT_EQ(Boss()->currentState, 1);
  EXPECT_FALSE(Boss()->firstSpell);
  EXPECT_TRUE(Boss()->bicycleGO) << "the trap walk threw a bicycle";
}

TEST_F(MariahStage, HalfHealthExactlyIsStillTheFirstPhase) {
  for (const auto& [hp, phase] : {std::pair{500, 0}, std::pair{499, 1}}) {
    SCOPED_TRACE(hp);
    Play();
    WakeBoss();
    Boss()->CurrentHP = hp;
    Boss()->AutoDecision();
    EXPECT_EQ(Boss()->currentState, phase);
  }
}

TEST_F(MariahStage, SheComesBackHighOnTheSideAwayFromThePlayer) {
  struct Row {
    float playerX;
    eng::Vec2 landing;
  };
  for (const Row& r : {Row{5.f, {23.5f, 10.f}}, Row{12.4f, {23.5f, 10.f}}, Row{12.5f, {3.5f, 10.f}},
                       Row{20.f, {3.5f, 10.f}}}) {
    SCOPED_TRACE(r.playerX);
    Play();
    WakeBoss();
    AIMariah* m = Boss();
    m->actionSelect = 1;  // the jump attack is next
    for (int f = 0; f < 20 * 50 && State(m) != "JumpAttack"; ++f) {
      PutPlayer({r.playerX, 4.f});
      rt->StepFrames(1);
    }
    ASSERT_EQ(State(m), "JumpAttack");
    EXPECT_EQ(m->Position2D(), r.landing);
  }
}

// Her way out ends on the wall's face; a player standing there is pushed back in, not through it.
TEST_F(MariahStage, HerExitAtTheWallLeavesThePlayerInTheArena) {
  for (float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side);
    Play();
    WakeBoss();
    AIMariah* m = Boss();
    const float wallFace = side < 0.f ? -4.f : 30.f;
    m->transform().SetPosition(eng::Vec3(side < 0.f ? 6.f : 19.f, 4.f, 0.f));
    PutPlayer({wallFace - side * 0.6f, 4.f});
    m->actionSelect = 1;  // the jump attack is next
    bool left = false;
    for (int f = 0; f < 10 * 50 && State(m) != "JumpAttack"; ++f) {
      rt->StepFrames(1);
      const float x = Player()->Position2D().x;
      left = left || (side < 0.f ? x <= wallFace : x >= wallFace);
    }
    EXPECT_EQ(State(m), "JumpAttack");
    EXPECT_FALSE(left);
  }
}

TEST_F(MariahStage, ATrapTouchedTwiceGoesOffOnceWithTheDamageOfTheMoment) {
  Play();
  WakeBoss();
  int blasts = 0;
  eng::Vec2 where{};
  auto token = AIMariahTrap::onBomb.Join(Boss(), [&](eng::Vec2 v) {
    ++blasts;
    where = v;
  });
  eng::Object* trap = LayTrapAt(12.f);
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(trap->IsActiveSelf());
  const eng::Vec3 spot = trap->transform().position();
  Boss()->bombDmg = 31;  // read when the trap goes off, not when it was laid
  auto* c = Player()->object().Get<eng::Collider>();
  ASSERT_NE(c, nullptr);
  AIMariahTrap* t = trap->Get<AIMariahTrap>();
  t->OnTriggerEnter(*c);
  t->OnTriggerEnter(*c);
  AIMariahTrap::onBomb.Leave(token);
  EXPECT_EQ(blasts, 1);
  EXPECT_EQ(where, eng::Vec2(spot.x, spot.y));
  EXPECT_FALSE(trap->IsActiveSelf());
  eng::Object* bomb = Boss()->bombGo.get();
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->IsActiveSelf());
  EXPECT_EQ(bomb->GetInChildren<Damager>(true)->damage, 31);
  const eng::Vec3 at = bomb->transform().position();
  EXPECT_EQ(eng::Vec2(at.x, at.y), eng::Vec2(spot.x, spot.y));
}

// A step on a trap hurts by the blast; after her death the stage is won and the character can no
// longer be hurt, but the next trap stepped on still goes off.
TEST_F(MariahStage, HerTrapsGoOffUnderThePlayerAlsoAfterHerDeath) {
  Play();
  WakeBoss();
  PutPlayer({2.f, 4.f});
  eng::Object* first = LayTrapAt(12.f);
  const eng::Vec3 firstSpot = first->transform().position();
  const eng::Vec3 secondSpot = LayTrapAt(20.f)->transform().position();
  eng::Object* second = Boss()->trapGo.get();
  ASSERT_NE(first, second);
  const int before = Player()->CurrentHP;
  PutPlayer({firstSpot.x, 4.f});
  rt->StepFrames(3);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(before - Player()->CurrentHP, Boss()->bombDmg);

  Boss()->transform().SetPosition(eng::Vec3(25.f, 4.f, 0.f));
  Hit(Boss()->CurrentHP);
  rt->StepFrames(30);
  ASSERT_TRUE(LevelManager::Instance()->stageCleared);
  ASSERT_TRUE(second->IsActiveSelf());
  PutPlayer({secondSpot.x, 4.f});
  rt->StepFrames(3);
  EXPECT_FALSE(second->IsActiveSelf());
  eng::Object* bomb = Boss()->bombGo.get();
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->IsActiveSelf());
  EXPECT_FLOAT_EQ(bomb->transform().position().x, secondSpot.x);
}

TEST_F(MariahStage, TheBicycleFliesOnlyInTheSecondPhase) {
  Play();
  WakeBoss();
  AIMariah* m = Boss();
  m->AnimBicycle();
  EXPECT_FALSE(m->bicycleGO);
  m->currentState = 1;
  m->AnimBicycle();
  ASSERT_TRUE(m->bicycleGO);
  EXPECT_TRUE(m->bicycleGO->IsActiveSelf());
  EXPECT_EQ(m->bicycleGO->Get<Damager>()->damage, m->bicycleDmg);
}

TEST_F(MariahStage, OnlyTheFirstSpellHasALine) {
  Play();
  WakeBoss();
  AIMariah* m = Boss();
  DialogueBox* box = eng::FindFirst<DialogueBox>();
  ASSERT_NE(box, nullptr);
  m->currentState = 1;
  m->AutoDecision();
  EXPECT_EQ(State(m), "Idle") << "the spell starts at the next animator step";
  EXPECT_EQ(box->text, DialogueBox::Line(124)->text);
  EXPECT_FALSE(m->firstSpell);
  box->text.clear();
  m->spellEnable = true;
  m->AutoDecision();
  EXPECT_EQ(m->actionSelect, 4);
  EXPECT_TRUE(box->text.empty());
}

TEST_F(MariahStage, TheIntroLineFollowsTheCharacter) {
  Play();
  DialogueBox* box = eng::FindFirst<DialogueBox>();
  ASSERT_NE(box, nullptr);
  for (const auto& [character, line] :
       {std::pair{0, 126}, std::pair{3, 126}, std::pair{4, 128}, std::pair{7, 129}, std::pair{9, 125}}) {
    SCOPED_TRACE(character);
    Boss()->charID = character;
    Boss()->BossIntroEnter();
    EXPECT_EQ(box->text, DialogueBox::Line(line)->text);
  }
}

TEST_F(MariahStage, ASwitchChargesThePlayerOnceAndIsGone) {
  Play();
  AIMariahSwitch* s = eng::FindFirst<AIMariahSwitch>();
  ASSERT_NE(s, nullptr);
  const size_t switches = eng::FindAll<AIMariahSwitch>().size();
  const eng::Vec3 at = s->transform().position();
  PutPlayer({at.x, at.y});
  rt->StepFrames(3);
  EXPECT_EQ(eng::FindAll<AIMariahSwitch>().size(), switches - 1);
  bool charged = false;
  for (eng::Object* child : Player()->object().children())
    charged = charged || child->name() == "MariahCharge";
  EXPECT_TRUE(charged);
}

TEST_F(MariahStage, HerDeathWinsTheStageOnTheFloorLine) {
  Play();
  WakeBoss();
  AIMariah* m = Boss();
  m->transform().SetPosition(eng::Vec3(20.f, 11.f, 0.f));
  Hit(m->CurrentHP);
  EXPECT_EQ(m->Position2D(), eng::Vec2(20.f, m->initPosition.y));
  rt->StepFrames(2);
  EXPECT_TRUE(LevelManager::Instance()->stageCleared);
  EXPECT_EQ(State(m), "Death");
}

}  // namespace
}  // namespace test
