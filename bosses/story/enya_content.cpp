// Object templates of story stage 9: the summoner with her bolt, walkers, eruption and cloud, the
// eye turret, the walkers themselves, the living wall and the shots.
#include <string>

#include "bosses/story/ai_enya.h"
#include "bosses/story/fire_red_hot.h"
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
constexpr const char* kBolt = "Bullets/EnyaBolt";
constexpr const char* kEyeBolt = "Bullets/EnyaEyeBolt";
constexpr const char* kCloudShot = "Bullets/EnyaCloudShot";
constexpr const char* kEruption = "Effects/AvdolEruption";  // the same flame column
constexpr const char* kTilemap = "Props/EnyaTilemap";
constexpr int kCloudShotDamage = 10;

void Shot(const char* path, const char* sprite, float radius, float speed, float dur) {
  RegisterTemplate(path, [=](eng::Object& root, const TemplateParams&) {
    AddShot(root, Side::Enemy, sprite, radius);
    auto* b = root.Add<BulletVelocity>();
    b->dur = dur;
    b->Speed = speed;
    root.Add<BulletHit>();
  });
}

// An enemy's body on the enemies' side, tagged for the time stop.
void Body(eng::Object& root, const char* name, const char* sprite, eng::Vec2 look, const char* controller,
          eng::Vec2 box) {
  root.SetName(name);
  root.SetTag("AI");
  root.SetLayer(SideLayer(Side::Enemy));
  AddLook(root, sprite, look, 5);
  root.Add<eng::Animator>(controller);
  root.Add<eng::BoxCollider>(box);
}

void RegisterShots() {
  Shot(kBolt, "Sprites/Effects/EnyaBolt", 0.3f, 11.f, 3.f);
  Shot(kEyeBolt, "Sprites/Effects/EnyaEyeBolt", 0.3f, 9.f, 4.f);
  RegisterTemplate(kCloudShot, [](eng::Object& root, const TemplateParams&) {
    Damager* d = AddShot(root, Side::Enemy, "Sprites/Effects/EnyaCloudShot", 0.4f);
    d->SetDmg(kCloudShotDamage);
    auto* b = root.Add<BulletVelocity>();
    b->dur = 4.f;
    b->Speed = 9.f;
    root.Add<BulletHit>();
  });
}

void RegisterMinions() {
  RegisterTemplate(AIZombie::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "EnyaZombie", "Sprites/Boss/Story09Walker/Idle_0", {3.f, 3.f}, "Bosses/EnyaZombie",
         {0.9f, 2.f});
    // A crowd of walkers must not become a floor to stand on: they are struck, not climbed.
    root.Get<eng::BoxCollider>()->SetTrigger(true);
    Damager* hit = AddHitArea(root, "AttackDamager", {0.7f, 0.f}, {1.4f, 1.6f}, Side::Player);
    hit->PlayerGetDamageCtrlFalseDur = HurtDur::none;  // a walker's scratch never stops a fighter
    auto* z = root.Add<AIZombie>();
    z->damager = hit;
  });
  RegisterTemplate(AIEye::kTemplatePath, [](eng::Object& root, const TemplateParams&) {
    Body(root, "EnyaEye", "Sprites/Boss/Story09Eye/Idle_0", {2.5f, 2.5f}, "Bosses/EnyaEye", {1.6f, 1.6f});
    eng::Object* muzzle = AddChild(root, "GunnerEye");
    auto* g = AddSpawner<GunnerVelocityDmg>(*muzzle, eng::Templates::Find(kEyeBolt), "EyeBoltPool");
    g->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    auto* e = root.Add<AIEye>();
    e->gunnerEye = g;
  });
  // The stage's walls, which open their eyes when she casts.
  RegisterTemplate(kTilemap, [](eng::Object& root, const TemplateParams& p) {
    root.SetName(p.String("name", "EnyaTilemap"));
    AddLook(root, "Sprites/Props/EnyaWall/Off", p.Vec2("size", {34.f, 3.f}), -5);
    root.Add<eng::Animator>("Props/EnyaTilemap");
  });
}

void RegisterBoss() {
  RegisterTemplate(AIEnya::kTemplatePath, [](eng::Object& root, const TemplateParams& params) {
    Body(root, "Enya", "Sprites/Boss/Story09/Idle_0", {4.5f, 4.5f}, "Bosses/Enya", {1.f, 2.f});
    Damager* attack = AddHitArea(root, "AttackDamager", {1.f, 0.f}, {2.f, 1.8f}, Side::Player);
    eng::Object* hand = AddChild(root, "GunnerMoveAttack", {0.8f, 0.3f});
    auto* bolt = AddSpawner<GunnerVelocityDmg>(*hand, eng::Templates::Find(kBolt), "BoltPool");
    bolt->shootAngleType = GunnerVelocity::ShootAngleType::Target;
    eng::Object* candle = AddChild(root, "GunnerSummon");
    auto* summon = candle->Add<GunnerSummon>();
    auto* walkers = AddChild(*candle, "WalkerPool")->Add<WalkerPool>();
    walkers->GameObjectToPool = eng::Templates::Find(AIZombie::kTemplatePath);
    summon->objectPooler = walkers;
    eng::Object* cloud = AddChild(root, "GunnerCloud");
    AddLook(*cloud, "Sprites/Boss/Story09Cloud/Idle", {3.f, 2.f}, 4);
    auto* cloudGun = AddSpawner<GunnerVelocity>(*cloud, eng::Templates::Find(kCloudShot), "CloudShotPool");
    cloudGun->shootAngle = 180;  // from the right edge back into the arena
    eng::Object* fire = AddChild(root, "FireRedHot");
    AddPool(*fire, "EruptionPool", eng::Templates::Find(kEruption));
    fire->Add<eng::Animator>("Effects/FireRedHot");
    auto* frh = fire->Add<FireRedHot>();
    frh->objectPooler = fire->GetInChildren<SimpleObjectPooler>();
    frh->se = eng::AudioClip::Load("Audio/Sfx/eruption");
    auto* a = root.Add<AIEnya>();
    a->isFacingRight = false;
    a->attackDamager = attack;
    a->gunnerMoveAttack = bolt;
    a->gunnerSummon = summon;
    a->gunnerCloud = cloudGun;
    a->fireRedHot = frh;
    // The eye and the wall are placed on the stage before her.
    if (eng::Object* eye = eng::FindByName(params.String("eye", "EnyaEye"))) a->aIEye = eye->Get<AIEye>();
    if (eng::Object* wall = eng::FindByName(params.String("tilemap", "EnyaTilemap")))
      a->tilemap = wall->Get<eng::Animator>();
    // Voices: intro, a second intro, the spell, death, victory.
    a->bossSE =
        LoadClips({"Audio/Voice/Boss09/intro", "Audio/Voice/Boss09/intro1", "Audio/Voice/Boss09/spell",
                   "Audio/Voice/Boss09/death", "Audio/Voice/Boss09/victory"});
  });
}
}  // namespace

void AIEnya::RegisterTemplates() {
  RegisterShots();
  RegisterMinions();
  RegisterBoss();
}

namespace {
const bool kRegistered = (AIEnya::RegisterTemplates(), true);
}  // namespace
