// Cost of one software-rendered 1280 x 720 frame: 2,000 sprites (a few placeholder looks, some
// flipped, some with the hit-flash material) and 200 labels in Chinese and Latin, half world text,
// half UI text. The labels keep their text, so a frame should not draw any glyphs again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 2000, kLabels = 200;

const char* const kSpriteNames[] = {"Bench/Fighter", "Bench/Slime", "Bench/Crate", "Bench/Spark",
                                    "Bench/Coin"};
const char* const kLabelTexts[] = {"精神 Lv.3", "伤害 1280",   "Combo x12",
                                   "暴击!",     "Spirit 精灵", "HP 950/1000"};

// The scene every frame draws; lives as long as its runtime.
void BuildScene(int labels) {
  eng::Object* camObj = eng::CreateObject("Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition(eng::Vec3(0, 0, -10));
  camObj->Add<eng::Camera>();  // orthographic size 7: 24.9 x 14 world units

  eng::Random::Seed(7);
  for (int i = 0; i < kSprites; ++i) {
    eng::Object* o = eng::CreateObject("Sprite");
    o->transform().SetPosition(
        eng::Vec3(eng::Random::Range(-12.5f, 12.5f), eng::Random::Range(-7.f, 7.f), 0));
    auto* sr = o->Add<eng::SpriteRenderer>();
    sr->SetSprite(kSpriteNames[i % 5]);
    float s = eng::Random::Range(0.5f, 1.5f);
    sr->SetSize({s, s});
    sr->SetFlipX(i % 3 == 0);
    if (i % 11 == 0) sr->SetMaterial("White");  // every look gets some
    sr->SetSortingOrder(i % 7);
  }

  eng::Object* canvasObj = eng::CreateObject("Canvas");
  canvasObj->Add<eng::ui::Canvas>();  // 1920 x 1080 reference, scaled to the screen
  for (int i = 0; i < labels; ++i) {
    const char* text = kLabelTexts[i % 6];
    if (i % 2 == 0) {
      eng::Object* o = eng::CreateObject("Label");
      o->transform().SetPosition(
          eng::Vec3(eng::Random::Range(-11.f, 11.f), eng::Random::Range(-6.5f, 6.5f), 0));
      auto* tm = o->Add<eng::TextMesh>();
      tm->SetText(text);
      tm->SetSortingOrder(10);
      if (i % 4 == 0) tm->SetOutlineWidth(0.04f);
    } else {
      eng::Vec2 pos(eng::Random::Range(-850.f, 850.f), eng::Random::Range(-500.f, 500.f));
      auto* t = eng::ui::CreateUIObject("Label", canvasObj, pos, {220, 50})->Add<eng::ui::Text>();
      t->SetText(text);
      t->SetFontSize(28);
      t->SetAlignment(eng::TextAnchor::MiddleCenter);
      if (i % 4 == 1) t->SetOutlineWidth(2.f);
    }
  }
}

void RenderFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  eng::Runtime rt;
  auto& rs = rt.GetService<eng::RenderSystem>();
  rs.UseSoftwareRenderer(kWidth, kHeight);
  BuildScene(static_cast<int>(state.range(0)));
  rt.StepFrames(2);  // start-up: placeholders made, text drawn once
  double ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    rt.StepFrames(1);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ms_per_frame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(rs.lastTriangleCount());
}
BENCHMARK(RenderFrame)->Arg(kLabels)->Arg(0)->ArgNames({"labels"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
