/*
 * Shows a row of status effects and a lane of projectiles that repeat by themselves, without
 * input. Build makes one dummy per effect, puts the effect executors on a single caster object and
 * records each pairing as a row of the director. From then on the director works by countdown: a
 * row reapplies its effect when its timer runs out, and a separate timer steps through five kinds
 * of shot. Names of effects and shots observed at work are gathered in one set, seen.
 */
#include "shell/scenes/effects_demo_scene.h"

#include <nlohmann/json.hpp>

#include "core/baby_face_effect.h"
#include "core/bleeding_effect.h"
#include "core/bullet.h"
#include "core/burning_effect.h"
#include "core/common_effect_gunner.h"
#include "core/control_effects.h"
#include "core/fire_source.h"
#include "core/gunner_velocity.h"
#include "core/haste_effect.h"
#include "core/life_shot_effect.h"
#include "core/unit.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/stage/time_scale.h"

namespace ui = eng::ui;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kRowY = 2.f;
constexpr float kLaneY = -3.5f;
constexpr float kGroundTop = -4.5f;
// Comes to about 77.1 canvas pixels per unit. It holds because the canvas scales by height alone;
// a change to the camera size or the reference height must be repeated here.
constexpr float kPixelsPerUnit = 1080.f / 14.f;  // the canvas over a camera of size 7

// A dummy that never falls: it refills when low and, when asked, paces to show its afterimages.
class DemoDummy : public Unit {
 public:
  bool paces = false;
  float home = 0.f;
  void Upgrade() override {
    MaximumHP = 200;
    SetInitMoveSpeed(2);
  }
  void Update() override {
    // A third of 200 is about 66, so the refill starts below that.
    if (CurrentHP < MaximumHP / 3) HealFull();
    if (!paces) return;
    Vec3 p = transform().position();
    // The place is computed from the clock, not added up, so the dummy cannot drift from home. At
    // speed 2 this is sin(t), a cycle of about 6.3 seconds, and a higher moveSpeed paces faster.
    // The 0.6 swing plus half a body is 1.1 units, short of the neighbour's edge at 1.35.
    float x = home + std::sin(eng::Time::time() * moveSpeed * 0.5f) * 0.6f;
    transform().SetPosition(Vec3(x, p.y, p.z));
  }
};

DemoDummy* MakeDummy(const std::string& name, Vec2 at, const char* sprite) {
  eng::Object* o = eng::CreateObject(name);
  // Stays inactive until the components, size and home are set, so nothing wakes half built. The
  // returned dummy is already active.
  o->SetActive(false);
  o->SetLayer(eng::Layers::NameToLayer("Player2"));
  o->SetTag("AI");
  o->transform().SetPosition(Vec3(at, 0.f));
  auto* sr = o->Add<eng::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSize({1.f, 2.f});
  o->Add<eng::BoxCollider>(Vec2(1, 2));
  auto* d = o->Add<DemoDummy>();
  d->home = at.x;
  o->SetActive(true);
  return d;
}

// The default is an explicit empty object because a default-constructed json value is null. Each
// pool gets a child object of its own under the holder.
SimpleObjectPooler* Pool(eng::Object& holder, const char* tpl,
                         nlohmann::json params = nlohmann::json::object()) {
  eng::Object* o = eng::CreateObject(std::string("Pool") + tpl);
  o->SetParent(&holder);
  auto* p = o->Add<SimpleObjectPooler>();
  p->GameObjectToPool = eng::Templates::Find(tpl).WithParams(std::move(params));
  return p;
}

ui::Text* Label(eng::Object* canvas, const std::string& text, Vec2 world, float size) {
  eng::Object* o = ui::CreateUIObject("Label", canvas, {0, 0}, {220, 50});
  ui::RectTransform& r = ui::RectOf(*o);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Anchored at the canvas centre, which matches world (0, 0) only because the camera sits at the
  // origin: a label at (0, 5.8) lands about 447 pixels above the middle.
  r.SetAnchoredPosition(world * kPixelsPerUnit);
  auto* t = o->Add<ui::Text>();
  t->SetFontSize(size);
  t->SetAlignment(eng::TextAnchor::MiddleCenter);
  t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  t->SetOutlineColor(eng::Color::Black());
  t->SetOutlineWidth(2.f);
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

template <class E>
E* Exec(eng::Object& caster) {
  return caster.Add<E>();
}

}  // namespace

// ---- the director ----

