#pragma once
// Pictures compared with the committed ones in tests/data/golden. SB_UPDATE_GOLDEN=1 writes the
// frame there instead of comparing (look at it before committing).
#include <cstddef>
#include <string>

#include "engine/render/render_system.h"

namespace test {

struct GoldenFrame {
  std::string file;           // under tests/data/golden
  int width = 0, height = 0;  // of the render target
  size_t oneIn = 500;         // at most one pixel in this many may differ by more than 8
  bool withAlpha = false;     // compare the alpha channel too
};

// Checks the render target's last frame against the golden picture; on a failure the frame is
// written to the temporary folder and named in the message. Skips the test when writing.
void ExpectFrameLooksLike(eng::RenderSystem& rs, const GoldenFrame& g);

}  // namespace test
