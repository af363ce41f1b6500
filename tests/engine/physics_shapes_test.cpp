#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/shape_list.h"

namespace {

using eng::physics_detail::ClearOverlap;
using eng::physics_detail::ShapesOverlap;
using eng::physics_detail::TightBounds;

b2CircleShape Circle(float r) {
  b2CircleShape c;
  c.m_radius = r;
  return c;
}

// The direct distance may only answer where the iterative test agrees; near the threshold it
// must hand over. Circles walk towards a box (across its side and its corner) and towards each
// other in steps far finer than the hand-over band, so both sides of it are crossed.
TEST(PhysicsShapes, ClearOverlapAgreesWithTheIterativeTest) {
  b2PolygonShape box;
  box.SetAsBox(0.75f, 0.4f);
  const b2Transform boxAt(b2Vec2(12.5f, -3.f), b2Rot(0.f));
  b2PolygonShape turned = box;
  const b2Transform turnedAt(b2Vec2(12.5f, -3.f), b2Rot(0.3f));
  const b2CircleShape other = Circle(0.6f);
  const b2Transform otherAt(b2Vec2(-4.f, 2.f), b2Rot(0.f));

  int decided = 0, handed = 0;
  for (float r : {0.05f, 0.3f, 1.5f}) {
    const b2CircleShape c = Circle(r);
    struct Path {
      const b2Shape* shape;
      const b2Transform* at;
      b2Vec2 from, dir;
    } paths[] = {
        {&box, &boxAt, b2Vec2(12.5f, -3.f), b2Vec2(1.f, 0.f)},        // out through the right side
        {&box, &boxAt, b2Vec2(12.5f, -3.f), b2Vec2(0.f, -1.f)},       // out through the bottom
        {&box, &boxAt, b2Vec2(13.25f, -2.6f), b2Vec2(0.6f, 0.8f)},    // away from a corner
        {&turned, &turnedAt, b2Vec2(12.5f, -3.f), b2Vec2(1.f, 0.f)},  // turned: never answered directly
        {&other, &otherAt, b2Vec2(-4.f, 2.f), b2Vec2(0.8f, -0.6f)},   // circle against circle
    };
    for (const Path& path : paths) {
      for (int i = 0; i <= 4000; ++i) {
        const float t = 0.0005f * static_cast<float>(i);
        const b2Transform at(path.from + t * path.dir, b2Rot(0.f));
        const int clear = ClearOverlap(TightBounds(*path.shape, *path.at), *path.shape, *path.at,
                                       TightBounds(c, at), c, at);
        const bool exact = ShapesOverlap(*path.shape, 0, *path.at, c, 0, at);
        if (clear < 0) {
          ++handed;
          continue;
        }
        ++decided;
        EXPECT_EQ(clear == 1, exact) << "radius " << r << " step " << i;
        // Either order of the two shapes gives the same answer.
        EXPECT_EQ(ClearOverlap(TightBounds(c, at), c, at, TightBounds(*path.shape, *path.at), *path.shape,
                               *path.at),
                  clear);
      }
    }
  }
  EXPECT_GT(decided, 40000);
  EXPECT_GT(handed, 4000);  // the turned box, and the band around each threshold
}

TEST(PhysicsShapes, ClearOverlapHandsOverAtTheThresholdAndForBrokenInput) {
  b2PolygonShape box;
  box.SetAsBox(1.f, 1.f);
  const b2Transform boxAt(b2Vec2(0.f, 0.f), b2Rot(0.f));
  const b2CircleShape c = Circle(0.5f);
  auto clear = [&](b2Vec2 p) {
    const b2Transform at(p, b2Rot(0.f));
    return ClearOverlap(TightBounds(box, boxAt), box, boxAt, TightBounds(c, at), c, at);
  };
  EXPECT_EQ(clear(b2Vec2(1.5f, 0.f)), -1);  // just touching
  EXPECT_EQ(clear(b2Vec2(1.49f, 0.f)), 1);
  EXPECT_EQ(clear(b2Vec2(1.51f, 0.f)), 0);
  EXPECT_EQ(clear(b2Vec2(0.f, 0.f)), 1);  // inside
  EXPECT_EQ(clear(b2Vec2(NAN, 0.f)), -1);
  EXPECT_EQ(clear(b2Vec2(INFINITY, 0.f)), -1);
}

}  // namespace