void EffectsDemoDirector::Update() {
  float dt = eng::Time::deltaTime();
  for (Row& r : rows) {
    r.timer -= dt;
    if (r.timer <= 0.f) {
      // Adding the period instead of assigning it carries the overshoot over: a 1-second row at
      // -0.01 restarts at 0.99, so the rhythm does not slip with the frame rate.
      r.timer += r.every;
      Apply(r);
    }
    // Looks for a live buff on the dummy, so an effect is noted when it has taken hold, not merely
    // when it was asked for.
    if (Unit* u = r.dummy.get())
      for (const auto& b : u->buffs)
        if (b) seen.insert(r.family);
  }
  // The flame sweeps over the oiled dummy a while after its fifth coat.
  oilTime_ += dt;
  if (eng::Object* f = flame.get()) {
    // The 7-second cycle equals five coats at 1.4 seconds. Coats fall at about 0.5, 1.9, 3.3 and
    // 4.7 before the first sweep at 5.5; later sweeps find five since the one before.
    float phase = std::fmod(oilTime_, 7.f);
    f->SetActive(phase > 5.5f && phase < 6.f);
  }
  // The overlay: hurt for a while, then healed, which ends it.
  babyTime_ += dt;
  for (Row& r : rows)
    if (r.family == "BabyFace" && std::fmod(babyTime_, 9.f) > 5.f)
      if (Unit* u = r.dummy.get(); u && u->CurrentHP < u->MaximumHP) u->HealFull();
  shotTimer -= dt;
  if (shotTimer <= 0.f) {
    shotTimer += 0.8f;
    Shoot();
  }
}

void EffectsDemoDirector::Apply(Row& r) {
  Unit* u = r.dummy.get();
  BuffExecutor* e = r.executor.get();
  if (!u || !e) return;
  // Halving 200 leaves 100, which is above the level at which the dummy refills itself. The damage
  // goes first, since a return to full health is what ends this effect.
  if (r.family == "BabyFace") u->UpdateHP(-u->MaximumHP / 2);
  e->AddBuff(u);
}

void EffectsDemoDirector::Shoot() {
  // Each kind is written down once one of its shots is really in flight.
  auto flying = [this](GunnerVelocity* g, const char* kind) {
    if (g && g->go && g->go->IsActiveSelf()) seen.insert(kind);
  };
  // The counter is raised after use, so the first call fires case 0. At 0.8 seconds a shot, the
  // five kinds take 4 seconds to come round.
  switch (shot++ % 5) {
    case 0:
      if (GunnerVelocity* g = fan.get()) g->Fire(true);
      flying(fan.get(), "Straight");
      break;
    case 1:
      if (GunnerVelocity* g = shard.get()) g->Fire(true);
      flying(shard.get(), "IceShard");
      break;
    case 2:
      if (GunnerVelocity* g = homing.get()) {
        eng::Object* t = homingTarget.get();
        g->Fire(true, t ? &t->transform() : nullptr);
        // go is the shot just fired and may be empty, so it is checked before being aimed at the
        // target.
        if (eng::Object* o = g->go.get(); o && t)
          if (auto* b = o->Get<BulletLinearTowards>()) b->Init(7, t, 8);
      }
      flying(homing.get(), "Homing");
      break;
    case 3:
      if (eng::Object* w = waveGun.get())
        if (auto* pool = w->Get<SimpleObjectPooler>())
          if (eng::Object* o = pool->GetPooledGameObject())
            if (auto* b = o->Get<BulletWave>()) {
              Vec3 p = w->transform().position();
              b->Init(Vec2(p.x, p.y));
              seen.insert("Wave");
            }
      break;
    default:
      if (GunnerPosition* g = field.get()) g->Fire(true);
      // Searches the whole scene, so a force field left from an earlier round of shots counts as
      // well.
      if (!eng::FindAll<BulletForce>().empty()) seen.insert("Force");
      break;
  }
}

// ---- the scene ----

