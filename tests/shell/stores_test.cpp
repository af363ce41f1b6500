/*
 * Checks the stores for play state, stage times, options and unlocks, which all keep their values
 * in the single eng::Prefs store under fixed key names. A table runs each reader and writer on an
 * empty store and then looks at the raw key, so a renamed key fails even if reader and writer
 * still agree. The remaining tests deal with first reads: OptionsSL and StageResultSL each keep a
 * "new" flag, and without it a read writes the defaults first. The order of reads and writes
 * therefore matters, and several tests make a read just to get that step over with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/data/collection_sl.h"
#include "shell/data/options_sl.h"
#include "shell/data/stage_result_sl.h"
#include "shell/data/temp_data.h"
#include "tests/shell/data_fixture.h"

namespace {
using eng::Prefs;

class Stores : public test::DataFixture {};

// An option's name without the OptionsSL prefix, and the value a first read must store for it.
struct Setting {
  const char* name;
  int def;
};
// Compared twice: with what a first read writes, and with what SaveNewOptions puts back after
// changes.
const Setting kSettings[] = {{"BgmVolume", 5},     {"SfxVolume", 5},   {"FloatImg", 1},
                             {"LevelTimerOn", 1},  {"DialogueBox", 1}, {"TargetFrameRateOn", 0},
                             {"DeveloperMode", 0}, {"PlayerDiff", 0},  {"EnemyDiff", 0}};

// Each row on an empty store: what the reader gives first, then after the write, and the key it lands in.
TEST_F(Stores, KeysDefaultsAndWrites) {
  using Read = std::function<float()>;
  using Write = std::function<void()>;
  // One key with its reader and writer. Readers return float so that ints, floats and yes/no
  // answers fit the same column.
  struct Row {
    const char* key;
    // Chooses the Prefs getter for the raw check, as a number stored as a float has to be read
    // back as one.
    bool isFloat;
    Read read;
    float before;
    Write write;
    float after;
  };
  // Some writers fill several keys and therefore appear in several rows, each looking at one of
  // them: InitLevel(3, 45) must give levelType 3 and stageID 45. Gold is added to what is there,
  // so 30 on an empty store reads 30. The last row uses a collection type outside the enum, which
  // must land under "unknown" and still work.
  const Row rows[] = {
      {"levelType", false, [] { return TempData::GetLevelType(); }, 0, [] { TempData::InitLevel(3, 45); }, 3},
      {"stageID", false, [] { return TempData::GetStageID(); }, 0, [] { TempData::InitLevel(3, 45); }, 45},
      {"checkPointID", false, [] { return TempData::GetCheckPointID(); }, 0,
       [] { TempData::SetCheckPointID(4); }, 4},
      {"respawnPointX", true, [] { return TempData::GetRespawnPoint().x; }, 0,
       [] {
         TempData::SetRespawnPoint({1.5f, -2.f});
       },
       1.5f},
      {"respawnPointY", true, [] { return TempData::GetRespawnPoint().y; }, 0,
       [] {
         TempData::SetRespawnPoint({1.5f, -2.f});
       },
       -2.f},
      {"cameraPointX", true, [] { return TempData::GetCameraPoint().x; }, 0,
       [] {
         TempData::SetCameraPoint({6.f, 8.f});
       },
       6.f},
      {"cameraPointY", true, [] { return TempData::GetCameraPoint().y; }, 0,
       [] {
         TempData::SetCameraPoint({6.f, 8.f});
       },
       8.f},
      {"tempClearTime", true, [] { return TempData::GetTempClearTime(); }, 0,
       [] { TempData::SetTempClearTime(12.25f); }, 12.25f},
      {"characterID", false, [] { return TempData::GetCharacterID(); }, 0,
       [] { TempData::SetCharacterID(7); }, 7},
      {"charFacetsID13", false, [] { return TempData::GetCharFacetsID(13); }, 0,
       [] { TempData::SetCharFacetsID(13, 1); }, 1},
      {"slot3", false, [] { return TempData::GetSlotIndex(3); }, 0, [] { TempData::SetSlotIndex(3, 1); }, 1},
      {"rogueUpgradeLv10", false, [] { return TempData::GetRogueUpgradeLv(10); }, 0,
       [] { TempData::SetRogueUpgradeLv(10, 4); }, 4},
      {"rogueGold", false, [] { return TempData::GetRogueGold(); }, 0, [] { TempData::OnGetGold(30); }, 30},
      {"rogueStage", false, [] { return TempData::GetRogueStage(); }, 0, [] { TempData::SetRogueStage(2); },
       2},
      {"vantorStage", false, [] { return TempData::GetVantorStage(); }, 0,
       [] { TempData::SetVantorStage(7); }, 7},
      {"StageResultSLStageClearTime12", false, [] { return StageResultSL::GetStageClearTime(12); }, -1,
       [] { StageResultSL::StageCleard(12, 95); }, 95},
      {"OptionsSLBgmVolume", false, [] { return OptionsSL::GetOptions("BgmVolume"); }, 5,
       [] { OptionsSL::SaveOptions(8, 2, false, false, false, true); }, 8},
      {"OptionsSLSfxVolume", false, [] { return OptionsSL::GetOptions("SfxVolume"); }, 5,
       [] { OptionsSL::SaveOptions(8, 2, false, false, false, true); }, 2},
      {"OptionsSLFloatImg", false, [] { return OptionsSL::GetOptions("FloatImg"); }, 1,
       [] { OptionsSL::SaveOptions(8, 2, false, false, false, true); }, 0},
      {"OptionsSLLevelTimerOn", false, [] { return OptionsSL::GetOptions("LevelTimerOn"); }, 1,
       [] { OptionsSL::SaveCurrentOptions(8, 2, false, false, false, true); }, 0},
      {"OptionsSLDialogueBox", false, [] { return OptionsSL::GetOptions("DialogueBox"); }, 1,
       [] { OptionsSL::SaveOptions(8, 2, false, false, false, true); }, 0},
      {"OptionsSLTargetFrameRateOn", false, [] { return OptionsSL::GetOptions("TargetFrameRateOn"); }, 0,
       [] { OptionsSL::SaveOptions(8, 2, false, false, false, true); }, 1},
      {"OptionsSLDeveloperMode", false, [] { return OptionsSL::GetOptions("DeveloperMode"); }, 0,
       [] { OptionsSL::SaveCurrentOptions1(true); }, 1},
      {"OptionsSLPlayerDiff", false, [] { return OptionsSL::GetOptions("PlayerDiff"); }, 0,
       [] { OptionsSL::SaveOptionsPlayerDiff(2); }, 2},
      {"OptionsSLEnemyDiff", false, [] { return OptionsSL::GetOptions("EnemyDiff"); }, 0,
       [] { OptionsSL::SaveOptionsEnemyDiff(1); }, 1},
      {"collection_system_2", false,
       [] { return CollectionSL::GetIsUnlocked(CollectType::System, 2) ? 1.f : 0.f; }, 0,
       [] { CollectionSL::SetIsUnlocked(CollectType::System, 2); }, 1},
      {"collection_character_13", false,
       [] { return CollectionSL::GetIsUnlocked(CollectType::Character, 13) ? 1.f : 0.f; }, 0,
       [] { CollectionSL::SetIsUnlocked(CollectType::Character, 13); }, 1},
      {"collection_skill_116", false,
       [] { return CollectionSL::GetIsUnlocked(CollectType::Skill, 116) ? 1.f : 0.f; }, 0,
       [] { CollectionSL::SetIsUnlocked(CollectType::Skill, 116); }, 1},
      {"collection_item_0", false,
       [] { return CollectionSL::GetIsUnlocked(CollectType::Item, 0) ? 1.f : 0.f; }, 0,
       [] { CollectionSL::SetIsUnlocked(CollectType::Item, 0); }, 1},
      {"collection_unknown_5", false,
       [] { return CollectionSL::GetIsUnlocked(static_cast<CollectType>(9), 5) ? 1.f : 0.f; }, 0,
       [] { CollectionSL::SetIsUnlocked(static_cast<CollectType>(9), 5); }, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    // Each row needs an empty store, or the defaults and writes of an earlier row would hide what
    // its reader gives at first.
    Prefs::DeleteAll();
    // The read comes before the write on purpose. For options and stage times it also lays down
    // the defaults, and the value written next must replace them.
    EXPECT_EQ(r.read(), r.before);
    r.write();
    EXPECT_EQ(r.read(), r.after);
    // Goes past the reader to the key itself, which proves the name and the type under which the
    // value is kept.
    EXPECT_EQ(r.isFloat ? Prefs::GetFloat(r.key) : static_cast<float>(Prefs::GetInt(r.key)), r.after);
  }
}

TEST_F(Stores, InitLevelAndCheckPointTouchOnlyTheirKeys) {
  TempData::SetCharacterID(5);
  TempData::SetSlotIndex(2, 1);
  TempData::OnGetGold(100);
  // Gets the first read over with, since that read sets every slot to -1. If it came after
  // StageCleard, the 60 stored for stage 4 would be lost and the check below would see -1.
  StageResultSL::GetStageClearTime(0);
  StageResultSL::StageCleard(4, 60);
  // Sets a checkpoint and a running time for InitLevel to clear; on an empty store the resets
  // below would prove little.
  TempData::CheckPoint(2, {40.f, 3.f});
  TempData::SetTempClearTime(33.f);

  TempData::InitLevel(1, 24);
  EXPECT_EQ(TempData::GetCheckPointID(), -1);
  EXPECT_EQ(TempData::GetRespawnPoint(), eng::Vec2(2.5f, 7.f));
  // The camera follows from the respawn point: 10 to the right, the same height, and z at -10. So
  // 2.5 becomes 12.5 here, and 40 becomes 50 for the checkpoint below.
  EXPECT_EQ(TempData::GetCameraPoint(), eng::Vec3(12.5f, 7.f, -10.f));
  EXPECT_EQ(TempData::GetTempClearTime(), 0.f);
  EXPECT_EQ(TempData::GetCharacterID(), 5);
  EXPECT_EQ(TempData::GetSlotIndex(2), 1);
  EXPECT_EQ(StageResultSL::GetStageClearTime(4), 60);

  TempData::CheckPoint(2, {40.f, 3.f});
  EXPECT_EQ(TempData::GetCheckPointID(), 2);
  EXPECT_EQ(TempData::GetRespawnPoint(), eng::Vec2(40.f, 3.f));
  EXPECT_EQ(TempData::GetCameraPoint(), eng::Vec3(50.f, 3.f, -10.f));

  TempData::OnGetGold(30);
  // 100 from the start of the test plus 30: gold adds up and InitLevel leaves it alone.
  EXPECT_EQ(TempData::GetRogueGold(), 130);
}

TEST_F(Stores, FirstSettingsReadWritesTheDefaultsOnce) {
  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 5);
  // The flag set by the first read. It is what keeps later reads from writing the defaults again.
  EXPECT_EQ(Prefs::GetInt("OptionsSLnew"), 1);
  for (const Setting& s : kSettings) {
    ASSERT_TRUE(Prefs::HasKey(std::string("OptionsSL") + s.name)) << s.name;
    EXPECT_EQ(Prefs::GetInt(std::string("OptionsSL") + s.name), s.def) << s.name;
  }
  EXPECT_FALSE(Prefs::HasKey("OptionsSLControlSlider0"));  // the touch layout owns those

  OptionsSL::SaveOptions(9, 1, false, true, false, true);
  OptionsSL::SaveOptionsEnemyDiff(2);
  // Read again after the saves: 9 and not 5, so the defaults were not put back.
  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 9);
  EXPECT_EQ(OptionsSL::GetOptions("FloatImg"), 0);
  EXPECT_EQ(OptionsSL::LoadOptionsEnemyDiff(), 2);

  // Turns developer mode on, so that this option too has left its default before SaveNewOptions
  // resets them all.
  OptionsSL::SaveOptions1(true);
  OptionsSL::SaveNewOptions();
  for (const Setting& s : kSettings) EXPECT_EQ(OptionsSL::GetOptions(s.name), s.def) << s.name;
}

TEST_F(Stores, DifficultyNumbers) {
  struct Row {
    int diff;
    float enemyMult;
    int mpRegen;
    bool maxHp1;
  };
  // Each number is saved as both difficulties. 1 doubles the enemy multiplier and sets the
  // one-hit-point rule, 2 halves the multiplier and gives 100 regeneration, and 0 changes nothing.
  // The values 3 and -1 lie outside the range and must behave like 0.
  const Row rows[] = {
      {0, 1.f, 0, false}, {1, 2.f, 0, true}, {2, 0.5f, 100, false}, {3, 1.f, 0, false}, {-1, 1.f, 0, false}};
  EXPECT_EQ(OptionsSL::GetEnemyMult(), 1.f);  // nothing stored yet
  for (const Row& r : rows) {
    SCOPED_TRACE(r.diff);
    OptionsSL::SaveOptionsEnemyDiff(r.diff);
    OptionsSL::SaveOptionsPlayerDiff(r.diff);
    EXPECT_EQ(OptionsSL::GetEnemyMult(), r.enemyMult);
    EXPECT_EQ(OptionsSL::GetPlayerMpRegen100(), r.mpRegen);
    EXPECT_EQ(OptionsSL::GetPlayerMaxHp1(), r.maxHp1);
  }
}

// The options screen's reset deletes everything; what the screen saves afterwards must stick.
TEST_F(Stores, SaveResetDeletesEverythingAndLaterChoicesSurvive) {
  OptionsSL::GetOptions("BgmVolume");
  TempData::InitLevel(0, 7);
  TempData::OnGetGold(50);
  // The first read again comes before the write, so that the 80 is really in the store when
  // everything is deleted.
  StageResultSL::GetStageClearTime(0);
  StageResultSL::StageCleard(3, 80);
  CollectionSL::SetIsUnlocked(CollectType::Character, 2);

  OptionsSL::ClearAllPrefs();
  // Keys from every store, with both "new" flags among them: after the reset the next read treats
  // options and stage times as new.
  for (const char* key : {"OptionsSLnew", "OptionsSLBgmVolume", "stageID", "rogueGold", "StageResultSLnew",
                          "StageResultSLStageClearTime3", "collection_character_2"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  {
    // A second store opened on the same file sees only what has been written to disk, not what the
    // running one holds in memory.
    eng::PrefsStore onDisk;  // the reset is on disk at once
    onDisk.Open(rt->prefs().path());
    EXPECT_FALSE(onDisk.HasKey("rogueGold"));
  }

  // Still on the options screen: a difficulty pick, then Done.
  OptionsSL::SaveOptionsPlayerDiff(1);
  // The flag is gone and nothing has been read since, so the next read could still write defaults
  // over these choices. The checks below show that they survive, together with the difficulty
  // picked just before.
  OptionsSL::SaveOptions(2, 9, false, true, false, true);
  OptionsSL::SaveOptions1(true);
  // A clear time is always written after the timer's read of the old one.
  StageResultSL::StageCleard(3, StageResultSL::GetBeatTime(3, 50.5f));

  EXPECT_EQ(OptionsSL::GetOptions("BgmVolume"), 2);
  EXPECT_EQ(OptionsSL::GetOptions("SfxVolume"), 9);
  EXPECT_EQ(OptionsSL::GetOptions("FloatImg"), 0);
  EXPECT_EQ(OptionsSL::GetOptions("TargetFrameRateOn"), 1);
  EXPECT_EQ(OptionsSL::GetOptions("DeveloperMode"), 1);
  EXPECT_EQ(OptionsSL::LoadOptionsPlayerDiff(), 1);
  EXPECT_TRUE(Prefs::HasKey("OptionsSLEnemyDiff"));  // what was not chosen gets its default
  EXPECT_EQ(Prefs::GetInt("OptionsSLnew"), 1);
  // Stage 3 had no time left after the reset, so 50.5 s is accepted as the best and cut to 50.
  EXPECT_EQ(StageResultSL::GetStageClearTime(3), 50);
  // The other slots were filled with -1 by the read inside GetBeatTime.
  EXPECT_EQ(StageResultSL::GetStageClearTime(4), -1);
}

// The first read writes -1 into every slot, also over a slot that already holds a time.
TEST_F(Stores, FirstClearTimeReadResetsEverySlot) {
  // Writes the slots directly and leaves the flag out, so the store counts as new although it
  // holds times. 69 is the last slot, which shows that the reset reaches the end.
  Prefs::SetInt("StageResultSLStageClearTime3", 50);
  Prefs::SetInt("StageResultSLStageClearTime69", 12);
  EXPECT_EQ(StageResultSL::GetStageClearTime(3), -1);
  EXPECT_EQ(Prefs::GetInt("StageResultSLStageClearTime69"), -1);
  StageResultSL::StageCleard(3, 40);
  EXPECT_EQ(StageResultSL::GetStageClearTime(3), 40);  // later reads leave the slots alone
}

// A save whose first-read flag cannot be read as an int (hand-edited, or written by another
// build) keeps its clear times: only a store that never had the flag is new.
TEST_F(Stores, AnUnreadableFlagNeverWipesClearTimes) {
  // A number with a decimal point and a quoted string: both are present in the file, and neither
  // is an int.
  for (const char* flag : {"1.0", "\"1\""}) {
    SCOPED_TRACE(flag);
    // The running runtime goes before the file is replaced, so the one made below is the one that
    // loads the new text.
    rt.reset();
    WriteFile(prefsDir / "prefs.json", std::string(R"({"format": 1, "values": {"StageResultSLnew": )") +
                                           flag +
                                           R"(, "StageResultSLStageClearTime3": 50, )"
                                           R"("StageResultSLStageClearTime12": 95}})");
    eng::RuntimeConfig cfg;
    cfg.prefsPath = prefsDir / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
    // Set up before the first read, because that read is where the flag is looked at and the
    // warning is given.
    eng::LogCapture log;
    EXPECT_EQ(StageResultSL::GetStageClearTime(3), 50);
    EXPECT_EQ(StageResultSL::GetStageClearTime(12), 95);
    // A slot missing from the file reads as 0. Had the first-read step run, it would hold -1, so
    // this shows that nothing was filled in.
    EXPECT_EQ(StageResultSL::GetStageClearTime(4), 0);  // no slot was written
    bool named = false;
    for (const eng::LogLine& l : log.lines())
      named |= l.level == eng::LogLevel::Warning && l.text.find("'StageResultSLnew'") != std::string::npos;
    // The warning must name the key, so that whoever reads the log can find the entry in the save.
    EXPECT_TRUE(named);
  }
}

TEST_F(Stores, ClearTimes) {
  EXPECT_EQ(StageResultSL::GetStageClearTime(5), -1);
  EXPECT_EQ(Prefs::GetInt("StageResultSLnew"), 1);
  // The fallback is 7, so a slot that was never written reads 7 and fails, instead of being taken
  // for a stored value.
  for (int i = 0; i < StageResultSL::stageCount; ++i)
    EXPECT_EQ(Prefs::GetInt("StageResultSLStageClearTime" + std::to_string(i), 7), -1) << i;
  EXPECT_EQ(StageResultSL::GetStageClearTime(70), 0);  // no slot: reads as cleared in 0 s
  // The same -1 that an uncleared slot holds, so callers can compare against it.
  EXPECT_EQ(StageResultSL::GetUnclear(), -1);

  // The slower 120 replaces 95, because StageCleard does not compare. Keeping the best is up to
  // GetBeatTime, which callers ask first.
  StageResultSL::StageCleard(3, 95);
  StageResultSL::StageCleard(3, 120);
  EXPECT_EQ(StageResultSL::GetStageClearTime(3), 120);  // the store keeps what it is given

  // The best time is kept, in whole seconds cut toward zero.
  struct Row {
    int old;
    float clearTime;
    int recorded;
  };
  // 79.9 is cut to 79 and beats 80, while 80.7 is cut to 80 and changes nothing. An old time of -1
  // means none yet, so any time is taken. 0 counts as a real time: 0.5 s is recorded as 0 and
  // beats 95.
  const Row rows[] = {{80, 80.7f, 80},   {80, 79.9f, 79}, {80, 80.f, 80},
                      {-1, 123.9f, 123}, {-1, 0.f, 0},    {95, 0.5f, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clearTime);
    // Puts the old time in place as it is, even -1, so that the rows do not depend on each other.
    StageResultSL::StageCleard(10, r.old);
    int beat = StageResultSL::GetBeatTime(10, r.clearTime);
    EXPECT_EQ(beat, r.recorded);
    // Stores the result as well, to show that the time chosen is also the one read back later.
    StageResultSL::StageCleard(10, beat);
    EXPECT_EQ(StageResultSL::GetStageClearTime(10), r.recorded);
  }
}

}  // namespace
