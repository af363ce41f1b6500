/*
 * Builds a scene that puts the engine's drawing, text, sound and UI features side by side.
 * RegisterDemoScene only hands over a builder; when it runs, BuildWorld makes the camera, ground
 * and sprites, then BuildUi makes the canvas and its widgets. Sprite, Label and Motion are small
 * factories that return what they made, so the caller can go on setting it up. Movement comes from
 * DemoMotion components, which work out each pose from the clock and not from the last frame, so
 * errors do not add up.
 */
#include "app/demo_scene.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/tilemap.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
namespace ui = eng::ui;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Moves the demo's pieces so that frames differ.
class DemoMotion : public eng::Component {
 public:
  enum class Kind { Bob, Spin, Orbit, Rise, Fill };
  Kind kind = Kind::Bob;
  // The centre of the Bob, Orbit and Rise paths, read in OnStart, so the object must be placed
  // before that.
  Vec3 origin{0, 0, 0};
  // Used by Fill alone and set by whoever adds the motion. While it is empty, Fill does nothing.
  eng::Ref<ui::Image> image;

  void OnStart() override { origin = transform().position(); }
  void Update() override {
    float t = eng::Time::time();
    switch (kind) {
      case Kind::Bob:
        // Swings 0.25 units up and down, once in about 2.1 seconds (2 pi / 3).
        transform().SetPosition(origin + Vec3(0, 0.25f * std::sin(t * 3.f), 0));
        break;
      case Kind::Spin:
        // 90 degrees a second, a full turn every 4 seconds.
        transform().SetLocalEulerAngles({0, 0, t * 90.f});
        break;
      case Kind::Orbit:
        // An ellipse 5 units wide and 2.4 high, gone round once in about 3.1 seconds.
        transform().SetPosition(origin + Vec3(2.5f * std::cos(t * 2.f), 1.2f * std::sin(t * 2.f), 0));
        break;
      case Kind::Rise:
        // Climbs 3 units in 1.5 seconds, then starts again from the origin: at t = 2 the wrapped
        // time is 0.5, so it stands 1 unit up.
        transform().SetPosition(origin + Vec3(0, eng::Repeat(t, 1.5f) * 2.f, 0));
        break;
      case Kind::Fill:
        // Goes from empty to full in 2 seconds and starts over: at t = 3, 1.5 wraps to 0.5, a
        // half-filled image.
        if (ui::Image* i = image.get()) i->SetFillAmount(eng::Repeat(t * 0.5f, 1.f));
        break;
    }
  }
};

eng::Object* Sprite(const char* name, const char* path, Vec3 pos, int order = 0) {
  eng::Object* o = eng::CreateObject(name);
  o->transform().SetPosition(pos);
  auto* sr = o->Add<eng::SpriteRenderer>();
  sr->SetSprite(path);
  sr->SetSortingOrder(order);
  return o;
}

DemoMotion* Motion(eng::Object* o, DemoMotion::Kind k) {
  auto* m = o->Add<DemoMotion>();
  m->kind = k;
  return m;
}

ui::Text* Label(eng::Object* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size,
                float fontSize) {
  auto* t = ui::CreateUIObject(name, parent, pos, size)->Add<ui::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  // Labels sit on top of other widgets; as a raycast target, the button's own label could take the
  // click meant for the button.
  t->SetRaycastTarget(false);
  return t;
}

void BuildWorld() {
  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(7.f);
  c->SetBackgroundColor(Color(0.16f, 0.20f, 0.30f, 1));

  eng::Object* ground = eng::CreateObject("Ground");
  ground->transform().SetPosition(Vec3(-13, -7, 0));
  auto* tiles = ground->Add<eng::Tilemap>();
  for (int x = 0; x < 26; ++x) {
    tiles->SetTile(x, 0, "Sprites/Tiles/ground");
    // Flowers grow in columns 2, 7, 12, 17 and 22.
    tiles->SetTile(x, 1, x % 5 == 2 ? "Sprites/Tiles/grass_flower" : "Sprites/Tiles/grass");
  }

  Motion(Sprite("Player", "Sprites/Player/Jsk/idle0", {-6, -3.6f, 0}, 2), DemoMotion::Kind::Bob);
  // Sorting order 1 puts the half-clear spirit behind the player, which has 2.
  eng::Object* spirit = Sprite("Spirit", "Sprites/Player/Jsk/stand0", {-7.6f, -2.8f, 0}, 1);
  spirit->Get<eng::SpriteRenderer>()->SetColor(Color(1, 1, 1, 0.6f));
  Motion(spirit, DemoMotion::Kind::Bob);
  eng::Object* enemy = Sprite("Enemy", "Sprites/Enemy/Slime/idle0", {5, -3.6f, 0}, 2);
  enemy->Get<eng::SpriteRenderer>()->SetFlipX(true);
  // The next two repeat the enemy's picture with another material, so the effects can be compared
  // with the plain one beside them.
  eng::Object* flash = Sprite("EnemyHit", "Sprites/Enemy/Slime/idle0", {8, -3.6f, 0}, 2);
  flash->Get<eng::SpriteRenderer>()->SetMaterial("Material/White");
  eng::Object* inverted = Sprite("Inverted", "Sprites/Enemy/Slime/idle0", {11, -3.6f, 0}, 2);
  inverted->Get<eng::SpriteRenderer>()->SetMaterial("Material/Invert");
  Motion(Sprite("Shuriken", "Sprites/Effect/shuriken", {-2.5f, 0.8f, 0}, 3), DemoMotion::Kind::Spin);

  eng::Object* orb = Sprite("Orb", "Sprites/Effect/orb", {0, -1, 0}, 4);
  orb->transform().SetLocalScale(Vec3(0.5f, 0.5f, 1));
  auto* trail = orb->Add<eng::TrailRenderer>();
  trail->SetTime(0.6f);
  trail->SetWidths(0.5f, 0.f);
  trail->SetColors(Color(0.5f, 0.9f, 1.f, 0.9f), Color(0.2f, 0.4f, 1.f, 0.f));
  // One below the orb's 4, so the trail runs behind it.
  trail->SetSortingOrder(3);
  Motion(orb, DemoMotion::Kind::Orbit);

  eng::Object* num = eng::CreateObject("DamageNumber");
  num->transform().SetPosition(Vec3(5, -1.5f, 0));
  auto* tm = num->Add<eng::TextMesh>();
  tm->SetText("1234");
  tm->SetFontSize(1.f);
  tm->SetColorGradient(
      eng::ColorGradient::Vertical(Color(1.f, 200 / 255.f, 184 / 255.f), Color(224 / 255.f, 80 / 255.f, 0)));
  tm->SetOutlineColor(Color::Black());
  tm->SetOutlineWidth(0.06f);
  // The highest order in this world, so the number stays readable over every sprite here.
  tm->SetSortingOrder(10);
  Motion(num, DemoMotion::Kind::Rise);
}