void EffectsDemoScene::Build() {
  // Creates the sound hub only if none exists yet, so entering from another scene does not make a
  // second one.
  if (!SoundManager::Instance())
    if (eng::Template t = eng::Resources::LoadTemplate(SoundManager::kTemplatePath)) eng::Instantiate(t);
  for (const char* path : {"UI/FloatImg", "Managers/CommonEffectGunner", "Managers/ArtisticGunner"})
    if (eng::Template t = eng::Resources::LoadTemplate(path)) eng::Instantiate(t);
  eng::CreateObject("TimeScale")->Add<TimeScale>();

  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 0, -10));
  auto* c = cam->Add<eng::Camera>();
  c->SetOrthographicSize(7.f);
  c->SetBackgroundColor(eng::Color(0.22f, 0.24f, 0.32f, 1.f));

  eng::Object* ground = eng::CreateObject("Ground");
  ground->SetLayer(eng::Layers::NameToLayer("Platforms"));
  ground->transform().SetPosition(Vec3(0.f, kGroundTop - 0.5f, 0.f));
  ground->Add<eng::BoxCollider>(Vec2(30.f, 1.f));
  auto* gr = ground->Add<eng::SpriteRenderer>();
  gr->SetSprite("Sprites/Demo/Floor");
  gr->SetSize({30.f, 1.f});

  eng::Object* canvasObj = eng::CreateObject("EffectsDemoCanvas");
  auto* canvas = canvasObj->Add<ui::Canvas>();
  canvas->SetReferenceResolution({1920, 1080});
  // A match of 1 scales by height only, the condition kPixelsPerUnit depends on.
  canvas->SetMatchWidthOrHeight(1.f);
  canvas->SetSortingOrder(20);
  Label(canvasObj, "状态效果", {0.f, 5.8f}, 44);
  Label(canvasObj, "弹幕", {0.f, -1.2f}, 44);

  auto* director = eng::CreateObject("EffectsDemo")->Add<EffectsDemoDirector>();
  // The executors share this one object. They are told their target on each AddBuff call, so they
  // need not sit near the dummies.
  eng::Object* caster = eng::CreateObject("Caster");
  caster->transform().SetPosition(Vec3(0.f, kRowY - 3.f, 0.f));

  auto* burning = Exec<BurningExecutor>(*caster);
  burning->fx = eng::Templates::Find("Effects/Burning");
  burning->SetDmg(2);
  auto* haze = Exec<HazeExecutor>(*caster);
  haze->fx = eng::Templates::Find("Effects/Haze");
  haze->SetDmg(2);
  auto* bleeding = Exec<BleedingExecutor>(*caster);
  bleeding->bleedingBuff = eng::Templates::Find("Effects/BleedingStack");
  bleeding->objectPooler = Pool(*caster, "Effects/BleedBurst");
  bleeding->se = eng::AudioClip::Load("Audio/Placeholder/explosion");
  bleeding->SetDmg(20, 1);
  auto* oil = Exec<OilExecutor>(*caster);
  oil->oilBuff = eng::Templates::Find("Effects/OilStack");
  oil->objectPooler = Pool(*caster, "Effects/OilIgnite");
  oil->se = eng::AudioClip::Load("Audio/Placeholder/explosion");
  oil->SetDmg(6);
  auto* freeze = Exec<FreezeExecutor>(*caster);
  freeze->freezeBuff = eng::Templates::Find("Effects/Freeze");
  auto* bubble = Exec<BubbleBarrierExecutor>(*caster);
  bubble->bubbleBarrierBuff = eng::Templates::Find("Effects/BubbleBarrier");
  auto* stun = Exec<StunExecutor>(*caster);
  stun->fx = eng::Templates::Find("Effects/StunMarker");
  stun->SetDur(3.f);
  auto* nova = Exec<NovaExecutor>(*caster);
  nova->Init(true, 4.f, 0.3f);
  auto* upheaval = Exec<UpheavalExecutor>(*caster);
  upheaval->Init(4.f, 0.5f);
  auto* haste = Exec<HasteExecutor>(*caster);
  auto* lock = Exec<WhitesnakeExecutor>(*caster);
  lock->whitesnakeBuff = eng::Templates::Find("Effects/WhitesnakeRing");
  auto* baby = Exec<BabyFaceExecutor>(*caster);
  baby->babyFaceBuff = eng::Templates::Find("Effects/BabyFace");
  auto* life = Exec<LifeShotExecutor>(*caster);
  life->giornoLifeShotPooler = Pool(*caster, "Effects/LifeShot");
  life->SetType(1);
  life->artistic = eng::LoadSprite("Sprites/Effects/LifeShotArt");
  life->se = {eng::AudioClip::Load("Audio/Placeholder/hit"), eng::AudioClip::Load("Audio/Placeholder/hit")};

  // The name is more than a caption: "Haste", "Oil" and "BabyFace" are compared as text here and
  // in the director, so renaming one drops its special handling without an error.
  struct Family {
    const char* name;
    const char* label;
    BuffExecutor* executor;
    float every;
  };
  const Family families[] = {
      {"Burning", "燃烧", burning, 7.f},   {"Haze", "毒雾", haze, 7.f},
      {"Bleeding", "流血", bleeding, 1.f}, {"Oil", "油", oil, 1.4f},
      {"Freeze", "冰冻", freeze, 6.f},     {"BubbleBarrier", "泡泡", bubble, 4.f},
      {"Stun", "眩晕", stun, 5.f},         {"Nova", "减速", nova, 6.f},
      {"Upheaval", "迟缓", upheaval, 6.f}, {"Haste", "加速", haste, 16.f},
      {"Whitesnake", "封印", lock, 4.f},   {"LifeShot", "残影", life, 6.f},
      {"BabyFace", "黑暗", baby, 9.f},
  };
  const int n = static_cast<int>(std::size(families));
  const float spacing = 1.85f;
  for (int i = 0; i < n; ++i) {
    const Family& f = families[i];
    // Centres the row on x = 0. With 13 entries the first stands at -11.1, the seventh at 0 and
    // the last at 11.1, inside a 16:9 view about 12.4 units to each side.
    float x = (static_cast<float>(i) - (n - 1) * 0.5f) * spacing;
    DemoDummy* d = MakeDummy(std::string("Dummy") + f.name, {x, kRowY}, "Sprites/Demo/Dummy");
    d->paces = std::string(f.name) == "Haste";
    Label(canvasObj, f.label, {x, kRowY + 2.2f}, 30);
    // First timers run from 0.2 to 1.4 seconds in steps of 0.1, so the effects do not all start in
    // the same frame.
    director->rows.push_back({f.name, d, f.executor, f.every, 0.2f + 0.1f * static_cast<float>(i)});
    if (std::string(f.name) == "Oil") {
      eng::Object* flame = eng::CreateObject("Flame");
      flame->transform().SetPosition(Vec3(x, kRowY, 0.f));
      // A trigger reports the overlap without pushing the dummy it is placed on.
      flame->Add<eng::BoxCollider>(Vec2(1.2f, 1.2f))->SetTrigger(true);
      flame->Add<FireSource>();
      auto* fr = flame->Add<eng::SpriteRenderer>();
      fr->SetSprite("Sprites/Effects/Flame");
      fr->SetSortingOrder(25);
      // Starts switched off; the director turns it on for half a second in each cycle.
      flame->SetActive(false);
      director->flame = flame;
    }
  }

  // The shooting lane: guns on the left, targets on the right.
  eng::Object* guns = eng::CreateObject("Guns");
  guns->transform().SetPosition(Vec3(-11.f, kLaneY, 0.f));
  // Marks the shots as belonging to Player1, while the dummies stand on the Player2 layer.
  const nlohmann::json mine = {{"side", "Player1"}};
  auto* fan = guns->Add<GunnerVelocity>();
  fan->objectPooler = Pool(*guns, "Bullets/Straight", mine);
  fan->SetRaycastAccurate(3);
  fan->angleDistance = 8;
  fan->shootAngle = 4;
  eng::Object* high = eng::CreateObject("HighGun");
  high->SetParent(guns, false);
  // Ends up at y = -0.5 in the world, 3 units above the lane, so its shots start apart from those
  // of the main gun.
  high->transform().SetLocalPosition(Vec3(0.f, 3.f, 0.f));
  auto* shard = high->Add<GunnerVelocity>();
  shard->objectPooler = Pool(*guns, "Bullets/IceShard", mine);
  shard->shootAngle = 10;
  auto* homing = guns->Add<GunnerVelocity>();
  homing->objectPooler = Pool(*guns, "Bullets/Homing", mine);
  eng::Object* waveGun = eng::CreateObject("WaveGun");
  waveGun->SetParent(guns, false);
  waveGun->transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
  // The pool sits on the gun object itself because Shoot looks it up there with Get.
  waveGun->Add<SimpleObjectPooler>()->GameObjectToPool =
      eng::Templates::Find("Bullets/Wave").WithParams(mine);
  eng::Object* fieldAt = eng::CreateObject("FieldPoint");
  fieldAt->transform().SetPosition(Vec3(4.f, kLaneY, 0.f));
  auto* field = guns->Add<GunnerPosition>();
  field->objectPooler = Pool(*guns, "Bullets/Force", mine);
  // Places the field at x = 4, two units in front of the first target, instead of at the guns.
  field->shootPoint = fieldAt;
  director->fan = fan;
  director->shard = shard;
  director->homing = homing;
  director->waveGun = waveGun;
  director->field = field;
  for (int i = 0; i < 3; ++i) {
    // The targets stand at x = 6, 8 and 10; the middle one is what the homing shot steers for.
    DemoDummy* t = MakeDummy("Target" + std::to_string(i), {6.f + 2.f * static_cast<float>(i), kLaneY},
                             "Sprites/Demo/Target");
    if (i == 1) director->homingTarget = &t->object();
  }
}

void EffectsDemoScene::Register() {
  eng::Scenes::Register(kName, kBuildIndex, &EffectsDemoScene::Build);
}

namespace {
// Exists for its initialiser, which registers the scene before main runs; the value itself carries
// no meaning.
const bool kRegistered = (EffectsDemoScene::Register(), true);
}  // namespace
