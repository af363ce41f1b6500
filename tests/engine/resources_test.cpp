// Bad content on disk: refused paths, a missing assets folder, images that are not PNG, broken fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/png_image.h"
#include "engine/render/sprite.h"
#include "engine/render/text_raster.h"
#include "tests/support/headless.h"

namespace {
namespace fs = std::filesystem;

// A 2 x 1 RGBA image: an opaque red pixel, then a half-transparent blue one.
const std::vector<uint8_t> kTinyPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                       0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                       0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
                                       0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                                       0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                                       0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read back straight after the call. Parent folders are made first because opening an ofstream
// does not create them.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}
// The length comes from the iterators, so zero bytes inside the image stay in the string instead
// of ending it.
std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

class Resources : public test::Headless {
 protected:
  // The old runtime is destroyed before the new one is built; with a plain assignment the new one
  // would be constructed while the old was still alive.
  void UseAssets(const fs::path& root) {
    rt.reset();
    eng::RuntimeConfig cfg;
    cfg.assetsRoot = root;
    rt = std::make_unique<eng::Runtime>(cfg);
  }
  // Counts lines of whatever level, not occurrences: the comparison adds 0 or 1, so a line holding
  // the text twice still counts once.
  static int LinesWith(const eng::LogCapture& cap, const std::string& part) {
    int n = 0;
    for (const auto& l : cap.lines()) n += l.text.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(Resources, PathsWithANulOrLinksLeadingOutsideAreRefused) {
  const test::TempFolder rootFolder = test::TempDir("assets");
  fs::path root = rootFolder.path();
  const test::TempFolder outsideFolder = test::TempDir("outside");
  fs::path outside = outsideFolder.path();
  Write(root / "Data/Real.json", "{}");
  Write(outside / "secret.json", "{\"secret\": 1}");
  fs::create_symlink(outside / "secret.json", root / "Data/Out.json");
  // create_directory_symlink does not make parent folders, so Linked must exist first; Data is
  // there already from the first Write.
  fs::create_directories(root / "Linked");
  fs::create_directory_symlink(outside, root / "Linked/Dir");
  fs::create_symlink(root / "Data/Real.json", root / "Data/In.json");
  UseAssets(root);
  struct Case {
    const char* name;
    // A std::string built with an explicit length can carry the NUL byte. From a plain literal the
    // path would end at the NUL and become "Data/Real", which loads.
    std::string path;
    bool found;
  } cases[] = {
      {"plain file", "Data/Real", true},
      {"link to a file inside", "Data/In", true},
      {"NUL byte", std::string("Data/Real\0.x", 12), false},
      {"link to a file outside", "Data/Out", false},
      {"linked folder outside", "Linked/Dir/secret", false},
      {"parent folder", "../outside/secret", false},
  };
  for (const Case& c : cases) {
    // A new capture per case limits the count to that one path: no warning for a file found,
    // exactly one for a refusal.
    eng::LogCapture cap;
    EXPECT_EQ(eng::Resources::LoadText(c.path).has_value(), c.found) << c.name;
    EXPECT_EQ(cap.Count(eng::LogLevel::Warning), c.found ? 0 : 1) << c.name;
  }
}

// Every distinct bad path is reported once, up to a bound: past it one line says the rest go
// unlisted, so content naming a million paths cannot grow the process. Paths in the lines are
// printable whole, NUL and all; an overlong one is refused and shown cut.
TEST_F(Resources, BadPathWarningsAreBoundedAndPrintable) {
  const test::TempFolder rootFolder = test::TempDir("assets");
  UseAssets(rootFolder.path());
  const size_t bound = eng::Resources::kMaxPathWarnings;
  eng::LogCapture cap;
  // The length 9 covers "Data/A", the NUL, "B" and the byte 1; without it the string would end
  // after "Data/A".
  EXPECT_FALSE(eng::Resources::LoadText(std::string("Data/A\0B\x01", 9)));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Resource path not allowed: 'Data/A\\0B\\x01'"));
  // The five characters of "Data/" come on top of kMaxPathLength, so this path is five over the
  // limit.
  const std::string longPath = "Data/" + std::string(eng::Resources::kMaxPathLength, 'x');
  EXPECT_FALSE(eng::Resources::LoadText(longPath));
  EXPECT_EQ(LinesWith(cap, "Resource path not allowed: 'Data/xxx"), 1);
  EXPECT_LT(cap.lines().back().text.size(), 260u);
  // The two refused paths above took the first two reports, so numbering starts at 2. With a bound
  // of 100, Missing2 to Missing99 would fill the other 98, and Missing100 would be the first left
  // out.
  for (size_t i = 2; i < bound + 50; ++i) eng::Resources::LoadText("Data/Missing" + std::to_string(i));
  EXPECT_FALSE(eng::Resources::LoadText("Data/Missing2"));  // already reported
  // One line for each of the first paths up to the bound, plus the single closing line; the 50
  // paths beyond it and the repeat add nothing.
  EXPECT_EQ(cap.Count(eng::LogLevel::Warning), static_cast<int>(bound) + 1);
  EXPECT_EQ(LinesWith(cap, "Resource not found: 'Data/Missing" + std::to_string(bound - 1) + "'"), 1);
  EXPECT_EQ(LinesWith(cap, "Resource not found: 'Data/Missing" + std::to_string(bound) + "'"), 0);
  EXPECT_EQ(LinesWith(cap, "the rest are not listed"), 1);
}

TEST_F(Resources, MissingAssetsFolderIsReportedOnceBeforeAnyFile) {
  const test::TempFolder rootFolder = test::TempDir("gone");
  // Only the parent folder exists; this subfolder is not created, which is the condition under
  // test.
  fs::path root = rootFolder / "assets";
  UseAssets(root);
  eng::LogCapture cap;
  EXPECT_FALSE(eng::Resources::LoadText("Data/AllStageInfo"));
  EXPECT_FALSE(eng::Resources::LoadText("Data/AllCharStats"));
  eng::LoadSprite("Fighters/Slime");
  // Fatal on purpose: front() on an empty list below would be undefined behaviour.
  ASSERT_FALSE(cap.lines().empty());
  EXPECT_NE(cap.lines().front().text.find("assets folder '" + root.string() + "' is missing"),
            std::string::npos)
      << cap.lines().front().text;
  EXPECT_EQ(LinesWith(cap, "is missing"), 1);
  EXPECT_EQ(LinesWith(cap, "Data/AllCharStats"), 1);  // the files are still named
}

// Sprite files are decoded as PNG only, and only up to a sane size; anything else is refused
// with an error and drawn as a placeholder.
TEST_F(Resources, SpritesLoadAsPngOnlyWithinTheSizeLimit) {
  // Width and height are big-endian at bytes 16 and 20, so 0x000186a0 gives 100000. The header
  // checksum is left stale, yet the expected error names the size, so the size has to be judged
  // before the checksum gets to matter.
  std::string huge = Bytes(kTinyPng);
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;  // width 100000
  std::string tall = Bytes(kTinyPng);
  tall[22] = 0x10, tall[23] = 0x01;  // height 4097
  // Another format's header under a .png name, claiming a vast picture.
  std::string gif = std::string("GIF89a\xff\xff\xff\xff", 10) + std::string(85, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    // The file cut at 40 bytes still has its whole signature and header, so it gets past the "not
    // a PNG file" answer that the empty one receives.
    const char* error;  // nullptr: loads
  } cases[] = {
      {"PNG", Bytes(kTinyPng), nullptr},
      {"other format", gif, "not a PNG file"},
      {"too wide", huge, "100000 x 1 pixels"},
      {"too tall", tall, "2 x 4097 pixels"},
      {"cut short", Bytes(kTinyPng).substr(0, 40), "undecodable PNG"},
      {"empty", "", "not a PNG file"},
  };
  const test::TempFolder rootFolder = test::TempDir("sprites");
  fs::path root = rootFolder.path();
  int i = 0;
  for (const Case& c : cases) Write(root / "Sprites" / ("S" + std::to_string(i++) + ".png"), c.bytes);
  UseAssets(root);
  // Restarts the numbering so that S0, S1 and so on match the order in which the files were
  // written.
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture cap;
    eng::SpritePtr s = eng::LoadSprite("S" + std::to_string(i++));
    // A refused file still yields a sprite, not null; the placeholder flag is what tells the two
    // apart.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isPlaceholder(), c.error != nullptr);
    if (c.error) {
      ASSERT_EQ(cap.Count(eng::LogLevel::Error), 1);
      EXPECT_NE(cap.lines().front().text.find(c.error), std::string::npos) << cap.lines().front().text;
    } else {
      EXPECT_TRUE(cap.lines().empty());
      EXPECT_EQ(s->texture()->width(), 2);
      EXPECT_EQ(s->texture()->GetPixel32(0, 0), eng::Color32(255, 0, 0, 255));
      // Blue stays at 255 beside an alpha of 128, so colours are not premultiplied on loading.
      EXPECT_EQ(s->texture()->GetPixel32(1, 0), eng::Color32(0, 0, 255, 128));
    }
  }
}

// A nine-slice border must fit inside its picture: both sides may take the whole width, no more.
TEST_F(Resources, SpriteBorderOutsideThePictureIsRefusedAndLeftAtZero) {
  struct Case {
    const char* name;
    const char* border;
    // The picture is 2 x 1. Left and right of 1 + 1 just fit the width of 2, 1 + 2 = 3 do not, and
    // 1 + 1 vertically exceed the height of 1.
    eng::Vec4 want;  // zero: refused
  } cases[] = {
      {"both sides take the whole width", "[1, 0, 1, 0]", {1, 0, 1, 0}},
      {"one pixel too wide", "[1, 0, 2, 0]", {0, 0, 0, 0}},
      {"taller than the picture", "[0, 1, 0, 1]", {0, 0, 0, 0}},
      {"negative", "[-1, 0, 0, 0]", {0, 0, 0, 0}},
      {"not a list", "\"wide\"", {0, 0, 0, 0}},
  };
  const test::TempFolder rootFolder = test::TempDir("borders");
  fs::path root = rootFolder.path();
  int i = 0;
  for (const Case& c : cases) {
    const fs::path base = root / "Sprites" / ("B" + std::to_string(i++));
    Write(base.string() + ".png", Bytes(kTinyPng));
    // The border text goes into the JSON as it stands, which is why the "not a list" row brings
    // its own quotes.
    Write(base.string() + ".json", std::string("{\"border\": ") + c.border + "}");
  }
  UseAssets(root);
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture cap;
    eng::SpritePtr s = eng::LoadSprite("B" + std::to_string(i++));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->border(), c.want);
    // Zero doubles as the mark for "refused", so a row with a valid all-zero border would wrongly
    // expect a warning here.
    EXPECT_EQ(LinesWith(cap, "border"), c.want == eng::Vec4(0) ? 1 : 0);
  }
}

TEST_F(Resources, BrokenFontFallsBackToTheSystemFontAndSaysSoOnce) {
  // The fallback needs a system font to fall back to; without one the texture checks below would
  // have nothing to show.
  if (!eng::TextFontAvailable()) GTEST_SKIP() << "no system font";
  const test::TempFolder rootFolder = test::TempDir("fonts");
  fs::path root = rootFolder.path();
  Write(root / "Fonts/Broken.ttf", "not a font at all");
  UseAssets(root);
  eng::LogCapture cap;
  eng::TextStyle st;
  st.fontSize = 16.f;
  eng::TextImage first = eng::RasterizeText("Hello 你好", st, 1.f);
  // A second text with the same broken font has to render too, without adding to the lines counted
  // below.
  eng::TextImage second = eng::RasterizeText("again", st, 1.f);
  EXPECT_NE(first.texture, nullptr);
  EXPECT_NE(second.texture, nullptr);
  EXPECT_EQ(LinesWith(cap, "Broken.ttf"), 1);
  EXPECT_EQ(LinesWith(cap, "instead"), 1);
}

}  // namespace
