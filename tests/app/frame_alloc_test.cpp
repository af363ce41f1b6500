// A warm frame allocates nothing: a brawl, headless and drawing on either back end (also with texts
// that change every frame), and the first story stage as the autoplay plays it, alone and with
// slimes and shots piled on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "core/bullet.h"
#include "core/object_pooler.h"
#include "engine/backend/sdl_renderer_target.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_raster.h"
#include "shell/data/temp_data.h"
#include "shell/hud/float_img.h"
#include "shell/scenes/autoplay.h"
#include "shell/scenes/combat_demo_scene.h"
#include "shell/scenes/level_scene.h"
#include "shell/scenes/player_arena_scene.h"
#include "tests/support/alloc_count.h"
#include "tests/support/arena.h"
#include "tests/support/headless.h"

namespace {

// Sanitizer builds hand every routine frame back to the heap so that it sees each one freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFramesRecycled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFramesRecycled = false;
#else
constexpr bool kFramesRecycled = true;
#endif
#else
constexpr bool kFramesRecycled = true;
#endif

enum class Drawing { None, Software, SdlRenderer };

struct FrameCase {
  const char* name;
  Drawing drawing;
  bool countingTexts = false;  // a timer on the canvas and a damage-number-like count in the world
};

// Rewrites its texts every frame, as a round timer and a running damage count do.
class Counters : public eng::Component {
 public:
  void Update() override {
    ++frame;
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, 99999 - frame).ptr;
    timer->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
    end = std::to_chars(buf, buf + sizeof buf, 100000 + (frame * 7919) % 900000).ptr;
    number->SetText(std::string(buf, end));
  }
  eng::ui::Text* timer = nullptr;
  eng::TextMesh* number = nullptr;
  int frame = 0;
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
  Counters* counters = nullptr;
  if (GetParam().countingTexts) {
    eng::Object* o = eng::CreateObject("Counters");
    counters = o->Add<Counters>();
    counters->timer = brawl.label;
    counters->number = o->Add<eng::TextMesh>();
    counters->number->SetOutlineWidth(0.05f);
    counters->number->SetColorGradient(
        eng::ColorGradient::Vertical(eng::Color(1, 1, 0, 1), eng::Color(1, 0, 0, 1)));
    o->transform().SetPosition(brawl.fighters[0]->transform().position());
  }
  // Pools, caches and buffers reach their size within one walk cycle.
  rt->StepFrames(static_cast<int>(test::arena::kCycleSeconds * 60.f) + 30);

  const eng::Vec3 start = brawl.fighters[0]->transform().position();
  const eng::TexturePtr timerTexture = counters ? brawl.label->mainTexture() : nullptr;
  const std::string timerBefore = counters ? brawl.label->text() : std::string();
  bool scanned = false;
  for (int f = 0; f < 60; ++f) {
    EXPECT_EQ(test::AllocationsIn([&] { rt->StepFrames(1); }), 0) << "frame " << f << " after warming up";
    for (Damager* d : brawl.hitboxes) scanned = scanned || !d->colliders.empty();
  }
  // The frames measured did real work: bodies awake and walking, hitboxes finding fighters.
  for (test::arena::Walker* w : brawl.fighters) EXPECT_TRUE(w->body->IsAwake());
  EXPECT_GT(std::fabs(brawl.fighters[0]->transform().position().x - start.x), 1.f);
  EXPECT_TRUE(scanned);
  if (counters) {
    // The texts did change and were redrawn into the texture they already had.
    EXPECT_NE(brawl.label->text(), timerBefore);
    EXPECT_EQ(brawl.label->mainTexture(), timerTexture);
    EXPECT_TRUE(timerTexture && timerTexture->version() > 60);
  }
  if (GetParam().drawing != Drawing::None) {
    EXPECT_GT(rs.lastTriangleCount(), 150u);  // the floor in view is 156 of them
  }
}

