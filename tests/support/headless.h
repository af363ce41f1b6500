#pragma once
// A headless runtime for tests: fixed frame time, temporary preferences file, quiet log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace test {

inline std::filesystem::path TempDir(const std::string& tag) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info ? info->test_suite_name() : "t") + "_" + (info ? info->name() : "x");
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir =
      std::filesystem::temp_directory_path() / ("sb_" + tag + "_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Copies a folder of the real assets into a test's assets root. Copies, not links: resources
// never follow a link out of the assets folder.
inline void CopyAssets(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// Fixture base: one runtime per test at 0.1 s... or any frame time the test asks for.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override { Start(1.f / 60.f); }
  void Start(float frameTime) {
    rt.reset();
    eng::Log::SetQuiet(true);
    eng::RuntimeConfig cfg;
    cfg.frameTime = frameTime;
    cfg.prefsPath = TempDir("prefs") / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  void TearDown() override { rt.reset(); }
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace test
