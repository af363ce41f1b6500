#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/headless.h"

namespace {

class AnimRender : public test::Headless {};

// Sprite tracks of a controller reach the object's sprite renderer frame by frame.
TEST_F(AnimRender, SpriteTrackSwapsTheRenderersFrames) {
  eng::Object* o = eng::CreateObject("Jump");
  auto* sr = o->Add<eng::SpriteRenderer>();
  o->Add<eng::Animator>("Effects/Jump");
  rt->StepFrames(1);
  ASSERT_TRUE(sr->sprite());
  EXPECT_EQ(sr->sprite()->name(), "Jump_0");
  rt->StepSeconds(0.1f);
  EXPECT_EQ(sr->sprite()->name(), "Jump_1");
}

}  // namespace
