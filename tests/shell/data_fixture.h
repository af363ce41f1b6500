#pragma once
// Headless runtime with the data tables, and a switch to a temporary assets root.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "shell/data/read_all_text.h"
#include "tests/support/headless.h"

namespace test {

class DataFixture : public Headless {
 protected:
  ReadAllText& Tables() {
    if (!ReadAllText::Instance()) eng::CreateObject("Tables")->Add<ReadAllText>();
    return *ReadAllText::Instance();
  }
  // A fresh runtime whose resources come from root.
  void UseAssets(const std::filesystem::path& root) {
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.assetsRoot = root;
    prefsDir = TempDir("prefs");
    cfg.prefsPath = prefsDir / "prefs.json";
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
};

}  // namespace test
