#pragma once
// A brawl in the manner of the combat demo, for frame checks (the allocation test, the frame
// benchmark): the HUD and its managers, a camera, a tiled floor between walls, drifting clouds,
// and fighters on dynamic bodies walking to and fro under their hitboxes, which scan the other
// side every frame. Every hitbox has already listed every fighter, so a frame after the first
// is steady: scans, steps, animators, layout and drawing, but no new hit.
#include <memory>
#include <vector>

#include "core/damager.h"
#include "core/unit.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/tilemap.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/hud/slider_boss.h"
#include "shell/hud/slider_player.h"
#include "shell/stage/camera_controller.h"

namespace test::arena {

constexpr float kGroundTop = -4.f;
constexpr float kWalkLimit = 6.f;
constexpr float kWalkSpeed = 4.f;
// Every fighter walks the same beat, so the brawl repeats after this long: a run that long has
// met every crowd its hitboxes will meet.
constexpr float kCycleSeconds = 4.f * kWalkLimit / kWalkSpeed;

// Walks its body to and fro between the walk limits; never dies.
class Walker : public Unit {
 public:
  float speed = kWalkSpeed;
  float dir = 1.f;
  eng::Ref<eng::Body> body;

  void Upgrade() override {
    MaximumHP = 1 << 30;
    HideFloatNumber();
  }
  void FixedUpdate() override {
    eng::Body* b = body.get();
    if (!b) return;
    float x = transform().position().x;
    // Turns round at the limits, as fighters face their foes: the colliders are mirrored too.
    if ((x > kWalkLimit && dir > 0.f) || (x < -kWalkLimit && dir < 0.f)) {
      dir = -dir;
      isFacingRight = dir > 0.f;
      transform().SetEulerAngles(isFacingRight ? eng::Vec3(0, 0, 0) : eng::Vec3(0, 180, 0));
    }
    b->SetVelocity({dir * speed, b->velocity().y});
  }
};

// Slides sideways and wraps round the view.
class Cloud : public eng::Component {
 public:
  float speed = 0.3f;
  void Update() override {
    eng::Vec3 p = transform().position();
    p.x += speed * eng::Time::deltaTime();
    if (p.x > 16.f) p.x -= 32.f;
    transform().SetPosition(p);
  }
};

inline eng::SpritePtr Tile(eng::Color c) {
  auto tex = std::make_shared<eng::Texture2D>(16, 16);
  tex->SetFilterMode(eng::FilterMode::Point);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, (x + y) % 5 == 0 ? eng::Color(0.2f, 0.2f, 0.2f) : c);
  return eng::Sprite::Create(tex, eng::Rect(0, 0, 16, 16), {0.5f, 0.5f}, 16.f);
}

struct Brawl {
  std::vector<Walker*> fighters;
  std::vector<Damager*> hitboxes;
  eng::ui::Text* label = nullptr;
};

