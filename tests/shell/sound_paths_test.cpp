// Every music and sound path the game's code and data name must exist once set-up has run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;

// Reads each .cpp, .h and .json file as plain text, so a path counts even inside a comment, while
// one joined together at run time is seen only if a single literal holds all of it. The set folds
// repeats, so each clip is loaded once.
std::set<std::string> NamedSoundPaths(const fs::path& source) {
  // Static, so the pattern is compiled once. The re delimiter is needed because the pattern itself
  // contains a bracket followed by a quote, which would end a plain raw string.
  static const std::regex kLiteral(R"re("((?:Audio|Bgm)/[^"\\]+)")re");
  std::set<std::string> paths;
  auto scan = [&](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), kLiteral), end; it != end; ++it)
      if ((*it)[1].str().find("...") == std::string::npos) paths.insert((*it)[1].str());  // not examples
  };
  for (const char* dir : {"app", "core", "shell", "characters", "bosses", "rogue", "vehicle", "assets"}) {
    // Iterating a directory that does not exist would throw, so an absent one is skipped.
    if (!fs::exists(source / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(source / dir)) {
      const auto ext = e.path().extension();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".json")) scan(e.path());
    }
  }
  return paths;
}

class SoundPaths : public test::Headless {};

TEST_F(SoundPaths, EveryNamedClipLoads) {
  const fs::path source = fs::path(SB_ASSETS_DIR).parent_path();
  const auto paths = NamedSoundPaths(source);
  ASSERT_GT(paths.size(), 30u) << "the scan found too little: is " << source << " the source tree?";
  for (const std::string& p : paths) {
    eng::AudioClip clip = eng::AudioClip::Load(p);
    EXPECT_TRUE(clip) << p << " is named but missing (run scripts/setup)";
    if (clip) {
      EXPECT_GT(clip.length(), 0.02f) << p;
    }
  }
}

}  // namespace
