// Object templates of the twelfth story stage: the mid-stage boss with her body bar, shots and
// trigger, the gate she holds shut, and the face of the second arena with its eyes, mouth,
// whirlpool, spawners, the arena wall it raises and its teeth.
#include <string>

#include "bosses/story/ai_high_priestess.h"
#include "bosses/story/ai_high_priestess1.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "shell/hud/ui_slider.h"
#include "shell/stage/stage_triggers.h"

namespace {
constexpr const char* kShot = "Bullets/HighPriestessShot";
constexpr const char* kGroundShot = "Bullets/HighPriestessGroundShot";
constexpr const char* kSpray = "Bullets/HighPriestessSpray";
constexpr const char* kDrop = "Bullets/HighPriestessDrop";
constexpr const char* kBite = "Bullets/HighPriestessBite";
constexpr const char* kGlare = "Bullets/HighPriestessGlare";
constexpr const char* kTrigger = "Props/HighPriestessTrigger";
constexpr const char* kGate = "Props/HighPriestessGate";
constexpr const char* kWarning = "Sprites/Effects/HighPriestessWarning";
constexpr eng::Vec2 kBossLook{4.5f, 4.5f};  // a 72-pixel frame: half as tall again as a fighter

// A straight or arcing shot of the given look, speed, life and pull per physics step.
void Shot(const char* path, const char* sprite, float radius, float speed, float dur, float ay) {
  RegisterTemplate(path, [=](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, sprite, radius);
    auto* b = root.Add<BulletVelocity>();
    b->dur = dur;
    b->Speed = speed;
    b->ay = ay;
    root.Add<BulletHit>();
  });
}

void RegisterShots() {
  Shot(kShot, "Sprites/Effects/HighPriestessShot", 0.35f, 12.f, 3.f, 0.f);
  Shot(kGroundShot, "Sprites/Effects/HighPriestessGroundShot", 0.35f, 10.f, 3.f, 0.f);
  // The whirlpool throws its shots up out of the mouth; they fall back across the arena.
  Shot(kSpray, "Sprites/Effects/HighPriestessSpray", 0.3f, 13.f, 3.f, -0.35f);
  Shot(kDrop, "Sprites/Effects/HighPriestessDrop", 0.3f, 7.f, 3.f, 0.f);
  Shot(kBite, "Sprites/Effects/HighPriestessBite", 0.35f, 9.f, 3.f, 0.f);
  Shot(kGlare, "Sprites/Effects/HighPriestessGlare", 0.3f, 11.f, 3.f, 0.f);
}

// A spawner on a child of its own.
GunnerVelocityDmg* Gun(eng::Object& root, const char* name, const char* shot, eng::Vec2 at, int angle,
                       int count, int spread) {
  eng::Object* o = AddChild(root, name, at);
  auto* g = AddSpawner<GunnerVelocityDmg>(*o, eng::Templates::Find(shot), std::string(name) + "Pool");
  g->shootAngle = angle;
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

eng::BoxCollider* Area(eng::Object& o, eng::Vec2 size) {
  o.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
  auto* c = o.Add<eng::BoxCollider>(size);
  c->SetTrigger(true);
  return c;
}

// params: size, boss (her object's name)
void RegisterTrigger() {
  RegisterTemplate(kTrigger, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("HighPriestessTrigger");
    Area(root, p.Vec2("size", {1.f, 14.f}));
    root.Add<AIHighPriestessTrigger>()->bossName = p.String("boss", "HighPriestess");
  });
}

// The way to the second arena: a door as tall as the picture, opened by her death.
// params: goAhead (the sign's name), height
void RegisterGate() {
  RegisterTemplate(kGate, [](eng::Object& root, const TemplateParams& p) {
    root.SetName(p.String("name", "Gate"));
    const float h = p.Float("height", 16.f);
    eng::Object* door = AddChild(root, "Door", {0.f, h / 2.f});
    door->SetLayer(eng::Layers::NameToLayer("Platforms"));
    door->Add<eng::BoxCollider>(eng::Vec2(1.f, h));
    AddLook(*door, "Sprites/Props/HighPriestessGate", {1.f, h}, 3);
    auto* g = root.Add<Gate>();
    g->type = 0;
    g->goAheadName = p.String("goAhead", "GoAhead");
    g->se = eng::AudioClip::Load(p.String("sfx", "Audio/Sfx/gate"));
    g->animator = root.Add<eng::Animator>("Props/Gate");
  });
}

// params: gate (the gate's name)
void RegisterMidBoss() {
  RegisterTemplate(AIHighPriestess::kTemplatePath, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("HighPriestess");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story12/Idle_0", kBossLook, 5);
    root.Add<eng::Animator>("Bosses/HighPriestess");
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 2.6f), eng::Vec2(0.f, 0.3f));
    Damager* dive = AddHitArea(root, "MoveAttackDamager", {0.f, 0.f}, {1.8f, 2.4f}, Side::Player);
    Damager* rush = AddHitArea(root, "JumpJumpDamager", {0.6f, 0.f}, {1.8f, 2.2f}, Side::Player);
    eng::Object* barObject = AddChild(root, "BodyBar");
    auto* bar = barObject->Add<UISliderBody>();
    auto* h = root.Add<AIHighPriestess>();
    h->isFacingRight = false;
    h->uiSliderBody = bar;
    h->artistic = eng::Resources::LoadSprite(kWarning);
    h->gunnerAttack = Gun(root, "GunnerAttack", kShot, {0.8f, 0.3f}, 0, 1, 0);
    h->moveAttackDamager = dive;
    h->gunnerJumpAttack = Gun(root, "GunnerJumpAttack", kGroundShot, {0.f, 0.f}, 0, 1, 0);
    h->jumpJumpDamager = rush;
    h->gateName = p.String("gate", "Gate");
  });
}

