// Creation order and stats: the table row, the player difficulty and the rogue power-ups.
#include <string>
#include <vector>

#include "tests/characters/player_fixture.h"

namespace {

using test::PlayerStage;

// Plain alias of the stage, so these tests share its assets, tables and managers, while the
// parameterised suite below can take its own base.
class PlayerSetup : public PlayerStage {};

// Row 3 is used because its 380 HP and speed 9 differ from row 0's 400 and 10, so a character
// built from the wrong row would fail here. No frame is stepped, so every value checked comes from
// creation alone.
TEST_F(PlayerSetup, CreationWiresTheCompanionsAndFillsHealthLast) {
  Floor();
  Trainee* p = Spawn(0.f, 3);
  // Fatal on failure, because the lines below dereference all three companions.
  ASSERT_TRUE(p->actionController && p->rigidbodyController && p->playerMP);
  // Compares addresses: the controller must hold the very body on the character's own object, or
  // its holds would act on something else.
  EXPECT_EQ(p->rigidbodyController->body2D.get(), &BodyOf(p));
  EXPECT_EQ(p->groundLayer, eng::Layers::GetMask({"Platforms"}));
  EXPECT_EQ(p->allCharStats->charStats.size(), 14u);
  EXPECT_EQ(p->MaximumHP, 380);
  EXPECT_EQ(p->CurrentHP, 380);  // filled after the kit's stats
  EXPECT_FLOAT_EQ(p->initMoveSpeed, 9.f);
  EXPECT_EQ(p->playerMP->MaximumMP, 100);
  EXPECT_EQ(p->playerMP->CurrentMP, 0);  // an empty pool at start
  EXPECT_FLOAT_EQ(p->charAtk, 10.f);     // the table's attack column is not read
  EXPECT_EQ(p->hitbox->damage, 20);      // derived from the attack value at set-up
  EXPECT_FLOAT_EQ(p->jumpVelocity, Trainee::kJumpVelocity);
  EXPECT_EQ(p->object().tag(), "Player");
}

// One row of input and expected results. The stats are read straight after the spawn; curMp is the
// mana before the first regeneration tick.
struct StatsCase {
  const char* name;
  int difficulty;
  int stage;             // 21 is a stage whose row applies the rogue power-ups
  std::vector<int> lvs;  // bought levels of upgrades 0..9
  int maxHp, mpRegen, mpCost, cooldown, durationAmp, curMp;
  float atk, speed;
  // How many times the cooldown event fires during the spawn: once on the rogue stage even when
  // the value stays 100, otherwise not at all.
  int cooldownEvents;
};

class PlayerStats : public PlayerStage, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(PlayerStats, FollowRowDifficultyAndUpgrades) {
  const StatsCase& c = GetParam();
  // Difficulty, stage and upgrade levels must all be in place before Spawn, since the stats are
  // worked out while the character is created.
  OptionsSL::SaveOptionsPlayerDiff(c.difficulty);
  TempData::InitLevel(1, c.stage);
  // An empty list runs no iterations and so sets no level.
  for (size_t i = 0; i < c.lvs.size(); ++i) TempData::SetRogueUpgradeLv(static_cast<int>(i), c.lvs[i]);
  std::vector<int> heard;
  PlayerControl::onCooldownChange.Join([&](int v) { heard.push_back(v); });
  Floor();
  Trainee* p = Spawn(0.f, 0);  // row 0: 400 HP, regeneration 5, cost 50, speed 10
  // The event is static and its listener captures a local vector by reference, so it is cleared
  // before that vector goes out of scope.
  PlayerControl::onCooldownChange.Clear();
  EXPECT_EQ(p->MaximumHP, c.maxHp);
  EXPECT_EQ(p->CurrentHP, c.maxHp);
  EXPECT_EQ(p->playerMP->mpRegen, c.mpRegen);
  EXPECT_EQ(p->MpCost, c.mpCost);
  EXPECT_EQ(p->cooldownReduction, c.cooldown);
  EXPECT_EQ(p->durationAmp, c.durationAmp);
  EXPECT_FLOAT_EQ(p->charAtk, c.atk);
  EXPECT_FLOAT_EQ(p->moveSpeed, c.speed);
  EXPECT_EQ(static_cast<int>(heard.size()), c.cooldownEvents);
  // Calling back() on an empty vector is undefined, hence the guard.
  if (c.cooldownEvents > 0) {
    EXPECT_EQ(heard.back(), c.cooldown);
  }
  Frames(1);  // the first regeneration tick comes in the first frame
  // The pool holds 100, so RogueManaPlus100 starts full and stays at 100 rather than reaching 208.
  EXPECT_EQ(p->playerMP->CurrentMP, std::min(100, c.curMp + c.mpRegen));
}

const std::vector<int> kBought = {2, 3, 4, 9, 1, 3, 2, 1, 1, 0};  // upgrade 9 never bought
// Only upgrade 9, at level 1: the duration goes from 100 to 110 and the other stats keep row 0's
// values.
const std::vector<int> kBought9 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerStats,
    ::testing::Values(
        StatsCase{"Normal", 0, 0, kBought, 400, 5, 50, 100, 100, 0, 10.f, 10.f, 0},
        StatsCase{"OneHp", 1, 0, {}, 1, 5, 50, 100, 100, 0, 10.f, 10.f, 0},
        StatsCase{"ManaPlus100", 2, 0, {}, 400, 105, 50, 100, 100, 0, 10.f, 10.f, 0},
        // 400 + 15*2 HP, regen 5 + 3, atk 10 + 4, full mana at level 1, cooldown 100 - 8*3,
        // speed 10 + 2, cost 50 - round(50*1*0.08) = 46; upgrade 9 unbought adds nothing.
        StatsCase{"RogueStage", 0, 21, kBought, 430, 8, 46, 76, 100, 100, 14.f, 12.f, 1},
        StatsCase{"RogueStageOneHpWins", 1, 21, kBought, 1, 8, 46, 76, 100, 100, 14.f, 12.f, 1},
        StatsCase{"RogueManaPlus100", 2, 21, kBought, 430, 108, 46, 76, 100, 100, 14.f, 12.f, 1},
        StatsCase{"DurationBoughtOnce", 0, 21, kBought9, 400, 5, 50, 100, 110, 0, 10.f, 10.f, 1},
        StatsCase{"LevelTwoOfOneShotUpgradesDoesNothing",
                  0,
                  21,
                  {0, 0, 0, 0, 2, 0, 0, 0, 2, 0},
                  400,
                  5,
                  50,
                  100,
                  100,
                  0,
                  10.f,
                  10.f,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSetup, CostSevenRoundsHalfToEvenAndLevelUpsRaiseAttack) {
  TempData::InitLevel(1, 21);
  TempData::SetRogueUpgradeLv(7, 1);
  Floor();
  Trainee* p = Spawn(0.f, 3);  // cost 30: 30 * 0.08 = 2.4 rounds to 2
  EXPECT_EQ(p->MpCost, 28);
  std::vector<float> atk;
  PlayerControl::onAtkChange.Join([&](float a) { atk.push_back(a); });
  p->RiskLevelUp();
  p->RiskLevelUp();
  PlayerControl::onAtkChange.Clear();
  // Each level adds 1 attack to the base 10, and the event carries the new total rather than the
  // step.
  EXPECT_EQ(atk, (std::vector<float>{11.f, 12.f}));
  EXPECT_EQ(p->MaximumHP, 390);
  // The hitbox follows the raised attack at twice its value: 20 at attack 10, 24 at 12. Health
  // likewise grows by 5 a level, from 380 to 390.
  EXPECT_EQ(p->hitbox->damage, 24);
}

TEST_F(PlayerSetup, KitTableNamesEveryIdAndEveryKitIsBuiltWithoutAStandIn) {
  EXPECT_EQ(PlayerKits::Find(12)->templatePath, "Player/Jsk");
  EXPECT_EQ(PlayerKits::Find(4)->className, "Dio");
  EXPECT_EQ(PlayerKits::Find(14), nullptr);
  EXPECT_FALSE(PlayerKits::LoadTemplate(-1));
  for (const PlayerKit& k : PlayerKits::All()) {
    EXPECT_TRUE(PlayerKits::IsBuilt(k.id)) << k.id;
    eng::Object* o = eng::Instantiate(PlayerKits::LoadTemplate(k.id), eng::Vec3(0.f));
    ASSERT_NE(o, nullptr) << k.id;
    EXPECT_EQ(o->Get<Trainee>(), nullptr) << k.id << " plays as the training character";
    eng::Destroy(o);
  }
}

}  // namespace
