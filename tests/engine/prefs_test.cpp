#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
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

// Values the store cannot hold as written are dropped with one warning naming the file and key;
// the rest of the file loads.
TEST_F(PrefsFile, ValuesOfTheWrongKindOrRangeAreDroppedWhenRead) {
  struct Case {
    const char* name;
    const char* json;  // the value as written in the file
    bool kept;
  } cases[] = {
      {"int", "7", true},
      {"negative int", "-2147483648", true},
      {"float", "0.25", true},
      {"string", "\"x\"", true},
      {"int past the int range", "4294967297", false},
      {"negative int past the int range", "-2147483649", false},
      {"float past the float range", "1e300", false},
      {"boolean", "true", false},
      {"array", "[1, 2]", false},
      {"object", "{}", false},
      {"null", "null", false},
  };
  fs::create_directories(path.parent_path());
  std::string values;
  for (const Case& c : cases) values += std::string("\"") + c.name + "\": " + c.json + ", ";
  std::ofstream(path) << "{\"format\": 1, \"values\": {" << values << "\"last\": 1}}";
  eng::LogCapture cap;
  eng::PrefsStore s;
  s.Open(path);
  for (const Case& c : cases) {
    EXPECT_EQ(s.HasKey(c.name), c.kept) << c.name;
    int named = 0;
    for (const auto& l : cap.lines())
      named += l.text.find(path.string()) != std::string::npos &&
               l.text.find(std::string("'") + c.name + "'") != std::string::npos;
    EXPECT_EQ(named, c.kept ? 0 : 1) << c.name;
  }
  EXPECT_EQ(s.GetInt("int"), 7);
  EXPECT_EQ(s.GetInt("negative int"), INT_MIN);
  EXPECT_EQ(s.GetInt("int past the int range", -1), -1);
  EXPECT_EQ(s.GetFloat("float past the float range", -1.f), -1.f);
  EXPECT_EQ(s.GetInt("last"), 1);
}

// A read of another kind than the one stored answers the default, says so once per key, and
// leaves the stored value as it was.
TEST_F(PrefsFile, ReadsOfTheWrongKindAreLoggedOnceAndKeepTheValue) {
  eng::PrefsStore s;
  s.Open(path);
  s.SetFloat("kind float", 1.f);
  s.SetString("kind string", "1");
  s.SetInt("kind int", 4);
  eng::LogCapture cap;
  EXPECT_EQ(s.GetInt("kind float", 9), 9);
  EXPECT_EQ(s.GetInt("kind float", 9), 9);
  EXPECT_EQ(s.GetInt("kind string", 9), 9);
  EXPECT_EQ(s.GetFloat("kind int", 0.5f), 0.5f);
  EXPECT_EQ(s.GetString("kind int", "d"), "d");
  ASSERT_EQ(cap.Count(eng::LogLevel::Warning), 4);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning,
                           "Preferences value 'kind float' is a float, not an int; read as the default, kept "
                           "as stored"));
  EXPECT_NE(cap.lines()[1].text.find("'kind string' is a string, not an int"), std::string::npos);
  EXPECT_NE(cap.lines()[2].text.find("'kind int' is an int, not a float"), std::string::npos);
  EXPECT_NE(cap.lines()[3].text.find("'kind int' is an int, not a string"), std::string::npos);
  EXPECT_EQ(s.GetFloat("kind float"), 1.f);
  EXPECT_EQ(s.GetString("kind string"), "1");
  EXPECT_EQ(s.GetInt("kind int"), 4);
}

// Bad UTF-8 is repaired when set, so the save at the end of the frame cannot fail.
TEST_F(PrefsFile, InvalidUtf8IsRepairedWhenSetAndTheSaveWorks) {
  eng::LogCapture cap;
  {
    eng::PrefsStore s;
    s.Open(path);
    s.SetString("name", std::string("ab\xC3(\xFF") + "\xED\xA0\x80" + "\xC0\xAF" + "荒野");
    s.SetString("fine", "風");
    s.SetInt("bad\xFFkey", 1);
    EXPECT_FALSE(s.HasKey("bad\xFFkey"));
    ASSERT_TRUE(s.Save());
  }
  eng::PrefsStore s;
  s.Open(path);
  EXPECT_EQ(s.GetString("name"),
            "ab\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "\xEF\xBF\xBD\xEF\xBF\xBD荒野");
  EXPECT_EQ(s.GetString("fine"), "風");
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), 2);
}

// The file cannot hold NaN or infinity: the set is refused and the last value stays, on disk too.
TEST_F(PrefsFile, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    fs::remove_all(path.parent_path());
    {
      eng::PrefsStore s;
      s.Open(path);
      s.SetFloat("volume", 0.5f);
      s.SetFloat("volume", bad);
      s.SetFloat("fresh", bad);
      EXPECT_EQ(s.GetFloat("volume"), 0.5f);
      EXPECT_FALSE(s.HasKey("fresh"));
      ASSERT_TRUE(s.Save());
    }
    eng::PrefsStore s;
    s.Open(path);
    EXPECT_EQ(s.GetFloat("volume"), 0.5f);
  }
}

// When the unreadable file cannot be moved aside, the log says so instead of naming a copy.
TEST_F(PrefsFile, UnreadableFileThatCannotBeMovedAsideIsNotClaimedKept) {
  fs::create_directories(path.string() + ".corrupt/full");  // a rename onto it fails
  std::ofstream(path) << "not json";
  eng::LogCapture cap;
  eng::PrefsStore s;
  s.Open(path);
  ASSERT_EQ(cap.Count(eng::LogLevel::Error), 1);
  const std::string& text = cap.lines().back().text;
  EXPECT_EQ(text.find("kept as"), std::string::npos) << text;
  EXPECT_NE(text.find("could not be moved aside"), std::string::npos) << text;
  EXPECT_FALSE(s.HasKey("anything"));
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