void BuildUi() {
  eng::Object* canvasObj = eng::CreateObject("Canvas");
  auto* canvas = canvasObj->Add<ui::Canvas>();
  // Positions and sizes below are in units of this 1920 by 1080 layout; the 0.5 weighs width and
  // height equally when the screen has another shape.
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetMatchWidthOrHeight(0.5f);

  ui::Text* title = Label(canvasObj, "Title", "精神格斗 スピリット", {0, -190}, {1600, 160}, 110);
  auto& tr = title->rectTransform();
  // Anchored to the middle of the top edge, so y = -190 counts down from the top.
  tr.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  title->SetColorGradient(eng::ColorGradient::Vertical(Color(1, 0.95f, 0.6f), Color(1, 0.55f, 0.1f)));
  title->SetOutlineColor(Color(0.25f, 0.05f, 0.f));
  title->SetOutlineWidth(5);
  ui::Text* sub = Label(canvasObj, "Subtitle",
                        "Spirit Brawl  <color=#52dd71>engine demo</color>  <size=28>F11: fullscreen</size>",
                        {0, -300}, {1600, 60}, 40);
  sub->rectTransform().SetAnchors({0.5f, 1.f}, {0.5f, 1.f});

  // A bar and a cooldown dial, the HUD's two kinds of filled image.
  auto* barBg = ui::CreateUIObject("HpBack", canvasObj, {40, -36}, {520, 44})->Add<ui::Image>();
  barBg->rectTransform().SetAnchors({0, 1}, {0, 1});
  // With the pivot in the top left corner, {40, -36} places that corner and not the middle of the
  // bar.
  barBg->rectTransform().SetPivot({0, 1});
  barBg->SetColor(Color(0.1f, 0.1f, 0.1f, 0.8f));
  auto* bar = ui::CreateUIObject("Hp", &barBg->object(), {0, 0}, {-8, -8})->Add<ui::Image>();
  bar->rectTransform().SetStretch();
  // On a stretched rect the size is relative to the parent: 8 less each way makes 512 by 36 inside
  // 520 by 44, a rim of 4 all round.
  bar->rectTransform().SetSizeDelta({-8, -8});
  bar->SetColor(Color(0.85f, 0.15f, 0.2f));
  bar->SetFillMethod(ui::FillMethod::Horizontal);
  bar->SetFillAmount(0.72f);
  Label(&barBg->object(), "HpNum", "35/120", {0, 0}, {520, 44}, 30);

  auto* dial = ui::CreateUIObject("Cooldown", canvasObj, {-130, 560}, {140, 140})->Add<ui::Image>();
  dial->rectTransform().SetAnchors({1, 0}, {1, 0});
  dial->SetSprite(eng::LoadSprite("CharSkill/0"));
  // A dark copy of the dial's area, parented to it; its changing radial fill is what makes the
  // cooldown appear to run.
  auto* shade = ui::CreateUIObject("Shade", &dial->object(), {0, 0}, {140, 140})->Add<ui::Image>();
  shade->SetColor(Color(0, 0, 0, 0.6f));
  shade->SetFillMethod(ui::FillMethod::Radial360);
  shade->SetRaycastTarget(false);
  Motion(&shade->object(), DemoMotion::Kind::Fill)->image = shade;

  auto* btnImg = ui::CreateUIObject("StartButton", canvasObj, {0, 150}, {420, 120})->Add<ui::Image>();
  btnImg->rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
  btnImg->SetColor(Color(0.2f, 0.45f, 0.85f));
  auto* btn = btnImg->object().Add<ui::Button>();
  ui::Text* btnText = Label(&btnImg->object(), "Label", "开始 Start", {0, 0}, {420, 120}, 56);
  auto* click = btnImg->object().Add<eng::AudioSource>();
  eng::AudioClip ok = eng::AudioClip::Load("Audio/MM6ok");
  // The text itself is the toggle's state: the click compares it with the starting label, so that
  // literal must stay the same here and where the label is made. The captured pointers belong to
  // the button's object and its child.
  btn->onClick.Join(btn, [btnText, click, ok] {
    eng::Log::Info("Start pressed");
    click->PlayOneShot(ok, 1.f);
    btnText->SetText(btnText->text() == "开始 Start" ? "按下了！" : "开始 Start");
  });
}
}  // namespace

// Call it before the scene names are listed, or --scene will not know this one.
void RegisterDemoScene() {
  eng::Scenes::Register(kDemoScene, -1, [] {
    BuildWorld();
    BuildUi();
  });
}
