// Object templates of the first story boss: the boss with his shots, candle pool and eruption,
// the shots themselves and the bystander that his stage shows.
#include <string>

#include "bosses/story/ai_avdol.h"
#include "bosses/story/fire_red_hot.h"
#include "core/bullet.h"
#include "core/bullet_hit.h"
#include "core/damager.h"
#include "core/damager_trigger.h"
#include "core/gunner_velocity.h"
#include "core/object_pooler.h"
#include "core/template_params.h"
#include "core/template_parts.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"

namespace {
constexpr const char* kFireBall = "Bullets/AvdolFireBall";
constexpr const char* kCandle = "Bullets/AvdolFireCandle";
constexpr const char* kAnkh = "Bullets/AvdolFireAnkh";
constexpr const char* kEruption = "Effects/AvdolEruption";
constexpr const char* kBystander = "Props/AvdolBystander";

// A spawner on a child at the boss's hand, firing from a pool of its own.
GunnerVelocityDmg* Gun(eng::Object& root, const char* name, const char* tpl, eng::Vec2 offset, int count,
                       int spread) {
  // The pool is named after the gun, for example GunnerFireBallPool, which keeps the pools of the
  // two guns apart.
  eng::Object* o = AddChild(root, name, offset);
  auto* g = AddSpawner<GunnerVelocityDmg>(*o, eng::Templates::Find(tpl), std::string(name) + "Pool");
  // The fire ball passes 1 and 0 for a single shot without spread; the ankh passes 3 and 20 for a
  // spread volley.
  g->raycastAccurate = count;
  g->angleDistance = spread;
  return g;
}

void RegisterShots() {
  RegisterTemplate(kFireBall, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/FireBall_0", 0.35f);
    auto* b = root.Add<BulletVelocity>();
    // Life times speed gives the reach: 3 at 12 is about 36 units here, against 30 for the ankh at
    // speed 10.
    b->dur = 3.f;
    b->Speed = 12.f;
    b->bulletAudio = eng::AudioClip::Load("Audio/Placeholder/shot");
    root.Add<BulletHit>();
  });
  RegisterTemplate(kAnkh, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/Ankh_0", 0.4f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 10.f;
    b->rotation = true;
    root.Add<BulletHit>();
  });
  RegisterTemplate(kCandle, [](eng::Object& root, const TemplateParams&) {
    // The damager is kept this time, because BulletLinearTowards holds a pointer to it. No speed
    // is set here either, only a life of 6.
    Damager* d = AddShot(root, Side::Enemy, "Sprites/Effects/Candle_0", 0.3f);
    auto* b = root.Add<BulletLinearTowards>();
    b->dur = 6.f;
    b->damager = d;
    root.Add<BulletHit>();
  });
  // One flame column of the eruption: it burns briefly, then goes back to its pool.
  RegisterTemplate(kEruption, [](eng::Object& root, const TemplateParams&) {
    root.SetTag("Bullet");
    AddLook(root, "Sprites/Effects/Eruption_0", {0.5f, 2.f}, 21);
    auto* body = root.Add<eng::Body>(eng::BodyType::Kinematic);
    body->SetGravityScale(0.f);
    // The box is 2 high and its centre is raised by 1, so it spans 0 to 2 above the object's
    // position: the column stands on the point where it is placed.
    root.Add<eng::BoxCollider>(eng::Vec2(0.5f, 2.f), eng::Vec2(0.f, 1.f))->SetTrigger(true);
    root.Add<DamagerTriggerList>();
    // A plain Bullet is used for its lifetime alone. The column has no velocity component and its
    // gravity is 0, so it stays put for 0.6.
    root.Add<Bullet>()->dur = 0.6f;
  });
  RegisterTemplate(kBystander, [](eng::Object& root, const TemplateParams&) {
    // This name has to match the fallback in RegisterBoss, which finds the bystander by it.
    root.SetName("JosGO");
    AddLook(root, "Sprites/Demo/Hero/Idle_0", {1.5f, 2.f}, 2);
  });
}

void RegisterBoss() {
  RegisterTemplate(AIAvdol::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    root.SetName("Avdol");
    root.SetTag("AI");
    root.SetLayer(SideLayer(Side::Enemy));
    AddLook(root, "Sprites/Boss/Story00/Idle_0", {4.5f, 4.5f}, 5);
    root.Add<eng::Animator>("Bosses/Avdol");
    root.Add<eng::BoxCollider>(eng::Vec2(1.f, 2.f));
    Damager* move = AddHitArea(root, "MoveAttackDamager", {0.8f, 0.f}, {1.8f, 1.8f}, Side::Player);
    Damager* jump = AddHitArea(root, "JumpAttackDamager", {0.4f, -0.4f}, {1.6f, 1.6f}, Side::Player);
    GunnerVelocityDmg* ball = Gun(root, "GunnerFireBall", kFireBall, {0.8f, 0.2f}, 1, 0);
    GunnerVelocityDmg* ankh = Gun(root, "GunnerFireAnkh", kAnkh, {0.6f, 0.f}, 3, 20);
    eng::Object* fire = AddChild(root, "FireRedHot");
    // The pool must exist before GetInChildren runs below, or the search would find nothing. It
    // hangs under this child rather than the root, so the search cannot pick up the candle pool or
    // a gun's pool.
    AddPool(*fire, "EruptionPool", eng::Templates::Find(kEruption));
    fire->Add<eng::Animator>("Effects/FireRedHot");
    auto* frh = fire->Add<FireRedHot>();
    frh->objectPooler = fire->GetInChildren<SimpleObjectPooler>();
    frh->se = eng::AudioClip::Load("Audio/Placeholder/explosion");
    auto* drift = root.Add<BossDrift>();
    drift->speed = 12.f;
    auto* a = root.Add<AIAvdol>();
    a->isFacingRight = false;
    a->gunnerFireBall = ball;
    a->moveAttackDamager = move;
    a->jumpAttackDamager = jump;
    // Candles have no gun of their own, so the boss gets the pool itself and takes them from it
    // directly.
    a->fireCandlePooler = AddPool(root, "FireCandlePool", eng::Templates::Find(kCandle));
    a->gunnerFireAnkh = ankh;
    a->fireRedHot = frh;
    // Voices: intro, death, intro to character 7, victory.
    a->bossSE = LoadClips({"Audio/Placeholder/voiceBoss", "Audio/Placeholder/voiceBoss1",
                           "Audio/Placeholder/voiceBoss", "Audio/Placeholder/voiceBoss1"});
    // Shouts: attack, move-attack, hop, spell, volley, slam.
    a->bossAction =
        LoadClips({"Audio/Placeholder/voiceBoss", "Audio/Placeholder/voiceBoss1", "Audio/Placeholder/blip",
                   "Audio/Placeholder/voiceBoss1", "Audio/Placeholder/shot", "Audio/Placeholder/explosion"});
    // A stage can name another object through the josGO parameter; without it the lookup uses
    // "JosGO". The object has to be in the scene before the boss is built, as the search runs
    // once, here.
    const std::string jos = params.String("josGO", "JosGO");
    a->josGO = eng::FindByName(jos);
  });
}
}  // namespace

void AIAvdol::RegisterTemplates() {
  // Shots are registered before the boss, whose builder finds the fire ball, ankh, candle and
  // eruption templates by path.
  RegisterShots();
  RegisterBoss();
}

namespace {
// Initialising this constant is what triggers the registration, at start-up and without a call
// from elsewhere; the value itself only gives the expression a result to store.
const bool kRegistered = (AIAvdol::RegisterTemplates(), true);
}  // namespace
