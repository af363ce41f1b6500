// Object templates of story stage 10: the reaper with its pods, shots and balloons, the sickle and
// the cloud it sets loose.
#include <string>

#include "bosses/story/ai_death13.h"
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

namespace {
constexpr const char* kShot = "Bullets/Death13Shot";
constexpr const char* kBalloon = "Bullets/Death13Balloon";
constexpr const char* kPod = "Props/Death13Pod";
constexpr int kBalloonDamage = 8;

// A flying enemy without a body: it moves by its own steps and gravity never pulls it.
void Flier(eng::Object& root, const char* name, const char* sprite, eng::Vec2 look, const char* controller) {
  root.SetName(name);
  root.SetTag("AI");
  root.SetLayer(SideLayer(Side::Enemy));
  AddLook(root, sprite, look, 6);
  root.Add<eng::Animator>(controller);
}

void RegisterShots() {
  RegisterTemplate(kShot, [](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, "Sprites/Effects/Death13Shot", 0.3f);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 3.f;
    b->Speed = 10.f;
    root.Add<BulletHit>();
  });
  // A balloon floats off slowly and rises as it goes.
  RegisterTemplate(kBalloon, [](eng::Object& root, const TemplateParams&) {
    Damager* d = AddShot(root, Side::Enemy, "Sprites/Effects/Death13Balloon", 0.45f);
    d->SetDmg(kBalloonDamage);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 5.f;
    b->Speed = 5.f;
    root.Add<BulletHit>();
    auto* balloon = root.Add<Death13Balloon>();
    balloon->sprites[0] = root.Get<eng::SpriteRenderer>();
  });
  RegisterTemplate(kPod, [](eng::Object& root, const TemplateParams&) {
    root.SetName("Death13Pod");
    AddLook(root, "Sprites/Props/Death13Pod/Idle_0", {1.f, 1.f}, 7);
    root.Add<eng::Animator>("Props/Death13Pod");
    root.Add<AIDeath13Gun>();
  });
}

void RegisterMinions() {
  // The minions cannot be struck (no collider of their own); only their blades hit.
  RegisterTemplate(AIDeath13Sickle::kTemplatePath, [](eng::Object& root, const TemplateParams& p) {
    Flier(root, p.String("name", "Death13Sickle").c_str(), "Sprites/Boss/Story10Sickle/Spin_0", {2.5f, 2.5f},
          "Bosses/Death13Sickle");
    eng::Object* blade = AddChild(root, "Damager");
    auto* d = blade->Add<Damager>();
    d->size = {1.6f, 1.6f};
    d->Layers = SideMask(Side::Player);
    d->attacker = &root;
    auto* s = root.Add<AIDeath13Sickle>();
    s->damager = d;
  });
  RegisterTemplate(AIDeath13Cloud::kTemplatePath, [](eng::Object& root, const TemplateParams& p) {
    Flier(root, p.String("name", "Death13Cloud").c_str(), "Sprites/Boss/Story10Cloud/Idle_0", {4.f, 3.f},
          "Bosses/Death13Cloud");
    Damager* d = AddHitArea(root, "AttackDamager", {0.5f, 0.f}, {3.f, 2.5f}, Side::Player);
    auto* c = root.Add<AIDeath13Cloud>();
    c->damager = d;
  });
}

void RegisterBoss() {
  RegisterTemplate(AIDeath13::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    Flier(root, "Death13", "Sprites/Boss/Story10/Idle_0", {4.5f, 4.5f}, "Bosses/Death13");
    // The robe trails well below it: that is where a fighter on the ground can reach it.
    root.Add<eng::BoxCollider>(eng::Vec2(2.f, 4.2f), eng::Vec2(0.f, -0.6f));
    eng::Object* hand = AddChild(root, "GunnerBalloon", {-0.6f, 0.4f});
    auto* balloons = AddSpawner<GunnerVelocity>(*hand, eng::Templates::Find(kBalloon), "BalloonPool");
    eng::Object* muzzle = AddChild(root, "GunnerVelocity");
    auto* shot = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kShot), "ShotPool");
    shot->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    auto* a = root.Add<AIDeath13>();
    a->isFacingRight = false;
    a->gunnerBalloon = balloons;
    a->gunnerVelocity = shot;
    a->gunnerPooler = AddPool(root, "GunnerPooler", eng::Templates::Find(kPod));
    // The sickle and the cloud wait on the stage, placed before the reaper.
    if (eng::Object* s = eng::FindByName(params.String("sickle", "Death13Sickle")))
      a->aiDeath13Sickle = s->Get<AIDeath13Sickle>();
    if (eng::Object* c = eng::FindByName(params.String("cloud", "Death13Cloud")))
      a->aiDeath13Cloud = c->Get<AIDeath13Cloud>();
    // Voices: intro, the two phase calls, the intro for character 1, victory.
    a->bossSE = LoadClips({"Audio/Voice/Boss10/intro", "Audio/Voice/Boss10/phase", "Audio/Voice/Boss10/spell",
                           "Audio/Voice/Boss10/intro1", "Audio/Voice/Boss10/victory"});
  });
}
}  // namespace

void AIDeath13::RegisterTemplates() {
  RegisterShots();
  RegisterMinions();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIDeath13::RegisterTemplates(), true);
}  // namespace