// params: wallX (the arena's left wall from the face), teeth are placed by the map
void RegisterFace() {
  RegisterTemplate(AIHighPriestess1::kTemplatePath, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("HighPriestess1");
    // It cannot be struck: only its teeth can.
    root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    AddLook(root, "Sprites/Boss/Story12Face/Face", {20.f, 12.f}, -6);
    root.Add<eng::Animator>("Bosses/HighPriestess1");
    root.Add<eng::BoxCollider>(eng::Vec2(2.f, 2.f))->SetTrigger(true);
    auto* f = root.Add<AIHighPriestess1>();
    f->isFacingRight = true;

    eng::Object* eyes = AddChild(root, "Eye", {0.f, 1.5f});
    AddLook(*eyes, "Sprites/Boss/Story12Face/EyesClosed", {8.f, 2.f}, -5);
    f->eye = eyes->Add<eng::Animator>("Bosses/HighPriestess1Eye");
    for (size_t i = 0; i < 2; ++i) {
      eng::Object* pupil = AddChild(*eyes, i == 0 ? "PupilL" : "PupilR", {i == 0 ? -2.5f : 2.5f, 0.f});
      AddLook(*pupil, "Sprites/Boss/Story12Face/Pupil", {1.f, 1.f}, -4);
      pupil->SetActive(false);
      f->eyeTransforms[i] = pupil;
    }
    eng::Object* mouth = AddChild(root, "Mouth", {0.f, -3.f});
    AddLook(*mouth, "Sprites/Boss/Story12Face/MouthClosed", {10.f, 2.f}, -5);
    f->mouth = mouth->Add<eng::Animator>("Bosses/HighPriestess1Mouth");
    eng::Object* eddy = AddChild(root, "Eddy", {0.f, -3.f});
    AddLook(*eddy, "Sprites/Effects/HighPriestessEddy", {6.f, 2.f}, -3);
    eddy->SetActive(false);
    f->eddy = eddy;

    eng::Object* wall = AddChild(root, "MapColliderV", {p.Float("wallX", -13.f), 3.5f});
    wall->SetLayer(eng::Layers::NameToLayer("AirWall"));
    wall->Add<eng::BoxCollider>(eng::Vec2(1.f, 30.f));
    wall->SetActive(false);
    f->MapColliderV = wall;

    f->artistic = eng::Resources::LoadSprite(kWarning);
    f->attackArtP = AddChild(root, "AttackArtP", {0.f, -2.f});
    f->attackGunner = Gun(root, "AttackGunner", kSpray, {0.f, -2.5f}, 90, 3, 30);
    f->jumpAttackArtP = AddChild(root, "JumpAttackArtP", {0.f, -3.f});
    f->jumpAttackGunner = Gun(root, "JumpAttackGunner", kBite, {0.f, -3.f}, 90, 5, 45);
    f->jumpJumpArtP = AddChild(root, "JumpJumpArtP", {0.f, 1.f});
    auto* glare = Gun(root, "JumpJumpGunner", kGlare, {0.f, 1.f}, 0, 1, 0);
    glare->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    f->jumpJumpGunner = glare;
    // The volley falls from a row of points above the arena, 4.5 apart.
    eng::Object* row = AddChild(root, "MoveAttackShootPoint", {0.f, 6.f});
    f->moveAttackShootPoint = row;
    for (int i = 0; i < 5; ++i)
      f->moveAttackPoints.push_back(
          AddChild(*row, "Point" + std::to_string(i), {-9.f + 4.5f * static_cast<float>(i), 0.f}));
    f->moveAttackGunner = Gun(root, "MoveAttackGunner", kDrop, {0.f, 6.f}, -90, 1, 0);
    // Voices: intro, the first lost point.
    f->bossSE = LoadClips({"Audio/Voice/Boss12/intro", "Audio/Voice/Boss12/phase"});
  });
}

// params: face (the face's name)
void RegisterTooth() {
  RegisterTemplate(AIHighPriestess1Tooth::kTemplatePath, [](eng::Object& root, const TemplateParams& p) {
    root.SetName("Tooth");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story12Face/Tooth_0", {0.8f, 1.5f}, 4);
    root.Add<eng::Animator>("Bosses/HighPriestess1Tooth");
    root.Add<eng::BoxCollider>(eng::Vec2(0.7f, 1.4f));
    auto* t = root.Add<AIHighPriestess1Tooth>();
    t->faceName = p.String("face", "HighPriestess1");
  });
}
}  // namespace

void AIHighPriestess::RegisterTemplates() {
  RegisterShots();
  RegisterTrigger();
  RegisterGate();
  RegisterMidBoss();
}

void AIHighPriestess1::RegisterTemplates() {
  RegisterFace();
  RegisterTooth();
}

namespace {
const bool kRegistered = (AIHighPriestess::RegisterTemplates(), AIHighPriestess1::RegisterTemplates(), true);
}  // namespace
