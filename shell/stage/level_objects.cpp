#include "shell/stage/level_objects.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/bullet.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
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
using nlohmann::json;

namespace {

// ---- parameter reading: a missing or mistyped value takes the default ----

float Num(const json& p, const char* key, float def) {
  auto it = p.find(key);
  return it != p.end() && it->is_number() ? it->get<float>() : def;
}
int Int(const json& p, const char* key, int def) {
  auto it = p.find(key);
  return it != p.end() && it->is_number() ? static_cast<int>(it->get<double>()) : def;
}
bool Flag(const json& p, const char* key, bool def) {
  auto it = p.find(key);
  return it != p.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string Str(const json& p, const char* key, const std::string& def = {}) {
  auto it = p.find(key);
  return it != p.end() && it->is_string() ? it->get<std::string>() : def;
}
Vec2 V2(const json& v, Vec2 def) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return def;
  return {v[0].get<float>(), v[1].get<float>()};
}
Vec2 V2(const json& p, const char* key, Vec2 def) {
  auto it = p.find(key);
  return it == p.end() ? def : V2(*it, def);
}
eng::AudioClip Clip(const json& p, const char* key, const char* def) {
  std::string path = Str(p, key, def);
  return path.empty() ? eng::AudioClip() : eng::AudioClip::Load(path);
}
eng::Template TemplateOf(const std::string& path) {
  return path.empty() ? eng::Template() : eng::Resources::LoadTemplate(path);
}

// ---- building blocks ----

Object* Child(Object& root, const std::string& name, Vec2 local = {0.f, 0.f}) {
  Object* o = eng::CreateObject(name);
  o->SetParent(&root, false);
  o->transform().SetLocalPosition(eng::Vec3(local, 0.f));
  return o;
}

eng::SpriteRenderer* Sprite(Object& o, const std::string& sprite, Vec2 size, int order) {
  auto* sr = o.Add<eng::SpriteRenderer>();
  sr->SetSprite(std::string_view(sprite));
  sr->SetSize(size);
  sr->SetSortingOrder(order);
  return sr;
}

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
void Marker(Object& o, const json& p, Vec2 size, eng::Color c) {
  if (Flag(p, "show", false)) Sprite(o, "Sprites/Props/TriggerMark", size, 0)->SetColor(c);
}

SimpleObjectPooler* Pool(Object& root, const std::string& name, const std::string& path) {
  Object* holder = Child(root, "Pool" + name);
  auto* pool = holder->Add<SimpleObjectPooler>();
  pool->GameObjectToPool = TemplateOf(path);
  return pool;
}

// ---- the triggers ----

// params: id, size [w, h], wall: {pos, size} (a map collider switched on), wallOn (default true)
void BuildCheckPoint(Object& root, const json& p) {
  root.SetName("CheckPoint");
  Area(root, V2(p, "size", {2.f, 4.f}));
  Sprite(root, "Sprites/Props/CheckPointOff", {1.f, 1.5f}, 3);
  auto* cp = root.Add<CheckPoint>();
  cp->checkPointID = Int(p, "id", 0);
  cp->MapColliderGoActive = Flag(p, "wallOn", true);
  cp->anim = root.Add<eng::Animator>("Props/CheckPoint");
  if (auto w = p.find("wall"); w != p.end() && w->is_object()) {
    Object* wall = Child(root, "MapCollider", V2(*w, "pos", {-3.f, 2.f}));
    wall->SetLayer(eng::Layers::NameToLayer("AirWall"));
    wall->Add<eng::BoxCollider>(V2(*w, "size", {1.f, 6.f}));
    wall->SetActive(false);
    cp->MapCollider = wall;
  }
}

// params: size, boss (an object's name), cutscene (default true), show
void BuildTTCutscene(Object& root, const json& p) {
  root.SetName("TTCutscene");
  Vec2 size = V2(p, "size", {1.f, 10.f});
  Area(root, size);
  Marker(root, p, size, eng::Color(1.f, 0.5f, 0.2f, 0.15f));
  auto* t = root.Add<TTCutscene>();
  t->bossName = Str(p, "boss");
  t->Cutscene = Flag(p, "cutscene", true);
  root.Add<eng::Animator>("Props/TTCutscene");
}

// params: size (the entry area before the door), type (1 armed), boss, goAhead (names), sfx
void BuildGate(Object& root, const json& p) {
  root.SetName("Gate");
  Vec2 size = V2(p, "size", {2.f, 4.f});
  Area(root, size, {-size.x / 2.f, size.y / 2.f - 0.5f});
  Object* door = Child(root, "Door", {0.5f, 1.5f});
  Solid(*door, {1.f, 4.f});
  Sprite(*door, "Sprites/Props/Gate", {1.f, 4.f}, 3);
  auto* g = root.Add<Gate>();
  g->type = Int(p, "type", 1);
  g->bossName = Str(p, "boss");
  g->goAheadName = Str(p, "goAhead");
  g->se = Clip(p, "sfx", "Audio/Sfx/gate");
  g->animator = root.Add<eng::Animator>("Props/Gate");
}

// params: size
void BuildGoAhead(Object& root, const json& p) {
  root.SetName(Str(p, "name", "GoAhead"));
  Area(root, V2(p, "size", {2.f, 4.f}));
  Object* arrow = Child(root, "Arrow", {0.f, 3.f});
  Sprite(*arrow, "Sprites/Props/GoAhead", {1.5f, 0.75f}, 4);
  auto* g = root.Add<GoAhead>();
  g->anim = root.Add<eng::Animator>("Props/GoAhead");
}

// params: size, bullets (six projectile template paths, or one for all), show
void BuildBossIntroArtistic(Object& root, const json& p) {
  root.SetName("BossIntroArtistic");
  Vec2 size = V2(p, "size", {2.f, 6.f});
  Area(root, size);
  Marker(root, p, size, eng::Color(1.f, 0.2f, 0.6f, 0.15f));
  auto* b = root.Add<BossIntroArtistic>();
  auto list = p.find("bullets");
  for (size_t i = 0; i < b->bulletVelocities.size(); ++i) {
    std::string path = "Bullets/Straight";
    if (list != p.end() && list->is_string()) path = list->get<std::string>();
    if (list != p.end() && list->is_array() && i < list->size() && (*list)[i].is_string())
      path = (*list)[i].get<std::string>();
    b->bulletVelocities[i] = TemplateOf(path);
  }
  root.Add<eng::Animator>("Props/BossIntroArtistic");
}

// A ledge that can be jumped through once from below. params: size (of the ledge)
void BuildOneWay(Object& root, const json& p) {
  root.SetName("OneWay");
  Vec2 size = V2(p, "size", {4.f, 0.5f});
  // The area sits under the ledge: reaching it from below opens the way.
  Area(root, {size.x, 1.5f}, {0.f, -1.f});
  Object* ledge = Child(root, "Ledge");
  Solid(*ledge, size);
  Sprite(*ledge, "Sprites/Props/OneWay", size, 2);
  auto* w = root.Add<OneWay>();
  w->animator = root.Add<eng::Animator>("Props/OneWay");
}

// params: size, buff (a template put on the character)
void BuildTTPop(Object& root, const json& p) {
  root.SetName("TTPop");
  Vec2 size = V2(p, "size", {1.f, 1.f});
  Area(root, size);
  Sprite(root, "Sprites/Props/Buff", size, 3);
  root.Add<TTPop>()->buff = TemplateOf(Str(p, "buff", "Props/BuffAura"));
}

void BuildBuffAura(Object& root, const json&) {
  root.SetName("BuffAura");
  Sprite(root, "Sprites/Props/Buff", {2.f, 2.f}, 6)->SetColor(eng::Color(1.f, 1.f, 1.f, 0.6f));
}

// ---- confetti ----

void BuildConfettiManager(Object& root, const json& p) {
  root.SetName("ConfettiManager");
  auto* m = root.Add<ConfettiManager>();
  m->objectPooler = Pool(root, "Confetti", "Props/Confetti");
  m->se = Clip(p, "sfx", "Audio/Sfx/confetti");
}

void BuildConfetti(Object& root, const json&) {
  root.SetName("Confetti");
  root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
  auto* sr = Sprite(root, "Sprites/Props/Confetti_0", {0.5f, 0.5f}, 30);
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
void BuildMovingPlatform(Object& root, const json& p) {
  root.SetName("MovingPlatform");
  root.SetTag("MovingPlatform");
  Vec2 size = V2(p, "size", {3.f, 0.5f});
  Solid(root, size);
  root.Add<eng::Body>(eng::BodyType::Kinematic);
  Sprite(root, "Sprites/Props/Platform", size, 2);
  auto* m = root.Add<MovingPlatform>();
  m->CycleOption = static_cast<MovingPlatform::CycleOptions>(std::clamp(Int(p, "cycle", 0), 0, 2));
  m->LoopInitialMovementDirection = Flag(p, "descending", false)
                                        ? MovingPlatform::MovementDirection::Descending
                                        : MovingPlatform::MovementDirection::Ascending;
  m->AccelerationType =
      static_cast<MovingPlatform::PossibleAccelerationType>(std::clamp(Int(p, "accel", 0), 0, 2));
  m->MovementSpeed = Num(p, "speed", 1.f);
  m->MinDistanceToGoal = Num(p, "minDistance", 0.1f);
  if (auto pts = p.find("points"); pts != p.end() && pts->is_array())
    for (const json& e : *pts) {
      if (!e.is_array() || e.size() < 2) continue;
      PathMovementElement el;
      el.PathElementPosition = eng::Vec3(V2(e, {0.f, 0.f}), 0.f);
      el.Delay = e.size() > 2 && e[2].is_number() ? e[2].get<float>() : 0.f;
      m->PathElements.push_back(el);
    }
  if (auto c = p.find("curve"); c != p.end() && c->is_array() && !c->empty()) {
    m->Acceleration.keys.clear();
    for (const json& k : *c) {
      Vec2 tv = V2(k, {0.f, 0.f});
      m->Acceleration.keys.push_back({tv.x, tv.y});
    }
  }
  if (Flag(p, "carry", true)) root.Add<PlatformCatcher>();
}

// params: bullet (template), angle, intervals [a, b], pool size is as needed
void BuildPopComponent(Object& root, const json& p) {
  root.SetName("PopComponent");
  Sprite(root, "Sprites/Props/Pop", {1.f, 1.f}, 3);
  auto* g = root.Add<GunnerVelocity>();
  g->objectPooler = Pool(root, "PopShots", Str(p, "bullet", "Bullets/Straight"));
  g->shootAngle = Int(p, "angle", 90);
  auto* pc = root.Add<PopComponent>();
  pc->gunnerVelocity = g;
  Vec2 iv = V2(p, "intervals", {2.f, 0.5f});
  pc->attackSpeed = {iv.x, iv.y};
}

// ---- pickups and props ----

// params: sfx
void BuildPickableItem(Object& root, const json& p) {
  root.SetName("PickableItem");
  Area(root, {0.8f, 0.8f});
  Sprite(root, "Sprites/Props/Pickup", {0.8f, 0.8f}, 4);
  root.Add<PickableItem>()->PickSfx = Clip(p, "sfx", "Audio/Sfx/pickup");
}

// A dropped item: params angle (-1 lies still), sfx (when picked), launch (sound of the throw)
void BuildBulletItem(Object& root, const json& p) {
  root.SetName("BulletItem");
  root.SetTag("Bullet");
  Area(root, {0.6f, 0.6f});
  Sprite(root, "Sprites/Props/Item", {0.6f, 0.6f}, 4);
  auto* body = root.Add<eng::Body>(eng::BodyType::Dynamic);
  body->SetGravityScale(0.f);  // it falls by its own step
  body->SetFreezeRotation(true);
  auto* item = root.Add<BulletItems>();
  item->bulletAudio = Clip(p, "launch", "Audio/Sfx/coin");
  root.Add<PickableItem>()->PickSfx = Clip(p, "sfx", "Audio/Sfx/coin");
  item->body2d = body;
  item->Init(Int(p, "angle", -1));
}

// params: size (the area), fg {pos, size} (the foreground picture, relative)
void BuildHideForeground(Object& root, const json& p) {
  root.SetName("HideForegroundTrigger");
  Vec2 size = V2(p, "size", {4.f, 4.f});
  Area(root, size);
  Object* fg = Child(root, "Foreground");
  const json fgp = p.value("fg", json::object());
  fg->transform().SetLocalPosition(eng::Vec3(V2(fgp, "pos", {0.f, 0.f}), 0.f));
  Sprite(*fg, "Sprites/Props/Foreground", V2(fgp, "size", size), 12);
  root.Add<HideForegroundTrigger>()->foregroundObj = fg;
}

// params: boost, size
void BuildJumper(Object& root, const json& p) {
  root.SetName("Jumper");
  Vec2 size = V2(p, "size", {1.5f, 0.5f});
  Area(root, size);
  Sprite(root, "Sprites/Props/Spring", size, 3);
  auto* j = root.Add<Jumper>();
  j->JumpPlatformBoost = Num(p, "boost", 20.f);
  j->animator = root.Add<eng::Animator>("Props/Jumper");
}

// params: width, depth (of the trigger below the rim), start [x, y] (restart point, relative)
void BuildAbysm(Object& root, const json& p) {
  root.SetName("Abysm");
  const float width = Num(p, "width", 4.f);
  const float depth = Num(p, "depth", 2.f);
  auto* center = Area(root, {width, depth});
  auto* a = root.Add<Abysm>();
  a->center = center;
  Object* start = Child(root, "StartPoint", V2(p, "start", {-width / 2.f - 2.f, 3.f}));
  a->startPoint = start;
  Object* left = Child(root, "Left", {-1.f, depth / 2.f});
  Object* right = Child(root, "Right", {1.f, depth / 2.f});
  a->left = left;
  a->right = right;
  Object* bottom = Child(root, "Bottom", {0.f, -depth / 2.f - 0.5f});
  a->bottom = Solid(*bottom, {1.f, 1.f});
  Sprite(*bottom, "Sprites/Props/Pit", {width, 1.f}, 1);
}

// ---- managers a map brings along ----

void BuildTheWorldColorS(Object& root, const json&) {
  root.SetName("TheWorldColorS");
  root.Add<TheWorldColorS>();
}

// params: type (0 or 1), times, sounds [paths] (entry i plays when i rescues are left)
void BuildAbysmManager(Object& root, const json& p) {
  root.SetName("AbysmManager");
  auto* m = root.Add<AbysmManager>();
  m->type = std::clamp(Int(p, "type", 0), 0, 1);
  m->times = Int(p, "times", 3);
  if (auto s = p.find("sounds"); s != p.end() && s->is_array()) {
    for (const json& e : *s)
      m->dieSE.push_back(e.is_string() ? eng::AudioClip::Load(e.get<std::string>()) : eng::AudioClip());
  } else {
    for (const char* path :
         {"Audio/Sfx/rescue0", "Audio/Sfx/rescue1", "Audio/Sfx/rescue2", "Audio/Sfx/rescue3"})
      m->dieSE.push_back(eng::AudioClip::Load(path));
  }
  Object* v = Child(root, "Vehicle", {0.f, 0.f});
  Sprite(*v, "Sprites/Props/Vehicle", {1.5f, 1.f}, 7);
  v->Add<eng::Animator>("Props/AbysmVehicle");
  m->vehicles = v;
}

// ---- the list: every object a map may place ----

struct Placeable {
  std::string_view path;
  void (*build)(Object&, const json&);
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
  for (const Placeable& p : kPlaceables) eng::Templates::Register(p.path, p.build);
}

std::vector<std::string_view> LevelObjectPaths() {
  std::vector<std::string_view> out;
  for (const Placeable& p : kPlaceables) out.push_back(p.path);
  return out;
}

namespace {
const bool kRegistered = (RegisterLevelObjects(), true);
}  // namespace
