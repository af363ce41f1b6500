// Object templates of the two-boss stage: the gunman with his four spawners, his partner with
// the blade it drives into the floor, the nest over the arena with its ricochets and debris, and
// the shots.
#include <string>

#include "bosses/story/ai_hol_horse.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "shell/hud/ui_slider.h"

namespace {
constexpr const char* kBullet = "Bullets/HolHorseBullet";
constexpr const char* kDownShot = "Bullets/HolHorseDownShot";
constexpr const char* kOverhead = "Bullets/HolHorseOverhead";
constexpr const char* kRicochet = "Bullets/HolHorseRicochet";
constexpr const char* kDebris = "Effects/HolHorseDebris";

GunnerVelocityDmg* Gun(eng::Object& root, const char* name, const char* tpl, eng::Vec2 offset, int angle) {
  eng::Object* o = AddChild(root, name, offset);
  auto* g = AddSpawner<GunnerVelocityDmg>(*o, eng::Templates::Find(tpl), std::string(name) + "Pool");
  g->shootAngle = angle;
  return g;
}

void Shot(eng::Object& root, const char* sprite, float radius, float speed, float life, float fall) {
  AddShot(root, Side::Enemy, sprite, radius);
  auto* b = root.Add<BulletVelocity>();
  b->dur = life;
  b->Speed = speed;
  b->rotation = true;
  b->ay = fall;
  root.Add<BulletHit>();
}

void RegisterShots() {
  RegisterTemplate(kBullet, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/HolHorseBullet", 0.2f, 16.f, 2.f, 0.f);
  });
  // Fired down from the air: it bounces off the floor as a ricochet.
  RegisterTemplate(kDownShot, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/HolHorseBullet", 0.2f, 14.f, 1.2f, 0.f);
    root.Add<AIHolHorseBullet>();
  });
  RegisterTemplate(kOverhead, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/HolHorseBullet", 0.2f, 13.f, 3.f, 0.f);
  });
  RegisterTemplate(kRicochet, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/HolHorseRicochet", 0.2f, 10.f, 1.5f, -0.4f);
  });
  RegisterTemplate(kDebris, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    AddLook(root, "Sprites/Effects/HolHorseDebris_0", {0.5f, 0.5f}, 21);
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    body->SetGravityScale(0.f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 0.8f;
    b->Speed = 6.f;
    b->ay = -0.5f;
  });
}

// The nest: a strip along the floor that catches the marked shots, the spawner above the arena and
// the two ricochet spawners.
void RegisterNest() {
  RegisterTemplate(AIHolHorseGunner::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    root.SetName(params.String("name", "HolHorseGunner"));
    root.SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    const eng::Vec2 strip = params.Vec2("size", {30.f, 0.6f});
    root.Add<eng::BoxCollider>(strip)->SetTrigger(true);
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    body->SetGravityScale(0.f);
    auto* g = root.Add<AIHolHorseGunner>();
    g->se = eng::AudioClip::Load("Audio/Sfx/hitLight");
    g->gunnerMoveAttack = Gun(root, "GunnerOverhead", kOverhead, {0.f, 0.f}, 0);
    g->gunnerMoveAttack->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    g->gunnerJumpJump = {Gun(root, "GunnerRicochet", kRicochet, {0.f, 0.f}, 90),
                         Gun(root, "GunnerRicochet1", kRicochet, {0.f, 0.f}, 90)};
    g->objectPooler = AddPool(root, "DebrisPool", eng::Templates::Find(kDebris));
    for (size_t i = 0; i < g->sprites.size(); ++i)
      g->sprites[i] = eng::LoadSprite("Sprites/Effects/HolHorseDebris_" + std::to_string(i));
  });
}

void RegisterPartner() {
  RegisterTemplate(AIHangedMan::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    root.SetName("HangedMan");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story07Hanged/Idle_0", {3.f, 3.f}, 6);
    root.Add<eng::Animator>("Bosses/HangedMan");
    // Its hurt area hangs from the body down to where a fighter's blows reach from the floor: it
    // hovers out of a jump's reach, and a foe nobody can touch would be no fight.
    root.Add<eng::BoxCollider>(eng::Vec2(1.2f, 6.f), eng::Vec2(0.f, -2.f));
    // The blade: an area the strike's clip switches on, moved to the floor below at each strike.
    Damager* blade = AddHitArea(root, "Sword", {0.f, -5.f}, {1.2f, 2.2f}, Side::Player);
    AddLook(blade->object(), "Sprites/Effects/HangedManSword", {1.5f, 2.5f}, 22);
    eng::Object* barObject = AddChild(root, "BodyBar");
    auto* bar = barObject->Add<UISliderBody>();
    auto* h = root.Add<AIHangedMan>();
    h->isFacingRight = false;
    h->uiSliderBody = bar;
    h->damagerAttack = blade;
    h->sword = &blade->object();
    // Sounds: the blade, its death, waking, and five seconds after waking.
    h->bossSE = LoadClips({"Audio/Sfx/slash", "Audio/Voice/HangedMan/death", "Audio/Voice/HangedMan/intro",
                           "Audio/Voice/HangedMan/phase"});
  });
}

void RegisterBoss() {
  RegisterTemplate(AIHolHorse::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    root.SetName("HolHorse");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story07/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/HolHorse");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    auto* a = root.Add<AIHolHorse>();
    a->isFacingRight = false;
    a->artistic = eng::LoadSprite("Sprites/BossIcon/7");
    a->gunnerAttack = Gun(root, "GunnerAttack", kBullet, {0.8f, 0.2f}, 0);
    a->gunnerMoveAttack = Gun(root, "GunnerMoveAttack", kBullet, {0.8f, 0.2f}, 0);
    a->gunnerJumpAttack = Gun(root, "GunnerJumpAttack", kDownShot, {0.6f, -0.2f}, 300);
    a->gunnerJumpJump = Gun(root, "GunnerJumpJump", kBullet, {0.6f, 0.4f}, 60);
    const std::string nest = params.String("gunner", "HolHorseGunner");
    if (eng::Object* n = eng::FindByName(nest)) a->aIHolHorseGunner = n->Get<AIHolHorseGunner>();
    a->hangedManGO = eng::Templates::Find(AIHangedMan::kTemplatePath);
    // 0 cue, 1 shot, 2 intro, 3 intro to character 2, 4 running off, 5 victory, 6 victory over
    // character 2, 7 intro to character 3.
    a->bossSE =
        LoadClips({"Audio/Voice/Boss07/action", "Audio/Sfx/shot", "Audio/Voice/Boss07/intro",
                   "Audio/Voice/Boss07/intro1", "Audio/Voice/Boss07/death", "Audio/Voice/Boss07/victory",
                   "Audio/Voice/Boss07/action1", "Audio/Voice/Boss07/spell"});
  });
}
}  // namespace

void AIHolHorse::RegisterTemplates() {
  RegisterShots();
  RegisterNest();
  RegisterPartner();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIHolHorse::RegisterTemplates(), true);
}  // namespace
