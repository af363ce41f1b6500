#pragma once
// A headless runtime for tests: fixed frame time, temporary preferences file, quiet log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/engine.h"

namespace test {

// A folder under the system's temporary folder, removed with everything in it when this goes.
class TempFolder {
 public:
  TempFolder() = default;
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  TempFolder(TempFolder&& o) noexcept : path_(std::exchange(o.path_, {})) {}
  TempFolder& operator=(TempFolder&& o) noexcept {
    if (this != &o) {
      if (path_ != o.path_) Remove();  // a test's second folder of one tag is the same folder
      path_ = std::exchange(o.path_, {});
    }
    return *this;
  }
  ~TempFolder() { Remove(); }

  const std::filesystem::path& path() const& { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const& { return path_ / p; }
  // A temporary folder would be gone before its path is used: keep it in a variable.
  const std::filesystem::path& path() const&& = delete;
  std::filesystem::path operator/(const std::filesystem::path& p) const&& = delete;

 private:
  void Remove() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path path_;
};

// A fresh, empty folder named after the running test and the tag.
inline TempFolder TempDir(const std::string& tag) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info ? info->test_suite_name() : "t") + "_" + (info ? info->name() : "x");
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir =
      std::filesystem::temp_directory_path() / ("sb_" + tag + "_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return TempFolder(dir);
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
    prefsDir = TempDir("prefs");
    cfg.prefsPath = prefsDir / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  void TearDown() override { rt.reset(); }
  TempFolder prefsDir;  // before rt: the runtime goes first and may write its preferences
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace test
