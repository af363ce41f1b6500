/*
 * Compares a render target's pixels with a stored PNG, tolerating small differences. When the
 * environment asks for an update, it saves a screenshot and skips before anything is read.
 * Otherwise the PNG is decoded and its size checked, then both pixel lists are walked by one
 * index, so ReadPixels must deliver rows top to bottom too.
 */
#include "tests/support/golden.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace test {
namespace {

namespace fs = std::filesystem;
using eng::Color32;

// Rows top to bottom; empty when the file cannot be read.
std::vector<Color32> LoadPng(const fs::path& path, int& w, int& h) {
  std::vector<Color32> out;
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  if (!raw) return out;
  // Fixes the byte order in memory to R, G, B, A whatever the file's format; the 4 * x indexing
  // below relies on it.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  w = s->w, h = s->h;
  for (int y = 0; y < h; ++y) {
    // Rows may be padded, so the step is pitch, not 4 * w.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) out.emplace_back(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
  }
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

void ExpectFrameLooksLike(eng::RenderSystem& rs, const GoldenFrame& g) {
  const fs::path golden = fs::path(SB_ASSETS_DIR).parent_path() / "tests/data/golden" / g.file;
  if (const char* up = std::getenv("SB_UPDATE_GOLDEN"); up && std::string(up) == "1") {
    fs::create_directories(golden.parent_path());
    ASSERT_TRUE(eng::Render::Screenshot(golden));
    // Leaves only this function, as a failed ASSERT does; the calling test's body runs on.
    GTEST_SKIP() << "wrote " << golden;
  }
  int w = 0, h = 0;
  const std::vector<Color32> want = LoadPng(golden, w, h);
  ASSERT_FALSE(want.empty()) << "cannot read " << golden << " (SB_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(w, g.width);
  ASSERT_EQ(h, g.height);
  std::vector<Color32> got;
  ASSERT_TRUE(rs.target()->ReadPixels(got));
  ASSERT_EQ(got.size(), want.size());
  size_t off = 0;
  int worst = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const Color32 &a = got[i], &b = want[i];
    int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    if (g.withAlpha) d = std::max(d, std::abs(a.a - b.a));
    worst = std::max(worst, d);
    off += d > 8;
  }
  // Integer division: 1200 pixels at oneIn 500 allow 2 off, and fewer than 500 pixels allow none.
  if (off > got.size() / g.oneIn) {
    const fs::path actual =
        fs::temp_directory_path() / ("sb_actual_" + std::to_string(::getpid()) + "_" + g.file);
    eng::Render::Screenshot(actual);
    ADD_FAILURE() << off << " of " << got.size() << " pixels of " << g.file
                  << " differ by more than 8 (worst " << worst << "); this frame: " << actual;
  }
}

}  // namespace test
