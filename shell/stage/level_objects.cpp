#include "shell/stage/level_objects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bullet.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "shell/stage/abysm_manager.h"
#include "shell/stage/confetti.h"
#include "shell/stage/moving_platform.h"
#include "shell/stage/pickable_item.h"
#include "shell/stage/pop_component.h"
#include "shell/stage/stage_props.h"
#include "shell/stage/stage_triggers.h"
#include "shell/stage/the_world_color_s.h"
#include "shell/stage/tt_cutscene.h"

using eng::Object;
using eng::Vec2;

namespace {

eng::AudioClip Clip(const TemplateParams& p, const char* key, const char* def) {
  std::string path = p.String(key, def);
  return path.empty() ? eng::AudioClip() : eng::AudioClip::Load(path);
}
eng::Template TemplateOf(const std::string& path) {
  return path.empty() ? eng::Template() : eng::Resources::LoadTemplate(path);
}

// ---- building blocks ----

// A trigger area reacting to the character; it is no ground.
eng::BoxCollider* Area(Object& o, Vec2 size, Vec2 offset = {0.f, 0.f}) {
  o.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
  auto* c = o.Add<eng::BoxCollider>(size);
  c->SetOffset(offset);
  c->SetTrigger(true);
  return c;
}

eng::BoxCollider* Solid(Object& o, Vec2 size) {
  o.SetLayer(eng::Layers::NameToLayer("Platforms"));
  return o.Add<eng::BoxCollider>(size);
}

// A faint marker, asked for by "show": true, so that an invisible trigger area shows in a test arena.
void Marker(Object& o, const TemplateParams& p, Vec2 size, eng::Color c) {
  if (p.Bool("show", false)) AddLook(o, "Sprites/Props/TriggerMark", size, 0)->SetColor(c);
}

// ---- the triggers ----

// params: id, size [w, h], wall: {pos, size} (a map collider switched on), wallOn (default true)
void BuildCheckPoint(Object& root, const TemplateParams& p) {
  root.SetName("CheckPoint");
  Area(root, p.Vec2("size", {2.f, 4.f}));
  AddLook(root, "Sprites/Props/CheckPointOff", {1.f, 1.5f}, 3);
  auto* cp = root.Add<CheckPoint>();
  cp->checkPointID = p.Int("id", 0);
  cp->MapColliderGoActive = p.Bool("wallOn", true);
  cp->anim = root.Add<eng::Animator>("Props/CheckPoint");
  if (const TemplateParams w = p.At("wall").AsObject(); w.IsObject()) {
    Object* wall = AddChild(root, "MapCollider", w.Vec2("pos", {-3.f, 2.f}));
    wall->SetLayer(eng::Layers::NameToLayer("AirWall"));
    wall->Add<eng::BoxCollider>(w.Vec2("size", {1.f, 6.f}));
    wall->SetActive(false);
    cp->MapCollider = wall;
  }
}

// params: size, boss (an object's name), cutscene (default true), show
void BuildTTCutscene(Object& root, const TemplateParams& p) {
  root.SetName("TTCutscene");
  Vec2 size = p.Vec2("size", {1.f, 10.f});
  Area(root, size);
  Marker(root, p, size, eng::Color(1.f, 0.5f, 0.2f, 0.15f));
  auto* t = root.Add<TTCutscene>();
  t->bossName = p.String("boss");
  t->Cutscene = p.Bool("cutscene", true);
  root.Add<eng::Animator>("Props/TTCutscene");
}

// params: size (the entry area before the door), type (1 armed), boss, goAhead (names), sfx
void BuildGate(Object& root, const TemplateParams& p) {
  root.SetName("Gate");
  Vec2 size = p.Vec2("size", {2.f, 4.f});
  Area(root, size, {-size.x / 2.f, size.y / 2.f - 0.5f});
  Object* door = AddChild(root, "Door", {0.5f, 1.5f});
  Solid(*door, {1.f, 4.f});
  AddLook(*door, "Sprites/Props/Gate", {1.f, 4.f}, 3);
  auto* g = root.Add<Gate>();
  g->type = p.Int("type", 1);
  g->bossName = p.String("boss");
  g->goAheadName = p.String("goAhead");
  g->se = Clip(p, "sfx", "Audio/Sfx/gate");
  g->animator = root.Add<eng::Animator>("Props/Gate");
}

// params: size
void BuildGoAhead(Object& root, const TemplateParams& p) {
  root.SetName(p.String("name", "GoAhead"));
  Area(root, p.Vec2("size", {2.f, 4.f}));
  Object* arrow = AddChild(root, "Arrow", {0.f, 3.f});
  AddLook(*arrow, "Sprites/Props/GoAhead", {1.5f, 0.75f}, 4);
  auto* g = root.Add<GoAhead>();
  g->anim = root.Add<eng::Animator>("Props/GoAhead");
}

// params: size, bullets (six projectile template paths, or one for all), show
void BuildBossIntroArtistic(Object& root, const TemplateParams& p) {
  root.SetName("BossIntroArtistic");
  Vec2 size = p.Vec2("size", {2.f, 6.f});
  Area(root, size);
  Marker(root, p, size, eng::Color(1.f, 0.2f, 0.6f, 0.15f));
  auto* b = root.Add<BossIntroArtistic>();
  const TemplateParams list = p.At("bullets");
  for (size_t i = 0; i < b->bulletVelocities.size(); ++i) {
    const char* kDefault = "Bullets/Straight";
    const std::string path = list.IsList() ? (i < list.Size() ? list.Item(i).AsString(kDefault) : kDefault)
                                           : list.AsString(kDefault);
    b->bulletVelocities[i] = TemplateOf(path);
  }
  root.Add<eng::Animator>("Props/BossIntroArtistic");
}

// A ledge that can be jumped through once from below. params: size (of the ledge)
void BuildOneWay(Object& root, const TemplateParams& p) {
  root.SetName("OneWay");
  Vec2 size = p.Vec2("size", {4.f, 0.5f});
  // The area sits under the ledge: reaching it from below opens the way.
  Area(root, {size.x, 1.5f}, {0.f, -1.f});
  Object* ledge = AddChild(root, "Ledge");
  Solid(*ledge, size);
  AddLook(*ledge, "Sprites/Props/OneWay", size, 2);
  auto* w = root.Add<OneWay>();
  w->animator = root.Add<eng::Animator>("Props/OneWay");
}

// params: size, buff (a template put on the character)
void BuildTTPop(Object& root, const TemplateParams& p) {
  root.SetName("TTPop");
  Vec2 size = p.Vec2("size", {1.f, 1.f});
  Area(root, size);
  AddLook(root, "Sprites/Props/Buff", size, 3);
  root.Add<TTPop>()->buff = TemplateOf(p.String("buff", "Props/BuffAura"));
}

void BuildBuffAura(Object& root, const TemplateParams&) {
  root.SetName("BuffAura");
  AddLook(root, "Sprites/Props/Buff", {2.f, 2.f}, 6)->SetColor(eng::Color(1.f, 1.f, 1.f, 0.6f));
}

// ---- confetti ----

void BuildConfettiManager(Object& root, const TemplateParams& p) {
  root.SetName("ConfettiManager");
  auto* m = root.Add<ConfettiManager>();
  m->objectPooler = AddPool(root, "PoolConfetti", TemplateOf("Props/Confetti"));
  m->se = Clip(p, "sfx", "Audio/Sfx/confetti");
}

void BuildConfetti(Object& root, const TemplateParams&) {
  root.SetName("Confetti");
  root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
  auto* sr = AddLook(root, "Sprites/Props/Confetti_0", {0.5f, 0.5f}, 30);
  auto* body = root.Add<eng::Body>(eng::BodyType::Dynamic);
  body->SetGravityScale(2.f);
  auto* bv = root.Add<BulletVelocity>();
  bv->dur = 4.f;
  auto* c = root.Add<Confetti>();
  c->spriteRenderer = sr;
  c->bulletVelocity = bv;
  for (int i = 0; i < 4; ++i)
    c->sprites.push_back(eng::Resources::LoadSprite("Sprites/Props/Confetti_" + std::to_string(i)));
}

// ---- moving things ----

// params: size, cycle (0 back and forth, 1 loop, 2 once), descending, points [[x, y, delay]...],
// speed, accel (0 constant, 1 ease-out, 2 curve), curve [[t, v]...], minDistance, carry (true)
void BuildMovingPlatform(Object& root, const TemplateParams& p) {
  root.SetName("MovingPlatform");
  root.SetTag("MovingPlatform");
  Vec2 size = p.Vec2("size", {3.f, 0.5f});
  Solid(root, size);
  root.Add<eng::Body>(eng::BodyType::Kinematic);
  AddLook(root, "Sprites/Props/Platform", size, 2);
  auto* m = root.Add<MovingPlatform>();
  m->CycleOption = static_cast<MovingPlatform::CycleOptions>(std::clamp(p.Int("cycle", 0), 0, 2));
  m->LoopInitialMovementDirection = p.Bool("descending", false)
                                        ? MovingPlatform::MovementDirection::Descending
                                        : MovingPlatform::MovementDirection::Ascending;
  m->AccelerationType =
      static_cast<MovingPlatform::PossibleAccelerationType>(std::clamp(p.Int("accel", 0), 0, 2));
  m->MovementSpeed = p.Float("speed", 1.f);
  m->MinDistanceToGoal = p.Float("minDistance", 0.1f);
  // [x, y, delay] each; a point that is no [x, y] is left out.
  const TemplateParams points = p.At("points").AsList();
  for (size_t i = 0; i < points.Size(); ++i) {
    const TemplateParams e = points.Item(i);
    const Vec2 nowhere(NAN, NAN);
    const Vec2 at = e.AsVec2(nowhere);
    if (std::isnan(at.x)) continue;
    PathMovementElement el;
    el.PathElementPosition = eng::Vec3(at, 0.f);
    el.Delay = e.Item(2).AsFloat(0.f);
    m->PathElements.push_back(el);
  }
  if (const TemplateParams curve = p.At("curve").AsList(); curve.Size() > 0) {
    m->Acceleration.keys.clear();
    for (size_t i = 0; i < curve.Size(); ++i) {
      Vec2 tv = curve.Item(i).AsVec2({0.f, 0.f});
      m->Acceleration.keys.push_back({tv.x, tv.y});
    }
  }
  if (p.Bool("carry", true)) root.Add<PlatformCatcher>();
}

// params: bullet (template), angle, intervals [a, b], pool size is as needed
void BuildPopComponent(Object& root, const TemplateParams& p) {
  root.SetName("PopComponent");
  AddLook(root, "Sprites/Props/Pop", {1.f, 1.f}, 3);
  auto* g =
      AddSpawner<GunnerVelocity>(root, TemplateOf(p.String("bullet", "Bullets/Straight")), "PoolPopShots");
  g->shootAngle = p.Int("angle", 90);
  auto* pc = root.Add<PopComponent>();
  pc->gunnerVelocity = g;
  Vec2 iv = p.Vec2("intervals", {2.f, 0.5f});
  pc->attackSpeed = {iv.x, iv.y};
}

// ---- pickups and props ----

// params: sfx
void BuildPickableItem(Object& root, const TemplateParams& p) {
  root.SetName("PickableItem");
  Area(root, {0.8f, 0.8f});
  AddLook(root, "Sprites/Props/Pickup", {0.8f, 0.8f}, 4);
  root.Add<PickableItem>()->PickSfx = Clip(p, "sfx", "Audio/Sfx/pickup");
}

// A dropped item: params angle (-1 lies still), sfx (when picked), launch (sound of the throw)
void BuildBulletItem(Object& root, const TemplateParams& p) {
  root.SetName("BulletItem");
  root.SetTag("Bullet");
  Area(root, {0.6f, 0.6f});
  AddLook(root, "Sprites/Props/Item", {0.6f, 0.6f}, 4);
  auto* body = root.Add<eng::Body>(eng::BodyType::Dynamic);
  body->SetGravityScale(0.f);  // it falls by its own step
  body->SetFreezeRotation(true);
  auto* item = root.Add<BulletItems>();
  item->bulletAudio = Clip(p, "launch", "Audio/Sfx/coin");
  root.Add<PickableItem>()->PickSfx = Clip(p, "sfx", "Audio/Sfx/coin");
  item->body2d = body;
  item->Init(p.Int("angle", -1));
}

// params: size (the area), fg {pos, size} (the foreground picture, relative)
void BuildHideForeground(Object& root, const TemplateParams& p) {
  root.SetName("HideForegroundTrigger");
  Vec2 size = p.Vec2("size", {4.f, 4.f});
  Area(root, size);
  Object* fg = AddChild(root, "Foreground");
  const TemplateParams fgp = p.At("fg").AsObject();
  fg->transform().SetLocalPosition(eng::Vec3(fgp.Vec2("pos", {0.f, 0.f}), 0.f));
  AddLook(*fg, "Sprites/Props/Foreground", fgp.Vec2("size", size), 12);
  root.Add<HideForegroundTrigger>()->foregroundObj = fg;
}

// params: boost, size
void BuildJumper(Object& root, const TemplateParams& p) {
  root.SetName("Jumper");
  Vec2 size = p.Vec2("size", {1.5f, 0.5f});
  Area(root, size);
  AddLook(root, "Sprites/Props/Spring", size, 3);
  auto* j = root.Add<Jumper>();
  j->JumpPlatformBoost = p.Float("boost", 20.f);
  j->animator = root.Add<eng::Animator>("Props/Jumper");
}

// params: width, depth (of the trigger below the rim), start [x, y] (restart point, relative)
void BuildAbysm(Object& root, const TemplateParams& p) {
  root.SetName("Abysm");
  const float width = p.Float("width", 4.f);
  const float depth = p.Float("depth", 2.f);
  auto* center = Area(root, {width, depth});
  auto* a = root.Add<Abysm>();
  a->center = center;
  Object* start = AddChild(root, "StartPoint", p.Vec2("start", {-width / 2.f - 2.f, 3.f}));
  a->startPoint = start;
  Object* left = AddChild(root, "Left", {-1.f, depth / 2.f});
  Object* right = AddChild(root, "Right", {1.f, depth / 2.f});
  a->left = left;
  a->right = right;
  Object* bottom = AddChild(root, "Bottom", {0.f, -depth / 2.f - 0.5f});
  a->bottom = Solid(*bottom, {1.f, 1.f});
  AddLook(*bottom, "Sprites/Props/Pit", {width, 1.f}, 1);
}

// ---- managers a map brings along ----

void BuildTheWorldColorS(Object& root, const TemplateParams&) {
  root.SetName("TheWorldColorS");
  root.Add<TheWorldColorS>();
}

// params: type (0 or 1), times, sounds [paths] (entry i plays when i rescues are left)
void BuildAbysmManager(Object& root, const TemplateParams& p) {
  root.SetName("AbysmManager");
  auto* m = root.Add<AbysmManager>();
  m->type = std::clamp(p.Int("type", 0), 0, 1);
  m->times = p.Int("times", 3);
  if (const TemplateParams sounds = p.At("sounds").AsList(); sounds.IsList()) {
    for (size_t i = 0; i < sounds.Size(); ++i) {
      const std::string path = sounds.Item(i).AsString();
      m->dieSE.push_back(path.empty() ? eng::AudioClip() : eng::AudioClip::Load(path));
    }
  } else {
    for (const char* path :
         {"Audio/Sfx/rescue0", "Audio/Sfx/rescue1", "Audio/Sfx/rescue2", "Audio/Sfx/rescue3"})
      m->dieSE.push_back(eng::AudioClip::Load(path));
  }
  Object* v = AddChild(root, "Vehicle", {0.f, 0.f});
  AddLook(*v, "Sprites/Props/Vehicle", {1.5f, 1.f}, 7);
  v->Add<eng::Animator>("Props/AbysmVehicle");
  m->vehicles = v;
}

// ---- the list: every object a map may place ----

struct Placeable {
  std::string_view path;
  void (*build)(Object&, const TemplateParams&);
};

constexpr Placeable kPlaceables[] = {
    {"Props/CheckPoint", BuildCheckPoint},
    {TTCutscene::kTemplatePath, BuildTTCutscene},
    {"Props/Gate", BuildGate},
    {"Props/GoAhead", BuildGoAhead},
    {"Props/BossIntroArtistic", BuildBossIntroArtistic},
    {"Props/OneWay", BuildOneWay},
    {"Props/TTPop", BuildTTPop},
    {"Props/BuffAura", BuildBuffAura},
    {"Props/Confetti", BuildConfetti},
    {"Props/MovingPlatform", BuildMovingPlatform},
    {"Props/PopComponent", BuildPopComponent},
    {"Props/PickableItem", BuildPickableItem},
    {"Props/BulletItem", BuildBulletItem},
    {"Props/HideForeground", BuildHideForeground},
    {"Props/Jumper", BuildJumper},
    {"Props/Abysm", BuildAbysm},
    {"Managers/ConfettiManager", BuildConfettiManager},
    {"Managers/TheWorldColorS", BuildTheWorldColorS},
    {"Managers/AbysmManager", BuildAbysmManager},
};

}  // namespace

void RegisterLevelObjects() {
  for (const Placeable& p : kPlaceables) RegisterTemplate(p.path, p.build);
}

std::vector<std::string_view> LevelObjectPaths() {
  std::vector<std::string_view> out;
  for (const Placeable& p : kPlaceables) out.push_back(p.path);
  return out;
}

namespace {
const bool kRegistered = (RegisterLevelObjects(), true);
}  // namespace