// Builds the arena in the current scene with fighters split between the two sides.
inline Brawl Build(int fighters = 8) {
  Brawl out;
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  for (const char* path : {"UI/HUD", "UI/FloatImg", "Managers/CommonEffectGunner"})
    if (eng::Template t = eng::Resources::LoadTemplate(path)) eng::Instantiate(t);

  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(eng::Vec3(0, 0, -10));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(7.f);
  c->SetBackgroundColor(eng::Color(0.42f, 0.62f, 0.85f, 1.f));
  cam->Add<CameraController>();

  auto cloudTex = std::make_shared<eng::Texture2D>(24, 12, eng::Color32(255, 255, 255, 200));
  eng::SpritePtr cloud = eng::Sprite::Create(cloudTex, eng::Rect(0, 0, 24, 12), {0.5f, 0.5f}, 8.f);
  for (int i = 0; i < 3; ++i) {
    eng::Object* o = eng::CreateObject("Cloud");
    o->transform().SetPosition(eng::Vec3(-8.f + 8.f * static_cast<float>(i), 3.5f, 1.f));
    o->Add<eng::SpriteRenderer>()->SetSprite(cloud);
    o->Add<Cloud>()->speed = 0.25f + 0.1f * static_cast<float>(i);
  }

  eng::Object* floor = eng::CreateObject("Ground");
  floor->SetLayer(eng::Layers::NameToLayer("Platforms"));
  floor->transform().SetPosition(eng::Vec3(0.f, kGroundTop - 1.5f, 0.f));
  floor->Add<eng::BoxCollider>(eng::Vec2(30.f, 3.f));
  eng::Object* tilesObj = eng::CreateObject("GroundTiles");
  tilesObj->SetParent(floor, false);
  tilesObj->transform().SetLocalPosition(eng::Vec3(-15.f, -1.5f, 0.f));
  auto* tiles = tilesObj->Add<eng::Tilemap>();
  eng::SpritePtr grass = Tile({0.3f, 0.66f, 0.26f}), soil = Tile({0.45f, 0.3f, 0.18f});
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 3; ++y) tiles->SetTile(x, y, y == 2 ? grass : soil);
  for (float side : {-1.f, 1.f}) {
    eng::Object* wall = eng::CreateObject("AirWall");
    wall->SetLayer(eng::Layers::NameToLayer("AirWall"));
    wall->transform().SetPosition(eng::Vec3(side * 11.5f, 0.f, 0.f));
    wall->Add<eng::BoxCollider>(eng::Vec2(1.f, 14.f));
  }

  const char* sides[2] = {"Player1", "Player2"};
  // Fighters walk through one another; only the floor and the walls stop them.
  const int layers[2] = {eng::Layers::NameToLayer(sides[0]), eng::Layers::NameToLayer(sides[1])};
  for (int a : layers)
    for (int b : layers) eng::Physics::IgnoreLayerCollision(a, b);
  for (int i = 0; i < fighters; ++i) {
    const int side = i % 2;
    eng::Object* o = eng::CreateObject(side == 0 ? "Hero" : "Slime");
    o->SetActive(false);
    o->SetLayer(eng::Layers::NameToLayer(sides[side]));
    o->SetTag(side == 0 ? "Player" : "AI");
    float x = -kWalkLimit + 2.f * kWalkLimit * static_cast<float>(i) / static_cast<float>(fighters);
    o->transform().SetPosition(eng::Vec3(x, kGroundTop + 1.f, 0.f));
    o->Add<eng::SpriteRenderer>()->SetSprite("Sprites/Demo/Hero");
    o->Add<eng::Animator>("Fighters/Dummy");
    o->Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* body = o->Add<eng::Body>(eng::BodyType::Dynamic);
    body->SetFreezeRotation(true);
    auto* w = o->Add<Walker>();
    w->body = body;
    w->dir = side == 0 ? 1.f : -1.f;
    w->isFacingRight = side == 0;
    if (side == 1) o->transform().SetEulerAngles(eng::Vec3(0, 180, 0));
    if (i == 0) {
      // A companion bobbing on its own body under the hero, as pooled effects sit under their owners.
      eng::Object* spirit = eng::CreateObject("Spirit");
      spirit->SetParent(o, false);
      spirit->transform().SetLocalPosition(eng::Vec3(-0.8f, 1.2f, 0.f));
      spirit->Add<eng::SpriteRenderer>()->SetSprite(cloud);
      spirit->Add<eng::TrailRenderer>();
      spirit->Add<eng::Body>(eng::BodyType::Kinematic)->SetAngularVelocity(90.f);
    }

    eng::Object* box = eng::CreateObject(o->name() + "Hitbox");
    box->SetActive(false);
    box->SetParent(o, false);
    box->transform().SetLocalPosition(eng::Vec3(1.2f, 0.f, 0.f));
    auto* d = box->Add<Damager>();
    d->size = {2.5f, 2.f};
    d->Layers = eng::Layers::GetMask({sides[1 - side]});
    d->attacker = o;
    out.fighters.push_back(w);
    out.hitboxes.push_back(d);
    o->SetActive(true);
    box->SetActive(true);
  }
  // Every hitbox has hit everyone already: scans go on, hits do not.
  for (Damager* d : out.hitboxes)
    for (Walker* w : out.fighters) d->_ignoredGameObjects.push_back(&w->object());

  if (SliderPlayer* sp = SliderPlayer::Instance()) out.fighters[0]->SetHpSlider(sp->GetHpSlider());
  if (SliderBoss* sb = SliderBoss::Instance(); sb && fighters > 1)
    out.fighters[1]->SetHpSlider(sb->GetHpSliderSetName(-1));

  eng::Object* canvasObj = eng::CreateObject("Canvas");
  auto* canvas = canvasObj->Add<eng::ui::Canvas>();
  canvas->SetReferenceResolution({1280, 720});
  eng::Object* labelObj = eng::ui::CreateUIObject("Round", canvasObj, {0, -60}, {400, 60});
  eng::ui::RectOf(*labelObj).SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  out.label = labelObj->Add<eng::ui::Text>();
  out.label->SetFontSize(40.f);
  out.label->SetText("第1回合");
  return out;
}

}  // namespace test::arena
