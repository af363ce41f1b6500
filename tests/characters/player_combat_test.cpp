// Attacks and skills, invulnerability, hit reactions, forced moves, pit rescue, time stops and
// death, on the training character.
#include <string>
#include <vector>

#include "shell/stage/abysm_manager.h"
#include "shell/stage/game_timer.h"
#include "shell/stage/level_manager.h"
#include "shell/stage/time_scale.h"
#include "tests/characters/player_fixture.h"

namespace {

using eng::KeyCode;
using eng::Vec2;
using test::PlayerStage;

class PlayerCombat : public PlayerStage {
 protected:
  // The id picks the character's row, which the pit tests need because rows differ in whether they
  // may be rescued. Five frames on the floor leave him grounded before a test presses anything.
  Trainee* Ready(float x = 0.f, int id = 0) {
    Floor();
    Trainee* p = Spawn(x, id);
    Frames(5);
    return p;
  }
  // Down in one frame, Up in the next.
  void Tap(KeyCode k) {
    Press(k);
    Frames(1);
    Release(k);
    Frames(1);
  }
};

TEST_F(PlayerCombat, TheAttackWaitSpacesAttacksAndAirJumps) {
  Trainee* p = Ready();
  Tap(KeyCode::J);
  EXPECT_EQ(State(p), "Attack");
  Frames(4);
  Press(KeyCode::J);  // 0.12 s later: refused
  Frames(1);
  // A refused press must not leave the trigger set, or the attack would start by itself later.
  EXPECT_FALSE(p->animator->GetTrigger("Attack"));
  Release(KeyCode::J);
  // Since the first press 2 + 4 + 1 + 12 = 19 frames have passed, 0.38 s, so the wait of 0.33 s is
  // over.
  Frames(12);
  EXPECT_FALSE(p->_attackCD);
  Press(KeyCode::J);  // the wait is over
  Frames(1);
  Release(KeyCode::J);
  EXPECT_TRUE(p->_attackCD);
  // An accepted attack shows either as a trigger still waiting or, once the animator has used it,
  // as the state itself; which of the two depends on the state he was in.
  EXPECT_TRUE(p->animator->GetTrigger("Attack") || State(p) == "Attack");

  // In the air: an air jump during the wait is refused and keeps its charge.
  Seconds(0.5f);
  // A jump this strong keeps him in the air through the long hold and the attempts after it.
  p->jumpVelocity = 30.f;
  Press(KeyCode::K);
  Seconds(0.7f);  // held past the top: letting go now cuts nothing
  Release(KeyCode::K);
  Frames(1);
  ASSERT_FALSE(p->grounded);
  Tap(KeyCode::J);  // jump attack, starts the wait
  Tap(KeyCode::K);
  EXPECT_EQ(p->curAirJumpTime, 1);
  // With the two taps before it this makes 0.38 s since the jump attack, just past the wait.
  Seconds(0.3f);
  Tap(KeyCode::K);
  EXPECT_EQ(p->curAirJumpTime, 0);
  EXPECT_TRUE(p->_attackCD);  // the air jump started a new wait
}

TEST_F(PlayerCombat, TheAttackWaitEndsInTheSeventeenthFrame) {
  Trainee* p = Ready();
  Tap(KeyCode::J);  // 0.33 s is sixteen and a half frames of 0.02 s
  // The wait begins in the frame of the press, so the release frame is the first to count. With
  // these 15 it makes 16 frames, 0.32 s of 0.33; one more makes 0.34 and ends it.
  Frames(15);
  EXPECT_TRUE(p->_attackCD);
  Frames(1);
  EXPECT_FALSE(p->_attackCD);
}

// One point short, the skill is refused before anything changes: no mana goes and no shield
// appears. Once paid for, the casting lock and the invulnerability come together and must also go
// together when the clip ends.
TEST_F(PlayerCombat, TheSkillPaysManaAndItsBracketLocksAndShields) {
  Trainee* p = Ready();
  p->playerMP->CurrentMP = p->MpCost - 1;
  Tap(KeyCode::I);
  EXPECT_EQ(p->playerMP->CurrentMP, p->MpCost - 1);  // refused: nothing spent
  EXPECT_FALSE(p->Invulnerable);
  p->playerMP->CurrentMP = 100;
  Tap(KeyCode::I);
  EXPECT_EQ(p->playerMP->CurrentMP, 100 - p->MpCost);
  EXPECT_EQ(State(p), "Spell");
  EXPECT_TRUE(p->Invulnerable);
  EXPECT_TRUE(Locks(p).IsCastingSkill);
  EXPECT_FALSE(p->IsDamageable({5, 0}, 10));
  Seconds(1.f);
  EXPECT_FALSE(p->Invulnerable);
  EXPECT_TRUE(Locks(p).CanAct());

  // In the air the bracket also hangs the body.
  p->PlayerSpellAir(true);
  // A kinematic body does not fall, which holds him in place during an air skill. The closing call
  // has to follow, or he would stay hanging there.
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  p->PlayerSpellAir(false);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
}

struct InvuStep {
  const char* op;  // "on", "off", "spell", "unspell", "die"
  // Read by "on" and "off" only; the other steps carry a 0 that nobody looks at.
  int type;
};
struct InvuCase {
  const char* name;
  std::vector<InvuStep> steps;
  bool invulnerable;
};

class Invulnerability : public PlayerCombat, public ::testing::WithParamInterface<InvuCase> {};

// The sources are kept apart, so ending one leaves the others: with 2 and 1 on and 1 off, 2 still
// shields him. Type 3 belongs to no source. Switching it on shields him directly, while switching
// it off works the answer out again from the four sources and finds none.
TEST_P(Invulnerability, IsTheOrOfItsFourSources) {
  Trainee* p = Ready();
  for (const InvuStep& s : GetParam().steps) {
    // Copied into a string because comparing two const char pointers would compare addresses, not
    // words.
    const std::string op = s.op;
    if (op == "on") p->InvulnerableOn(s.type);
    if (op == "off") p->InvulnerableOff(s.type);
    if (op == "spell") p->PlayerSpell(true);
    if (op == "unspell") p->PlayerSpell(false);
    if (op == "victory") p->OnVictory();
  }
  EXPECT_EQ(p->IsInvulnerable(), GetParam().invulnerable);
  EXPECT_EQ(p->Fireable(), !GetParam().invulnerable);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Invulnerability,
    ::testing::Values(InvuCase{"SpellOnOff", {{"on", 1}, {"off", 1}}, false},
                      InvuCase{"SpellOffKeepsRescue", {{"on", 2}, {"on", 1}, {"off", 1}}, true},
                      InvuCase{"BracketKeepsBuff", {{"on", 4}, {"spell", 0}, {"unspell", 0}}, true},
                      InvuCase{"BuffOff", {{"on", 4}, {"off", 4}}, false},
                      InvuCase{"UnknownTypeStillShields", {{"on", 3}}, true},
                      InvuCase{"UnknownTypeOffRecomputes", {{"on", 3}, {"off", 3}}, false},
                      InvuCase{"GameOverNeverEnds", {{"on", -1}, {"off", 1}, {"off", 2}, {"off", 4}}, true},
                      InvuCase{
                          "VictoryOutlastsTheBracket", {{"spell", 0}, {"victory", 0}, {"unspell", 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct HurtCase {
  const char* name;
  HurtDur dur;
  // Two different locks: normal and hard hits take IsDamage, a light one takes IsHurt, and none
  // takes neither.
  bool damageLock, hurtLock;
  const char* state;
  // The push points away from the attacker, so one on the left gives a positive speed. Only the
  // hard hit has one.
  float vx;  // attacker at x = -5, player at 0
};

class Hurt : public PlayerCombat, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(Hurt, TakesTheLockAndPushOfItsKind) {
  const HurtCase& c = GetParam();
  Trainee* p = Ready();
  p->BeHurt(-5.f, c.dur);
  EXPECT_EQ(Locks(p).IsDamage, c.damageLock);
  EXPECT_EQ(Locks(p).IsHurt, c.hurtLock);
  // Read straight after the call, before a frame of movement can change it. The state below needs
  // a frame, since the animator changes only when it runs.
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().x, c.vx);
  Frames(1);
  EXPECT_EQ(State(p), c.state);
  // By now the lock of each kind has to be gone, which shows that a hurt ends without any further
  // call.
  Seconds(0.35f);
  EXPECT_TRUE(Locks(p).CanAct());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Hurt,
                         ::testing::Values(HurtCase{"Normal", HurtDur::normal, true, false, "Damage", 0.f},
                                           HurtCase{"Light", HurtDur::light, false, true, "Idle", 0.f},
                                           HurtCase{"Hard", HurtDur::hard, true, false, "Damage", 2.f},
                                           HurtCase{"None", HurtDur::none, false, false, "Idle", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows are written for a direction of +1 and asked for with -1, so each x comes back mirrored:
// type 0 gives (-20, 20), and type 5, already negative, gives (10, 20). The function returns false
// for the rows without any velocity, here 4, 8 and the unknown -1.
TEST_F(PlayerCombat, KnockbackTableAndDirections) {
  struct Row {
    int type;
    Vec2 v;
  };
  const Row rows[] = {{0, {20, 20}},  {1, {10, 10}}, {2, {5, 25}},  {3, {0, 20}}, {4, {0, 0}},
                      {5, {-10, 20}}, {6, {10, 10}}, {7, {10, 20}}, {8, {0, 0}},  {-1, {0, 0}}};
  for (const Row& r : rows) {
    Vec2 v;
    EXPECT_EQ(PlayerControl::TryGetKnockbackVelocity(r.type, -1.f, v), r.v != Vec2(0.f)) << r.type;
    EXPECT_EQ(v, Vec2(r.v.x * -1.f, r.v.y)) << r.type;
  }

  // Hit from the left: flies right and up; the back throw flies the other way.
  Trainee* p = Ready();
  p->BeKnockback(-3.f, PlayerControl::Knockback_NormalAttack);
  EXPECT_TRUE(Locks(p).IsKnockback);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  Frames(3);
  EXPECT_GT(p->transform().position().x, 0.f);
  Seconds(3.f);  // lands twice, rises
  EXPECT_FALSE(p->isRising);
  EXPECT_FALSE(Locks(p).IsKnockback);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
  const float x = p->transform().position().x;
  // The attacker again stands three units to his left, as in the first hit, so flying left this
  // time is due to the type of the knockback and not to the side it came from.
  p->BeKnockback(x - 3.f, PlayerControl::Knockback_BackThrow);
  Frames(3);
  EXPECT_LT(p->transform().position().x, x);
}

// A hit while getting up replaces the rise clip, whose end was the only thing lifting the lock.
TEST_F(PlayerCombat, AHitWhileRisingEndsTheKnockbackLockWithTheHurt) {
  Trainee* p = Ready();
  p->BeKnockback(-3.f, PlayerControl::Knockback_NormalAttack);
  // The moment he starts to rise depends on the flight and its landings, so the test steps until
  // it sees it. The limit of 250 frames, five seconds, keeps a rise that never comes from looping
  // for ever.
  for (int f = 0; f < 5 * 50 && !p->isRising; ++f) Frames(1);
  ASSERT_TRUE(p->isRising);
  p->BeHurt(p->Position2D().x + 1.f, HurtDur::normal);
  EXPECT_FALSE(Locks(p).IsKnockback);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
  // The hurt that took over has its own lock, and that one must run out as usual.
  Seconds(1.f);
  EXPECT_TRUE(Locks(p).CanAct());
}

// Type 4 has no velocity in the table, so no flight and no lock may follow. The pull must still
// end, and its lock and kinematic body must be given back even though nothing replaces it.
TEST_F(PlayerCombat, TypeFourStopsThePullButNeitherMovesNorLocks) {
  Trainee* p = Ready();
  p->PullCharacterGate({5.f, kStandY});
  Frames(2);
  ASSERT_TRUE(p->isBeingPulled);
  p->BeKnockback(10.f, 4);
  EXPECT_FALSE(p->isBeingPulled);
  EXPECT_FALSE(Locks(p).IsKnockback);
  EXPECT_TRUE(Locks(p).CanAct());
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
}

TEST_F(PlayerCombat, OneForcedMoveAtATimeAndAStunInterruptsIt) {
  Trainee* p = Ready();
  // The gate pull is not handed a speed, so both speed fields are set to a known value first.
  p->moveSpeed = p->initMoveSpeed = 5.f;
  p->PullCharacterGate({6.f, kStandY});
  p->PullCharacterSans({-6.f, kStandY}, 50.f);  // refused: one at a time
  Frames(10);
  // The refused pull aimed left at ten times this speed, so a place to the right shows that the
  // first one kept him.
  EXPECT_GT(p->transform().position().x, 0.5f);
  EXPECT_TRUE(Locks(p).IsBeingMoved);
  p->BeStun(0.5f);
  EXPECT_FALSE(p->isBeingPulled);
  EXPECT_FALSE(Locks(p).IsBeingMoved);
  const float x = p->transform().position().x;
  // The stun of 0.5 s is looked at after 0.3 s and after 0.6 s. An interrupted pull must not run
  // its arrival either, because arriving frees him and would break into the stun.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(p->transform().position().x, x);  // no arrival, no more pulling
  EXPECT_TRUE(Locks(p).IsStunned);
  Seconds(0.3f);
  EXPECT_TRUE(Locks(p).CanAct());

  // A pull that arrives lets go and gives the idle trigger.
  p->PullCharacterSans({x + 2.f, kStandY}, 20.f);
  Seconds(0.5f);
  EXPECT_FALSE(p->isBeingPulled);
  EXPECT_FLOAT_EQ(p->transform().position().x, x + 2.f);
  EXPECT_TRUE(Locks(p).CanAct());
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
}

TEST_F(PlayerCombat, KitDashStopsAtAWallAndTheDiveLandsBeforeItArrives) {
  Trainee* p = Ready();
  MakeBox({3.f, kStandY}, {1.f, 4.f}, "AirWall");
  // The arguments are speed, then distance. At 10 a second the dash would cover 5 of its 20 units
  // in half a second and still be running, so a pull that has ended was ended by the wall, whose
  // near face is at 2.5.
  p->PullCharacterPolnareff(10.f, 20.f);
  Seconds(0.5f);
  EXPECT_FALSE(p->isBeingPulled);
  EXPECT_LT(p->transform().position().x, 2.5f);
  EXPECT_FALSE(Locks(p).IsCastingSkill);

  p->transform().SetPosition(eng::Vec3(0.f, kStandY + 4.f, 0.f));
  p->PullCharacterDio(20.f);
  // The dive ends in two stages. At 20 a second it covers the 4 units within this time and lands,
  // which makes the body dynamic again, but the casting lock stays until the arrival a quarter
  // second later.
  Seconds(0.2f);
  EXPECT_TRUE(p->grounded);
  EXPECT_FLOAT_EQ(p->transform().position().y, kStandY);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);  // released 0.25 s before arrival
  EXPECT_TRUE(Locks(p).IsCastingSkill);
  Seconds(0.3f);
  EXPECT_FALSE(Locks(p).IsCastingSkill);
}

TEST_F(PlayerCombat, APullStepsItsSpeedEachFrameAndArrivesTheStepAfterReachingTheTarget) {
  Trainee* p = Ready();
  const eng::Vec3 start = p->transform().position();
  p->PullCharacterSans({start.x + 1.f, start.y}, 12.5f);  // 0.25 a step, the first one at once
  EXPECT_FLOAT_EQ(p->transform().position().x, start.x + 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(p->transform().position().x, start.x + 0.75f);
  Frames(1);
  // The fourth step reaches the target, yet the pull still counts as running: it is the step after
  // it that finds him there and lets go. Code waiting for the end must allow for that extra frame.
  EXPECT_FLOAT_EQ(p->transform().position().x, start.x + 1.f);
  EXPECT_TRUE(p->isBeingPulled);
  Frames(1);
  EXPECT_FALSE(p->isBeingPulled);
}

// A thin ledge at one height in front of a dash: only the three ray heights stop it.
struct WallRayCase {
  const char* name;
  float height;  // of the ledge, relative to the body
  bool stops;
};

class WallRays : public PlayerCombat, public ::testing::WithParamInterface<WallRayCase> {};

// The ledge is so thin that it can lie between two rays. At -0.65 it is in front of the body and
// he still goes through it, so the dash is guided by its rays and not by the collider. At speed 10
// the 3 units take 0.3 s, well within the wait.
TEST_P(WallRays, TheDashMeetsOnlyWhatItsThreeRaysCross) {
  const WallRayCase& c = GetParam();
  Trainee* p = Ready();
  const eng::Vec3 start = p->transform().position();
  MakeBox({start.x + 2.f, start.y + c.height}, {1.f, 0.04f}, "Platforms");
  p->PullCharacterPolnareff(10.f, 3.f);
  Seconds(0.5f);
  EXPECT_FALSE(p->isBeingPulled);
  if (c.stops) {
    EXPECT_LT(p->transform().position().x, start.x + 1.f);
  } else {
    EXPECT_GT(p->transform().position().x, start.x + 2.9f);  // under or over the ledge, all the way
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, WallRays,
                         ::testing::Values(WallRayCase{"Upper", 0.3f, true},
                                           WallRayCase{"Middle", -0.4f, true},
                                           WallRayCase{"Lower", -0.9f, true},
                                           WallRayCase{"BetweenTheLowerTwo", -0.65f, false},
                                           WallRayCase{"AboveTheUpper", 0.36f, false},
                                           WallRayCase{"BelowTheLower", -0.96f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerCombat, TheDiagonalDiveFallsStraightAfterAWallAtTheSlantsDownwardSpeed) {
  Trainee* p = Ready();
  p->transform().SetPosition(eng::Vec3(0.f, kStandY + 8.f, 0.f));
  // The wall reaches from 5 below the starting height to 5 above it. Eleven frames of at most 0.2
  // each fall no more than 2.2, so he stays beside it for the whole test.
  MakeBox({2.f, kStandY + 8.f}, {1.f, 10.f}, "AirWall");
  Frames(1);
  ASSERT_FALSE(p->grounded);
  // The dive is given a speed but no side, so the facing has to point at the wall first.
  p->SetFacingRight(true);
  p->CaesarKick(10.f);
  Frames(10);  // the rays reach the wall long before the dive gets there
  const eng::Vec3 a = p->transform().position();
  EXPECT_LT(a.x, 1.f);
  EXPECT_GT(a.x, 0.f);
  Frames(1);
  const eng::Vec3 b = p->transform().position();
  EXPECT_FLOAT_EQ(b.x, a.x);
  // A frame covers 10 x 0.02 = 0.2 along the slant, and 0.7071 of that, about 0.141, is downward.
  // Losing the sideways part must not make the fall any faster.
  EXPECT_NEAR(a.y - b.y, 10.f * 0.02f * 0.70710677f, 1e-4f);
}

TEST_F(PlayerCombat, TheDiveLetsGoAQuarterSecondAfterItLands) {
  Trainee* p = Ready();
  p->transform().SetPosition(eng::Vec3(0.f, kStandY + 4.f, 0.f));
  p->PullCharacterDio(20.f);  // 0.4 a step; the ground ray reaches it nine steps on
  Frames(9);
  EXPECT_FALSE(p->grounded);
  Frames(1);
  EXPECT_TRUE(p->grounded);
  Frames(12);  // 0.24 s after landing
  EXPECT_TRUE(Locks(p).IsCastingSkill);
  EXPECT_TRUE(p->isBeingPulled);
  // The quarter second ends between two frames: 12 frames are 0.24 s, the thirteenth makes 0.26
  // and releases both the lock and the pull.
  Frames(1);
  EXPECT_FALSE(Locks(p).IsCastingSkill);
  EXPECT_FALSE(p->isBeingPulled);
}

TEST_F(PlayerCombat, PitRescueRunsEvenDuringAnotherMoveAndLeavesNoInvulnerability) {
  Trainee* p = Ready(0.f, 0);  // row 0 may be rescued
  // The manager counts the rescues that are left. Each call spends one as it starts, so 2 remain
  // after the first and 1 after the second, although that one is cut short.
  auto* pits = eng::CreateObject("Abysm")->Add<AbysmManager>();
  p->moveSpeed = p->initMoveSpeed = 2.f;
  p->PullCharacterGate({20.f, kStandY});
  Frames(2);
  ASSERT_TRUE(p->isBeingPulled);
  // Unlike the other forced moves, a rescue is not refused while one is running; it takes over.
  // That he ends at -3 and not on the way to 20 shows that the gate pull is gone.
  p->Abysm({-3.f, kStandY});
  EXPECT_TRUE(p->isBeingPulled);
  EXPECT_TRUE(p->invuIggy);
  EXPECT_EQ(pits->times, 2);
  // The 3 units take 0.6 s, so the rescue has arrived and dropped its own shield by the time this
  // ends.
  Seconds(1.f);  // speed 5 over 3 units
  EXPECT_FALSE(p->isBeingPulled);
  EXPECT_FLOAT_EQ(p->transform().position().x, -3.f);
  EXPECT_FALSE(p->Invulnerable);
  EXPECT_TRUE(Locks(p).CanAct());

  // A rescue cut short by a knockback does not leave the player invulnerable for good.
  p->Abysm({3.f, kStandY});
  p->BeKnockback(0.f, PlayerControl::Knockback_VerticalUppercut);
  // The arrival that normally clears this source will not come any more, so the interruption has
  // to clear it.
  EXPECT_FALSE(p->invuIggy);
  EXPECT_FALSE(p->Invulnerable);
  Seconds(3.f);
  EXPECT_FALSE(p->Invulnerable);
  EXPECT_EQ(pits->times, 1);
}

TEST_F(PlayerCombat, PitWithoutRescueKillsCharactersThatMayNotBeRescued) {
  struct Case {
    int id, type, times;
    bool rescued;
  };
  // The first row has no rescue left. The second has three, but character 4 is refused under type
  // 0. The third differs from it only in type 1, which allows the rescue.
  for (const Case c : {Case{0, 0, 0, false}, Case{4, 0, 3, false}, Case{4, 1, 3, true}}) {
    // Packs the row into one number for the failure message: character 4, type 1, three times
    // reads 413.
    SCOPED_TRACE(c.id * 100 + c.type * 10 + c.times);
    // The rows share one test body, so the stage is rebuilt by hand. Otherwise the dead player and
    // the pit manager of the row before would still be in the scene.
    TearDown();
    SetUp();
    Trainee* p = Ready(0.f, c.id);
    auto* pits = eng::CreateObject("Abysm")->Add<AbysmManager>();
    pits->type = c.type;
    pits->times = c.times;
    p->Abysm({-3.f, kStandY});
    EXPECT_EQ(p->IsAlive(), c.rescued);
    EXPECT_EQ(p->isBeingPulled, c.rescued);
  }
}

TEST_F(PlayerCombat, DiesOnceFliesAwayAndStaysDown) {
  Trainee* p = Ready();
  int deaths = 0, loses = 0;
  // These events are static and outlive the test, while the lambdas refer to its local counters.
  // They have to be cleared before the counters go out of scope.
  PlayerControl::onPlayerDeath.Join([&] { ++deaths; });
  LevelManager::onLose.Join([&] { ++loses; });
  p->GetDamage({-4.f, kStandY}, 10000, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               true);
  // The second blow, the instant kill and the pit all meet a player who is already dead, and
  // neither event may fire again.
  p->GetDamage({-4.f, kStandY}, 10000, Unit::FloatNumberType::NormalDamage, Unit::DamageSfxType::Normal,
               true);
  p->KillInstant();
  p->Abysm({0.f, 0.f});  // already dead: nothing
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(loses, 1);
  EXPECT_TRUE(Locks(p).IsVictory);
  EXPECT_TRUE(p->invuGameOver);
  EXPECT_EQ(p->playerMP->mpRegen, 0);
  Frames(3);
  EXPECT_GT(p->transform().position().x, 0.f);  // away from the attacker
  Seconds(3.f);
  EXPECT_EQ(State(p), "Damage1_3");
  EXPECT_TRUE(Locks(p).IsVictory);
  // A press that was accepted would start the attack wait, so the clear flag shows that the keys
  // are dead too.
  Tap(KeyCode::J);
  EXPECT_FALSE(p->_attackCD);
  PlayerControl::onPlayerDeath.Clear();
  LevelManager::onLose.Clear();
}

TEST_F(PlayerCombat, VictoryPoseLocksForGood) {
  Trainee* p = Ready();
  p->OnVictory();
  Frames(1);
  EXPECT_EQ(State(p), "Victory");
  // No call switches this source off again in the tests above, unlike the spell, rescue and buff
  // shields.
  EXPECT_TRUE(p->invuGameOver);
  p->PlayerSpell(true);
  EXPECT_FALSE(Locks(p).IsCastingSkill);  // entering a bracket takes no lock after victory
  // The cutscene lock is still taken after a victory, although the casting lock is not.
  p->Cutscene();
  EXPECT_TRUE(Locks(p).IsInCutscene);
}

TEST_F(PlayerCombat, PauseLocksAndResumeFrees) {
  Trainee* p = Ready();
  // The time scale is made after the player, yet pausing still reaches him, so the link does not
  // depend on which of the two came first.
  auto* ts = eng::CreateObject("TimeScale")->Add<TimeScale>();
  ts->SetTimeScale0();
  EXPECT_TRUE(Locks(p).IsSystem);
  ts->SetTimeScale1();
  EXPECT_FALSE(Locks(p).IsSystem);
}

TEST_F(PlayerCombat, OverlappingEnemyTimeStopsFreezeUntilTheLaterEnd) {
  Trainee* p = Ready();
  p->BeTheWorld(1.f);
  Seconds(0.5f);
  p->BeTheWorld(1.f);  // ends 1.5 s after the first
  // This is 1.2 s after the first stop began. Its own end at 1.0 s has passed and must not have
  // freed him, because the second one runs until 1.5 s. The next look is at 1.6 s.
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(p->animator->speed(), 0.f);
  EXPECT_TRUE(Locks(p).IsTheWorld);
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  EXPECT_FALSE(p->playerMP->regening);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(p->animator->speed(), 1.f);
  EXPECT_TRUE(Locks(p).CanAct());
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Dynamic);
  EXPECT_TRUE(p->playerMP->regening);
}

TEST_F(PlayerCombat, ComboTimeStopPausesTheClockAndResumesItOnlyWhileTheStageRuns) {
  Ready();
  auto* ts = eng::CreateObject("TimeScale")->Add<TimeScale>();
  auto* clock = eng::CreateObject("GameTimer")->Add<GameTimer>();
  auto* stage = eng::CreateObject("LevelManager")->Add<LevelManager>();
  auto* enemy = MakeFighter<AI>("Enemy", {5.f, kStandY});
  enemy->object().SetTag("AI");
  // Set by hand because the test starts no stage. With the clock already standing, the check that
  // the stop pauses it would pass for nothing.
  clock->timing = true;
  PlayerControl* p = eng::FindFirst<PlayerControl>();
  p->ComboTheWorld(true);
  EXPECT_TRUE(ts->theWorldIng);
  EXPECT_FALSE(clock->timing);
  EXPECT_TRUE(enemy->beTheWorld);
  p->ComboTheWorld(false);
  EXPECT_TRUE(clock->timing);
  EXPECT_FALSE(enemy->beTheWorld);

  p->ComboTheWorld(true);
  // Ending the stage in the middle of the stop changes what the release may do: the enemies'
  // freeze can end, but the clock has to stay stopped or it would run on after the end.
  EXPECT_FALSE(stage->GameOver());  // the stage ends during the stop
  p->ComboTheWorld(false);
  EXPECT_FALSE(clock->timing);
}

}  // namespace

namespace {

TEST_F(PlayerCombat, WhitesnakeLockStopsAttacksSkillsAndAirJumpsButNotWalkingOrGroundJumps) {
  Trainee* p = Ready();
  // With enough mana, a refused skill can only be due to the lock and not to its price.
  p->playerMP->CurrentMP = 100;
  p->SetBeWhitesnake(true);
  Tap(KeyCode::J);
  Tap(KeyCode::I);
  EXPECT_FALSE(p->_attackCD);
  EXPECT_EQ(p->playerMP->CurrentMP, 100);
  Press(KeyCode::D);
  Frames(2);
  EXPECT_GT(BodyOf(p).velocity().x, 0.f);
  Release(KeyCode::D);
  Press(KeyCode::K);
  Frames(1);
  // The full jump speed in the first frame shows that the ground jump is untouched by the lock.
  EXPECT_FLOAT_EQ(BodyOf(p).velocity().y, Trainee::kJumpVelocity);
  Frames(5);
  Release(KeyCode::K);
  Frames(1);
  ASSERT_FALSE(p->grounded);
  Press(KeyCode::K);
  Frames(1);
  EXPECT_EQ(p->curAirJumpTime, 1);  // the air jump is refused
  // The charge alone would not show that he got no push; his upward speed must also stay below
  // that of an air jump.
  EXPECT_LT(BodyOf(p).velocity().y, Trainee::kAirJumpVelocity);
}

// A death in a hold takes another way than a death by damage: he goes into Roll at once and the
// body is kinematic, so nothing moves him. The second call must not announce the death again.
TEST_F(PlayerCombat, DeathWhileHeldLiesStillWithoutAFlight) {
  Trainee* p = Ready();
  int deaths = 0;
  PlayerControl::onPlayerDeath.Join([&] { ++deaths; });
  p->DeathCatch();
  p->DeathCatch();
  // Cleared before the checks, so that the lambda and its reference to the local counter are gone
  // whatever they find.
  PlayerControl::onPlayerDeath.Clear();
  EXPECT_EQ(deaths, 1);
  Frames(1);
  EXPECT_EQ(State(p), "Roll");
  EXPECT_EQ(BodyOf(p).bodyType(), eng::BodyType::Kinematic);
  EXPECT_TRUE(Locks(p).IsVictory);
}

}  // namespace
