#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/headless.h"

namespace {
namespace fs = std::filesystem;
using Crash = eng::PrefsStore::CrashPoint;

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    dir = test::TempDir("store");
    path = dir / "prefs.json";
  }
  test::TempFolder dir;
  fs::path path;
};

TEST_F(PrefsFile, ValuesSurviveAReopen) {
  {
    eng::PrefsStore s;
    s.Open(path);
    s.SetInt("stage", 7);
    s.SetFloat("volume", 0.1f);
    s.SetFloat("whole", 2.f);
    s.SetString("名字", "荒野に吹く風");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
  }
  eng::PrefsStore s;
  s.Open(path);
  EXPECT_EQ(s.GetInt("stage"), 7);
  EXPECT_EQ(s.GetFloat("volume"), 0.1f);
  EXPECT_EQ(s.GetFloat("whole"), 2.f);  // stays a float
  EXPECT_EQ(s.GetInt("whole", -1), -1);
  EXPECT_EQ(s.GetString("名字"), "荒野に吹く風");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("missing", 3), 3);
  s.DeleteAll();
  s.Save();
  eng::PrefsStore again;
  again.Open(path);
  EXPECT_FALSE(again.HasKey("stage"));
}

// A crash at any point of the second save leaves the first save readable.
TEST_F(PrefsFile, CrashDuringAWriteLosesNothingSaved) {
  for (Crash point : {Crash::MidTempWrite, Crash::AfterTempSync, Crash::AfterBackup}) {
    fs::remove_all(path.parent_path());
    {
      eng::PrefsStore s;
      s.Open(path);
      s.SetInt("level", 1);
      ASSERT_TRUE(s.Save());
      s.SetInt("level", 2);
      s.SimulateCrashAt(point);
      EXPECT_FALSE(s.Save());
    }
    eng::PrefsStore s;
    s.Open(path);
    EXPECT_EQ(s.GetInt("level"), 1) << static_cast<int>(point);
  }
}

TEST_F(PrefsFile, TruncatedFileIsMovedAsideAndBackupUsed) {
  {
    eng::PrefsStore s;
    s.Open(path);
    s.SetInt("gold", 10);
    s.Save();
    s.SetInt("gold", 20);
    s.Save();  // the file with 10 is now the backup
  }
  fs::resize_file(path, fs::file_size(path) / 2);
  eng::LogCapture cap;
  eng::PrefsStore s;
  s.Open(path);
  EXPECT_EQ(s.GetInt("gold"), 10);
  EXPECT_TRUE(fs::exists(path.string() + ".corrupt"));
  EXPECT_EQ(cap.Count(eng::LogLevel::Error), 1);
}

TEST_F(PrefsFile, GarbageWithoutBackupStartsEmpty) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "not json";
  eng::PrefsStore s;
  s.Open(path);
  EXPECT_FALSE(s.HasKey("anything"));
  s.SetInt("k", 1);
  EXPECT_TRUE(s.Save());
}

class PrefsRuntime : public test::Headless {};

TEST_F(PrefsRuntime, FlushesAreCoalescedAndHappenAtTheEndOfFrames) {
  fs::path file = rt->config().prefsPath;
  eng::Prefs::SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file));
  rt->StepFrames(1);
  EXPECT_TRUE(fs::exists(file));
  eng::Prefs::SetInt("a", 2);
  rt->StepFrames(1);  // within half a second of the last write
  EXPECT_TRUE(rt->prefs().dirty());
  rt->StepSeconds(0.5f);
  EXPECT_FALSE(rt->prefs().dirty());
}

}  // namespace
