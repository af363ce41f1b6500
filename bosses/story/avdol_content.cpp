// Object templates of the first story boss: the boss with his shots, candle pool and eruption,
// the shots themselves and the bystander that his stage shows.
#include <string>

#include "bosses/story/ai_avdol.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "shell/stage/fire_red_hot.h"

namespace {
constexpr const char* kFireBall = "Bullets/AvdolFireBall";
constexpr const char* kCandle = "Bullets/AvdolFireCandle";
constexpr const char* kAnkh = "Bullets/AvdolFireAnkh";
constexpr const char* kEruption = "Effects/AvdolEruption";
constexpr const char* kBystander = "Props/AvdolBystander";

eng::SpriteRenderer* Look(eng::Object& o, const char* sprite, eng::Vec2 size, int order) {
  auto* sr = o.Add<eng::SpriteRenderer>();
  sr->SetSprite(std::string_view(sprite));
  sr->SetSize(size);
  sr->SetSortingOrder(order);
  return sr;
}

// An enemy shot: tagged for the time stop, on the enemies' side, hitting the player's.
Damager* Shot(eng::Object& root, const char* sprite, float radius) {
  root.SetTag("Bullet");
  root.SetLayer(eng::Layers::NameToLayer("Player2"));
  Look(root, sprite, eng::Vec2(radius * 2.f), 22);
  auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
  body->SetGravityScale(0.f);
  root.Add<eng::CircleCollider>(radius)->SetTrigger(true);
  auto* d = root.Add<Damager>();
  d->size = eng::Vec2(radius * 2.f);
  d->Layers = eng::Layers::GetMask({"Player1"});
  return d;
}

SimpleObjectPooler* Pool(eng::Object& parent, const char* name, const char* tpl) {
  eng::Object* o = eng::CreateObject(name);
  o->SetParent(&parent, false);
  auto* p = o->Add<SimpleObjectPooler>();
  p->GameObjectToPool = eng::Templates::Find(tpl);
  return p;
}

Damager* HitArea(eng::Object& root, const char* name, eng::Vec2 offset, eng::Vec2 size) {
  eng::Object* box = eng::CreateObject(name);
  box->SetParent(&root, false);
  box->transform().SetLocalPosition(eng::Vec3(offset, 0.f));
  box->SetActive(false);  // the clips switch it on and off
  auto* d = box->Add<Damager>();
  d->size = size;
  d->Layers = eng::Layers::GetMask({"Player1"});
  d->attacker = &root;
  return d;
}

GunnerVelocityDmg* Gun(eng::Object& root, const char* name, const char* tpl, eng::Vec2 offset, int count,
                       int spread) {
  eng::Object* o = eng::CreateObject(name);
  o->SetParent(&root, false);
  o->transform().SetLocalPosition(eng::Vec3(offset, 0.f));
  auto* g = o->Add<GunnerVelocityDmg>();
  g->objectPooler = Pool(*o, (std::string(name) + "Pool").c_str(), tpl);
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

eng::AudioClip Clip(const char* path) {
  return eng::AudioClip::Load(path);
}

void RegisterShots() {
  RegisterTemplate(kFireBall, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/FireBall_0", 0.35f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 12.f;
    b->bulletAudio = Clip("Audio/Placeholder/shot");
    root.Add<BulletHit>();
  });
  RegisterTemplate(kAnkh, [](eng::Object& root, const TemplateParams&) {
    Shot(root, "Sprites/Effects/Ankh_0", 0.4f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 10.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  RegisterTemplate(kCandle, [](eng::Object& root, const TemplateParams&) {
    Damager* d = Shot(root, "Sprites/Effects/Candle_0", 0.3f);
    auto* b = root.Add<BulletLinearTowards>();
    b->dur = 6.f;
    b->damager = d;
    root.Add<BulletHit>();
  });
  // One flame column of the eruption: it burns briefly, then goes back to its pool.
  RegisterTemplate(kEruption, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    Look(root, "Sprites/Effects/Eruption_0", {0.5f, 2.f}, 21);
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    body->SetGravityScale(0.f);
    root.Add<eng::BoxCollider>(eng::Vec2(0.5f, 2.f), eng::Vec2(0.f, 1.f))->SetTrigger(true);
    root.Add<DamagerTriggerList>();
    root.Add<Bullet>()->dur = 0.6f;
  });
  RegisterTemplate(kBystander, [](eng::Object& root, const TemplateParams&) {
    root.SetName("JosGO");
    Look(root, "Sprites/Demo/Hero/Idle_0", {1.5f, 2.f}, 2);
  });
}

void RegisterBoss() {
  RegisterTemplate(AIAvdol::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    root.SetName("Avdol");
    root.SetTag("AI");
    root.SetLayer(eng::Layers::NameToLayer("Player2"));
    Look(root, "Sprites/Boss/Story00/Idle_0", {3.f, 3.f}, 5);
    root.Add<eng::Animator>("Bosses/Avdol");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    Damager* move = HitArea(root, "MoveAttackDamager", {0.8f, 0.f}, {1.8f, 1.8f});
    Damager* jump = HitArea(root, "JumpAttackDamager", {0.4f, -0.4f}, {1.6f, 1.6f});
    GunnerVelocityDmg* ball = Gun(root, "GunnerFireBall", kFireBall, {0.8f, 0.2f}, 1, 0);
    GunnerVelocityDmg* ankh = Gun(root, "GunnerFireAnkh", kAnkh, {0.6f, 0.f}, 3, 20);
    eng::Object* fire = eng::CreateObject("FireRedHot");
    fire->SetParent(&root, false);
    Pool(*fire, "EruptionPool", kEruption);
    fire->Add<eng::Animator>("Effects/FireRedHot");
    auto* frh = fire->Add<FireRedHot>();
    frh->objectPooler = fire->GetInChildren<SimpleObjectPooler>();
    frh->se = Clip("Audio/Placeholder/explosion");
    auto* drift = root.Add<BossDrift>();
    drift->speed = 12.f;
    auto* a = root.Add<AIAvdol>();
    a->isFacingRight = false;
    a->gunnerFireBall = ball;
    a->moveAttackDamager = move;
    a->jumpAttackDamager = jump;
    a->fireCandlePooler = Pool(root, "FireCandlePool", kCandle);
    a->gunnerFireAnkh = ankh;
    a->fireRedHot = frh;
    a->bossSE = {Clip("Audio/Placeholder/voiceBoss"), Clip("Audio/Placeholder/voiceBoss1"),
                 Clip("Audio/Placeholder/voiceBoss"), Clip("Audio/Placeholder/voiceBoss1")};
    a->bossAction = {Clip("Audio/Placeholder/voiceBoss"), Clip("Audio/Placeholder/voiceBoss1"),
                     Clip("Audio/Placeholder/blip"),      Clip("Audio/Placeholder/voiceBoss1"),
                     Clip("Audio/Placeholder/shot"),      Clip("Audio/Placeholder/explosion")};
    const std::string jos = params.String("josGO", "JosGO");
    a->josGO = eng::FindByName(jos);
  });
}
}  // namespace

void AIAvdol::RegisterTemplates() {
  RegisterShots();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIAvdol::RegisterTemplates(), true);
}  // namespace