INSTANTIATE_TEST_SUITE_P(
    Brawl, FrameAllocations,
    ::testing::Values(FrameCase{"Headless", Drawing::None}, FrameCase{"SoftwareRenderer", Drawing::Software},
                      FrameCase{"SdlRenderer", Drawing::SdlRenderer},
                      FrameCase{"SoftwareRendererCountingTexts", Drawing::Software, true},
                      FrameCase{"SdlRendererCountingTexts", Drawing::SdlRenderer, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A burst of short routines, some of every common frame size, as a crowded fight's hits start
// them: the second burst as big as the first takes no allocation.
class Flashes : public eng::Component {
 public:
  Flashes() { BindMethod("CountTheFlashesHeld", &Flashes::Count); }
  void Count() { ++held; }
  eng::Routine Flash() { co_await eng::NextFrame{}; }
  eng::Routine Hold(std::array<char, 400> pad) {
    co_await eng::NextFrame{};
    held += pad[0];
  }
  int held = 0;
};

using RoutineBursts = test::Headless;

TEST_F(RoutineBursts, OneNoBiggerThanTheLastAllocatesNothing) {
  if (!kFramesRecycled) GTEST_SKIP() << "routine frames come from the heap in sanitizer builds";
  Flashes* f = eng::CreateObject("flashes")->Add<Flashes>();
  auto burst = [&] {
    for (int i = 0; i < 2500; ++i) {
      f->StartRoutine(f->Flash());
      if (i % 8 == 0) f->StartRoutine(f->Hold({}));
    }
    rt->StepFrames(2);
  };
  burst();
  EXPECT_EQ(test::AllocationsIn([&] { burst(); }), 0);
  EXPECT_EQ(rt->world().scheduler().routineCount(), 0u);
}

// A timed call of a bound method allocates nothing, the first one included, even when the
// method's name is too long for a string's own buffer.
TEST_F(RoutineBursts, ATimedCallOfALongNamedMethodAllocatesNothing) {
  Flashes* f = eng::CreateObject("flashes")->Add<Flashes>();
  rt->StepFrames(2);
  auto call = [&] {
    f->Invoke("CountTheFlashesHeld", 0.f);
    rt->StepFrames(2);
  };
  EXPECT_EQ(test::AllocationsIn(call), 0);
  EXPECT_EQ(test::AllocationsIn(call), 0);
  EXPECT_EQ(f->held, 2);
}

// A count redrawn into its own texture: once one has been drawn, another of the same size (rich
// text, wrapping, gradient and outline included) takes no allocation, and looks as drawn afresh.
TEST(TextRedraw, OneOfTheSameSizeAllocatesNothing) {
  if (!eng::TextFontAvailable()) GTEST_SKIP() << "no font";
  eng::TextStyle st;
  st.fontSize = 18.f;
  st.useGradient = true;
  st.gradient = eng::ColorGradient::Vertical(eng::Color(1, 1, 1, 1), eng::Color(1, 0.5f, 0, 1));
  st.outlineWidth = 1.5f;
  const char* before = "<color=red>伤害</color> 12345 and\n<size=24>连击</size> 678 more";
  const char* after = "<color=yellow>伤害</color> 90817 and\n<size=24>连击</size> 253 more";
  eng::TexturePtr storage;
  eng::RasterizeText(before, st, 1.f, 400.f, storage);
  ASSERT_TRUE(storage);
  const eng::TextImage fresh = eng::RasterizeText(after, st, 1.f, 400.f);
  ASSERT_EQ(fresh.texture->width(), storage->width()) << "the digits of this font differ in width";
  const eng::Texture2D* kept = storage.get();
  const uint64_t version = storage->version();
  eng::TextImage img;
  EXPECT_EQ(test::AllocationsIn([&] { img = eng::RasterizeText(after, st, 1.f, 400.f, storage); }), 0);
  EXPECT_EQ(img.texture.get(), kept);
  EXPECT_GT(storage->version(), version);  // so the back ends upload it again
  EXPECT_EQ(img.size, fresh.size);
  EXPECT_TRUE(storage->pixels32() == fresh.texture->pixels32());
}

// The demo bout fights round after round: once a few rounds have been won and lost, a frame of
// it, a round ending and the next one starting included, takes no allocation, drawn or not.
class DemoFrameAllocations : public test::Headless, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoFrameAllocations, NoneOnceWarm) {
  if (!kFramesRecycled) GTEST_SKIP() << "routine frames come from the heap in sanitizer builds";
  if (GetParam()) rt->GetService<eng::RenderSystem>().UseSoftwareRenderer(320, 180);
  CombatDemoScene::Register();
  rt->LoadSceneNow(CombatDemoScene::kName);
  rt->StepFrames(1800);
  CombatDemoDirector* director = eng::FindFirst<CombatDemoDirector>();
  ASSERT_NE(director, nullptr);
  const int round = director->round();
  for (int f = 0; f < 900; ++f) {
    EXPECT_EQ(test::AllocationsIn([&] { rt->StepFrames(1); }), 0) << "frame " << f << " after warming up";
  }
  EXPECT_GT(director->round(), round);  // the measured frames took in a new round
}

INSTANTIATE_TEST_SUITE_P(CombatDemo, DemoFrameAllocations, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Drawing" : "Headless"); });

// A health count going between widths ("100/120", "90/120", "5/120") swaps back the texture it
// drew at that width before, without an allocation, and draws it as a fresh one would.
TEST(TextRedraw, BackToAnEarlierSizeAllocatesNothing) {
  if (!eng::TextFontAvailable()) GTEST_SKIP() << "no font";
  eng::TextStyle st;
  st.fontSize = 20.f;
  st.outlineWidth = 1.f;
  eng::TexturePtr storage;
  eng::SpareTextures spares;
  eng::RasterizeText("100/120", st, 1.f, 0.f, storage, spares);
  const eng::Texture2D* wide = storage.get();
  eng::RasterizeText("90/120", st, 1.f, 0.f, storage, spares);
  ASSERT_NE(storage.get(), wide) << "the digits of this font differ in width";
  const eng::Texture2D* middle = storage.get();
  eng::RasterizeText("5/120", st, 1.f, 0.f, storage, spares);
  const eng::Texture2D* narrow = storage.get();
  ASSERT_NE(narrow, middle);
  const eng::TextImage fresh = eng::RasterizeText("110/120", st, 1.f, 0.f);
  eng::TextImage img;
  EXPECT_EQ(test::AllocationsIn([&] { img = eng::RasterizeText("110/120", st, 1.f, 0.f, storage, spares); }),
            0);
  EXPECT_EQ(img.texture.get(), wide);
  EXPECT_TRUE(storage->pixels32() == fresh.texture->pixels32());
  // The two others stay aside, newest first.
  EXPECT_EQ(spares[0].get(), narrow);
  EXPECT_EQ(spares[1].get(), middle);
}

struct StageCase {
  const char* name;
  int slimes;  // awake, unkillable, on the way to the boss
  int shots;   // straight shots kept flying at their height
};
void PrintTo(const StageCase& c, std::ostream* os) {
  *os << c.name;
}

class StageFrameAllocations : public test::Headless, public ::testing::WithParamInterface<StageCase> {
 protected:
  void SetUp() override { Start(kAutoplayFrameTime); }
  void TearDown() override {
    eng::Input::ReleaseAll();
    rt.reset();
  }
};

// The measured frames take in the boss's entrance too: his cutscene tints the stage and his first
// line comes up, and those must find their storage ready as well.
TEST_P(StageFrameAllocations, NoneOnceWarm) {
  if (!kFramesRecycled) GTEST_SKIP() << "routine frames come from the heap in sanitizer builds";
  const StageCase& c = GetParam();
  eng::Random::Seed(1);
  TempData::InitLevel(0, 0);
  TempData::SetCharacterID(0);
  rt->LoadSceneNow(LevelScene::kName);
  rt->StepFrames(1);
  // As many damage numbers as the fight can show at once, fired up front: their pool then stays put.
  ASSERT_NE(FloatImg::Instance(), nullptr);
  for (int i = 0; i < 300; ++i) FloatImg::Instance()->FloatNumber(eng::Vec3(0.f), 0, i);

  std::vector<AI*> slimes;
  for (int i = 0; i < c.slimes; ++i) {
    AI* s = PlayerArenaScene::SpawnSlime({12.f + 1.5f * static_cast<float>(i), 4.f});
    s->MaximumHP = s->CurrentHP = 99999;
    slimes.push_back(s);
  }
  SimpleObjectPooler* pool = nullptr;
  std::vector<eng::Ref<eng::Object>> shots;
  shots.reserve(static_cast<size_t>(c.shots) + 8);
  if (c.shots > 0) {
    pool = eng::CreateObject("Shots")->Add<SimpleObjectPooler>();
    pool->GameObjectToPool = eng::Templates::Find("Bullets/Straight").WithParams({{"side", "Player1"}});
  }
  auto frame = [&, bot = AutoplayBot(1u), f = 0]() mutable {
    std::erase_if(shots, [](const eng::Ref<eng::Object>& r) { return !r || !r->IsActiveSelf(); });
    while (pool && static_cast<int>(shots.size()) < c.shots) {
      eng::Object* o = pool->GetPooledGameObject();
      o->transform().SetPosition(eng::Vec3(4.f, 3.6f + 0.2f * static_cast<float>(shots.size() % 5), 0.f));
      o->SetActive(true);
      o->Get<BulletVelocity>()->SetVelocity(0, true);
      shots.push_back(o);
    }
    for (AI* s : slimes) s->CurrentHP = 99999;
    bot.Step(f++);
    rt->StepFrames(1);
    return AutoplayFrameHash();
  };
  for (int i = 0; i < 600; ++i) frame();  // well into the fight

  Unit* player = eng::FindWithTag("Player")->Get<Unit>();
  const eng::Vec2 start = player->Position2D();
  const int hpBefore = player->CurrentHP;
  for (int f = 0; f < 60; ++f) {
    EXPECT_EQ(test::AllocationsIn([&] { frame(); }), 0) << "frame " << f << " after warming up";
  }
  // The frames measured were a fight: the character moving or hurt, numbers and shots flying.
  EXPECT_TRUE(player->Position2D() != start || player->CurrentHP != hpBefore);
  EXPECT_GT(eng::FindAll<FloatNumber>().size(), 0u);
  if (c.shots > 0) {
    EXPECT_EQ(static_cast<int>(shots.size()), c.shots);
  }
}

INSTANTIATE_TEST_SUITE_P(FirstStory, StageFrameAllocations,
                         ::testing::Values(StageCase{"Autoplay", 0, 0}, StageCase{"CrowdedFight", 8, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
