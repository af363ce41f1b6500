// A warm frame of a brawl allocates nothing, headless and drawing on either back end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backend/sdl_renderer_target.h"
#include "engine/render/render_system.h"
#include "tests/support/alloc_count.h"
#include "tests/support/arena.h"
#include "tests/support/headless.h"

namespace {

enum class Drawing { None, Software, SdlRenderer };

struct FrameCase {
  const char* name;
  Drawing drawing;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.name;
}

class FrameAllocations : public test::Headless, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void TearDown() override {
    rt.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
};

TEST_P(FrameAllocations, NoneOnceWarm) {
  auto& rs = rt->GetService<eng::RenderSystem>();
  switch (GetParam().drawing) {
    case Drawing::None:
      break;
    case Drawing::Software:
      rs.UseSoftwareRenderer(320, 180);
      break;
    case Drawing::SdlRenderer:
      surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_TRUE(surface);
      sdlRenderer = SDL_CreateSoftwareRenderer(surface);
      ASSERT_TRUE(sdlRenderer);
      rs.UseTarget(std::make_unique<eng::SdlRendererTarget>(sdlRenderer));
      break;
  }
  test::arena::Brawl brawl = test::arena::Build();
  // Pools, caches and buffers reach their size within one walk cycle.
  rt->StepFrames(static_cast<int>(test::arena::kCycleSeconds * 60.f) + 30);

  const eng::Vec3 start = brawl.fighters[0]->transform().position();
  bool scanned = false;
  for (int f = 0; f < 60; ++f) {
    long count;
    {
      test::AllocCounter counter;
      rt->StepFrames(1);
      count = counter.count();
    }
    EXPECT_EQ(count, 0) << "frame " << f << " after warming up";
    for (Damager* d : brawl.hitboxes) scanned = scanned || !d->colliders.empty();
  }
  // The frames measured did real work: bodies awake and walking, hitboxes finding fighters.
  for (test::arena::Walker* w : brawl.fighters) EXPECT_TRUE(w->body->IsAwake());
  EXPECT_GT(std::fabs(brawl.fighters[0]->transform().position().x - start.x), 1.f);
  EXPECT_TRUE(scanned);
  if (GetParam().drawing != Drawing::None) {
    EXPECT_GT(rs.lastTriangleCount(), 150u);  // the floor in view is 156 of them
  }
}

INSTANTIATE_TEST_SUITE_P(Brawl, FrameAllocations,
                         ::testing::Values(FrameCase{"Headless", Drawing::None},
                                           FrameCase{"SoftwareRenderer", Drawing::Software},
                                           FrameCase{"SdlRenderer", Drawing::SdlRenderer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
